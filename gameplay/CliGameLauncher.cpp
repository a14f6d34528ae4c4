/*
 * Turns launch options into a song and a set of bot seats, then fades to gameplay or shows an
 * error. Validate fills the option fields, and LaunchRoutine hands this object to the boot
 * routine. LoadSongFolder must have built song before StartGameplayOrQuit, because SetupPlayer
 * loads the chart from it. The same goes for profile and GlobalVariables::instance, which
 * SetupPlayer uses without a null check. SetupPlayer reports a chart failure through
 * chartLoadFailed_, which keeps the later no-players message from replacing its own.
 */
#include "gameplay/CliGameLauncher.h"

#include <array>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "Song/SongEntry.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/Log.h"
#include "StrikeCore/Modifier.h"
#include "StrikeCore/TextFile.h"
#include "charts/Chart.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileServices.h"
#include "input/Input.h"
#include "menus/FadeBehaviour.h"
#include "shell/CliLaunchRoutine.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "shell/UnpackingScene.h"

namespace zanvel {

namespace fs = std::filesystem;
using StrikeCore::ControllerType;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;

namespace {

constexpr std::string_view AudioExtensions = ".wav|.mp3|.ogg|.opus";

struct InstrumentWord {
    std::string_view word;
    Instrument instrument;
};

// Words are stored in lower case because ParseInstrumentWord lowers only the text it is given
// before comparing.
constexpr std::array<InstrumentWord, 11> InstrumentWords{{
    {"guitar", Instrument::Guitar},
    {"bass", Instrument::Bass},
    {"rhythm", Instrument::Rhythm},
    {"guitarcoop", Instrument::GuitarCoop},
    {"guitar6fret", Instrument::GHLGuitar},
    {"bass6fret", Instrument::GHLBass},
    {"drums", Instrument::Drums},
    {"keys", Instrument::Keys},
    {"prodrums", Instrument::ProDrums},
    {"rhythm6fret", Instrument::GHLRhythm},
    {"guitarcoop6fret", Instrument::GHLGuitarCoop},
}};

Instrument ParseInstrumentWord(std::string_view text) {
    const std::string lower = StrikeCore::InvariantText::ToLower(text);
    for (const InstrumentWord& entry : InstrumentWords)
        if (entry.word == lower) return entry.instrument;
    return Instrument::Guitar;
}

// "expert" needs no test of its own: it falls through to the default along with empty and unknown
// words.
Difficulty ParseDifficultyWord(std::string_view text) {
    const std::string lower = StrikeCore::InvariantText::ToLower(text);
    if (lower == "hard") return Difficulty::Hard;
    if (lower == "medium") return Difficulty::Medium;
    if (lower == "easy") return Difficulty::Easy;
    return Difficulty::Expert;
}

bool IsSixFret(Instrument instrument) {
    return instrument == Instrument::GHLGuitar || instrument == Instrument::GHLBass ||
           instrument == Instrument::GHLRhythm || instrument == Instrument::GHLGuitarCoop;
}

}  // namespace

bool CliGameLauncher::Validate() {
    unpackingScene = gameObject()->GetComponent<UnpackingScene>();
    // Requests are appended while parsing, so they are emptied here to keep a second call from
    // adding to the first. The other option fields keep their earlier values unless an argument
    // sets them again.
    requestedPlayers.clear();
    return ParseArguments(argumentOverride.empty() ? engine::Application::commandLineArgs() : argumentOverride);
}

bool CliGameLauncher::ParseArguments(const std::vector<std::string>& arguments) {
    bool anyOption = false;
    // The argument after an option, trimmed; an option standing last has no value.
    auto takeValue = [&](std::size_t& i) -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) return std::nullopt;
        // Advancing the caller's index consumes the value, so the loop does not read it as an
        // option of its own.
        return std::string(StrikeCore::InvariantText::Trim(arguments[++i]));
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-s" || argument == "--song") {
            anyOption = true;
            if (auto value = takeValue(i)) songPath = *value;
        } else if (argument == "--profile") {
            anyOption = true;
            if (auto value = takeValue(i)) profileName = *value;
        } else if (argument == "-p" || argument == "--player") {
            anyOption = true;
            auto value = takeValue(i);
            // The value is consumed even when four players are already requested, so a fifth one
            // is dropped without disturbing the options after it.
            if (value && requestedPlayers.size() < MaxPlayers) requestedPlayers.push_back(ParsePlayer(*value));
        } else if (argument == "-v" || argument == "--versus") {
            anyOption = true;
            versus = true;
        } else if (argument == "-i" || argument == "--instrumentNames") {
            anyOption = true;
            instrumentNames = true;
        }
    }
    // Unknown arguments are skipped and do not count, while an option that lacks its value does.
    return anyOption;
}

CliPlayerRequest CliGameLauncher::ParsePlayer(std::string_view value) {
    // Nothing is trimmed: "guitar, hard" asks for Expert.
    const std::size_t comma = value.find(',');
    CliPlayerRequest request;
    // Without a comma the position is npos, and substr then takes the whole text. For
    // "drums,hard,x" this reads "drums", and the second cut below reads "hard" and ignores the
    // rest.
    request.instrument = ParseInstrumentWord(value.substr(0, comma));
    if (comma != std::string_view::npos) {
        const std::string_view rest = value.substr(comma + 1);
        request.difficulty = ParseDifficultyWord(rest.substr(0, rest.find(',')));
    }
    return request;
}

std::string CliGameLauncher::InstrumentName(Instrument instrument) {
    switch (instrument) {
        case Instrument::Guitar: return "Lead Guitar";
        case Instrument::Bass: return "Bass Guitar";
        case Instrument::Rhythm: return "Rhythm Guitar";
        case Instrument::GuitarCoop: return "Guitar Coop";
        case Instrument::GHLGuitar: return "6 Fret Lead Guitar";
        case Instrument::GHLBass: return "6 Fret Bass Guitar";
        case Instrument::Drums: return "Drums";
        case Instrument::Keys: return "Keys";
        case Instrument::ProDrums: return "Pro Drums";
        case Instrument::GHLRhythm: return "6 Fret Rhythm";
        case Instrument::GHLGuitarCoop: return "6 Fret Guitar Coop";
        default: return "Unknown";
    }
}

engine::Routine CliGameLauncher::LaunchRoutine() { return CliLaunchRoutine(*this); }

// The first failed check decides the status: a folder with neither chart nor audio reports
// ChartFileMissing. The song member is replaced before the chart check, so it may be set even when
// this returns false.
bool CliGameLauncher::LoadSongFolder() {
    std::error_code ec;
    const fs::path folder(songPath);
    // The error_code overloads do not throw, so a path that cannot be queried is treated as a
    // missing directory.
    if (!fs::is_directory(folder, ec)) {
        status = SongLaunchError::DirectoryMissing;
        return false;
    }
    const bool hasMidi = fs::is_regular_file(folder / "notes.mid", ec);
    const bool hasChart = fs::is_regular_file(folder / "notes.chart", ec);
    const bool hasAudio = !GameUtils::FindFiles(folder, AudioExtensions, SearchOption::TopDirectoryOnly,
                                                           UnreadableEntries::LogAndSkip)
                               .empty();
    song = std::make_shared<SongEntry>(songPath);
    if (!hasMidi && !hasChart) {
        status = SongLaunchError::ChartFileMissing;
        return false;
    }
    // When both chart files exist, the MIDI file is used.
    song->chartName = hasMidi ? "notes.mid" : "notes.chart";
    if (!hasAudio) {
        status = SongLaunchError::AudioFilesMissing;
        return false;
    }
    if (!song->metadataLoaded) {
        status = SongLaunchError::MetadataMissing;
        return false;
    }
    // Reading can throw even though the file was found above, for example when it cannot be
    // opened. That is logged with its cause and shown to the player as a missing chart.
    try {
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(song->chartPath());
        // The checksum covers the file's raw bytes. The view points into the local string, which
        // stays alive for the whole call.
        song->SetChecksum({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const std::exception& e) {
        StrikeCore::Log::LogError("Cannot read " + song->chartPath().string() + ": " + e.what());
        status = SongLaunchError::ChartFileMissing;
        return false;
    }
    song->BuildMetadata();
    status = SongLaunchError::None;
    return true;
}

std::string CliGameLauncher::DescribeLoadError(const std::string& path) const {
    switch (status) {
        case SongLaunchError::DirectoryMissing: return path + " does not exist.";
        case SongLaunchError::AudioFilesMissing: return path + " does not contain any audio files.";
        case SongLaunchError::ChartFileMissing: return path + " does not contain a valid chart file.";
        case SongLaunchError::MetadataMissing: return "Song does not contain valid metadata.";
        case SongLaunchError::None: break;
    }
    return "The song folder loaded without errors.";
}

void CliGameLauncher::StartGameplayOrQuit() {
    StrikeCore::Log::LogInfo("Command line requests " + std::to_string(requestedPlayers.size()) + " players");
    loadedPlayers = 0;
    chartLoadFailed_ = false;
    // A part without notes is passed over and the loop goes on, but a chart that cannot be loaded
    // ends it, since every seat would load the same file.
    for (std::size_t seat = 0; seat < requestedPlayers.size() && !chartLoadFailed_; ++seat)
        if (SetupPlayer(seat)) ++loadedPlayers;

    // A chart that cannot be loaded has already said so; the box keeps that reason.
    if (!chartLoadFailed_ && loadedPlayers == 0) ShowError(NoPlayersMessage);
    // The global state is filled in before the scene change is requested, so gameplay starts with
    // the song, mode and player count in place.
    if (!chartLoadFailed_ && loadedPlayers > 0) {
        GlobalVariables& state = *GlobalVariables::instance;
        state.playerCount = loadedPlayers;
        state.currentSong = song;
        if (GameSettings::pauseOnFocusLost != nullptr) GameSettings::pauseOnFocusLost->SetCurrentValue(0);
        state.gameMode = versus ? StrikeCore::GameMode::Versus : StrikeCore::GameMode::Quickplay;
        FadeBehaviour::ChangeScene(GameplayScene);
    }
    // Reached on success and on error alike, so the launcher is switched off in both cases.
    SetEnabled(false);
}

bool CliGameLauncher::SetupPlayer(std::size_t seat) {
    const CliPlayerRequest request = requestedPlayers.at(seat);
    // Pro drums are charted on the drums track.
    const Instrument trackInstrument =
        request.instrument == Instrument::ProDrums ? Instrument::Drums : request.instrument;
    // The track instrument only serves the chart lookup. A Pro Drums request therefore reads the
    // Drums notes, while the profile below still records ProDrums as its instrument.
    const ChartInstrument chartInstrument = NoteTrackBuilder::ToChartInstrument(trackInstrument);
    const ChartDifficulty chartDifficulty = NoteTrackBuilder::ToChartDifficulty(request.difficulty);

    // The chart is loaded for this seat's note check alone and freed on return.
    const std::unique_ptr<Chart> chart = song->LoadChart();
    if (!chart) {
        chartLoadFailed_ = true;
        ShowError("Unable to load chart file " + song->chartPath().string() + ".");
        return false;
    }
    // This test comes before the slot is touched, so a part without notes leaves its seat as it
    // was.
    if (!chart->HasNotes(chartInstrument, chartDifficulty)) return false;

    PlayerSlot& slot = *GlobalVariables::instance->playerSlots.at(seat);
    slot.index = static_cast<int>(seat);
    // Each seat gets the system player as its input, as the profile below is marked as a bot.
    slot.inputPlayer = &engine::Input::GetSystemPlayer();

    // The seat's settings go onto a session copy, so several seats can be made from the one
    // profile with different instruments and difficulties.
    std::shared_ptr<PlayerProfile> copy = profile->CreateSessionCopy();
    copy->isBot.SetCurrentValue(1);
    copy->displayName.SetCurrentValue(0);
    // The name is blanked first and filled in again only under instrumentNames, which shows the
    // part in its place, such as "Pro Drums".
    copy->playerName.SetCurrentValue("");
    copy->colorSettings = ProfileServices::Current().GetColorProfile(copy->colorProfileName.CurrentValue());
    if (instrumentNames) {
        copy->playerName.SetCurrentValue(InstrumentName(request.instrument));
        copy->displayName.SetCurrentValue(1);
    }
    copy->instrument = request.instrument;
    copy->difficulty = request.difficulty;
    copy->chartInstrument = chartInstrument;
    copy->chartDifficulty = chartDifficulty;
    // Cleared for every part first; the drums branch below then sets DoubleKick. The controller
    // type follows the instrument, not the copied profile's own value.
    copy->noteModifier = StrikeCore::Modifier::None;
    if (IsSixFret(request.instrument)) {
        copy->controllerType.SetCurrentValue(static_cast<std::int32_t>(ControllerType::GHLGuitar));
    } else if (request.instrument == Instrument::Drums || request.instrument == Instrument::ProDrums) {
        copy->controllerType.SetCurrentValue(static_cast<std::int32_t>(ControllerType::Drums));
        copy->noteModifier = StrikeCore::Modifier::DoubleKick;
    } else {
        copy->controllerType.SetCurrentValue(static_cast<std::int32_t>(ControllerType::Guitar));
    }
    slot.profile = std::move(copy);
    return true;
}

// The scene is looked up again in case Validate has not stored it. Without a scene there is no box
// to show, so the message goes to the log and the program quits at once with exit code 1, the same
// code the button gives.
void CliGameLauncher::ShowError(const std::string& message) {
    if (unpackingScene == nullptr) unpackingScene = gameObject()->GetComponent<UnpackingScene>();
    if (unpackingScene == nullptr) {
        StrikeCore::Log::LogError(std::string(ErrorTitle) + ": " + message);
        engine::Application::Quit(1);
        return;
    }
    unpackingScene->ShowMessage(false, ErrorTitle, message, [] { engine::Application::Quit(1); }, "OK");
}

}  // namespace zanvel
