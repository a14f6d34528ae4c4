// The command-line launch inside the test process: the boot object with its launcher, run frame by frame
// from the boot routine to the error box or to the gameplay scene (a stand-in here).
#include "gameplay/CliGameLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Song/SongEntry.h"
#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Modifier.h"
#include "StrikeCore/Settings.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "shell/AndroidStorage.h"
#include "shell/CliLaunchRoutine.h"
#include "shell/ColorManager.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "shell/UnpackingScene.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;
using StrikeCore::ControllerType;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;

// Parent folders are created first, so a case can write stems/guitar.ogg into an empty folder.
// Binary mode keeps the line ends as written on every platform.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const fs::path& Boxxle() {
    // The path is built on the first call and kept, so the returned reference stays valid for the
    // rest of the process.
    static const fs::path folder = testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "pony-canyon-boxxle";
    return folder;
}

// This is the metadata half of a valid song folder. The "no metadata" case leaves it out while
// supplying a chart and audio.
constexpr const char* SongIni = "[song]\nname = Test Song\nartist = Tester\n";
// Lead guitar and six-fret lead on Expert only.
constexpr const char* SmallChart =
    "[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = TS 4\n  0 = B 120000\n}\n"
    "[ExpertSingle]\n{\n  0 = N 0 0\n  192 = N 1 0\n}\n[ExpertGHLGuitar]\n{\n  0 = N 0 0\n}\n";

// Game folders for the suite (the settings stay bound to the first ones) with the built-in files already
// unpacked, so the boot goes straight on to the command-line branch, and a stand-in gameplay scene.
class CliLaunch : public ::testing::Test {
protected:
    // The folders must exist before the version file is written into them, and the file must hold
    // the running build's version for the boot to skip unpacking. The gameplay scene is registered
    // with an empty builder, so a launch can really arrive there without building any gameplay.
    static void SetUpTestSuite() {
        folders = new GameFoldersForTest();
        Write(GameUtils::GetStreamingAssetsFolder() / AndroidStorage::VersionFileName, AndroidStorage::BuildVersion());
        UnpackingScene::LoadSettings();
        engine::SceneManager::RegisterScene(CliGameLauncher::GameplayScene, [] {});
    }
    static void TearDownTestSuite() {
        // The game's settings were bound to the suite's folders, which go now: later tests of this
        // process that save settings must not find them pointing at a folder that no longer exists.
        StrikeCore::Settings::RegisterInternalConfigFileName("settings", "");
        delete folders;
        folders = nullptr;
    }
    // After a launch the current session is the GlobalVariables component itself. Resetting the
    // engine ends that object's use, so the global pointer is cleared as well and the next test
    // starts without a session.
    void TearDown() override {
        engine::Application::Reset();
        GameplaySession::SetCurrent(nullptr);
    }

    // The pointer is static because the suite's set-up and tear-down are static: one set of
    // folders serves all the tests of this suite.
    static inline GameFoldersForTest* folders = nullptr;
};

// The boot object as the executable builds it, on a fresh engine, run with these arguments until the
// launcher has handed over or the box shows an error.
struct BootRun {
    // The constructor runs the whole boot, so song files must be on disk before a BootRun is made.
    // Arguments and the state factory are set before the first frame, because the launcher may
    // read them as soon as frames run.
    explicit BootRun(std::vector<std::string> arguments) {
        engine::Application::Reset();
        engine::GameObject* boot = engine::GameObject::Create("UnpackingScene");
        launcher = boot->AddComponent<CliGameLauncher>();
        // These arguments take the place of the test process's own command line.
        launcher->argumentOverride = std::move(arguments);
        // The launcher gets its game state from this factory. ColorManager goes onto the object
        // ahead of GlobalVariables, and both live on the same object.
        launcher->globalVariablesTemplate = [] {
            engine::GameObject* state = engine::GameObject::Create("GlobalVariables");
            state->AddComponent<ColorManager>();
            state->AddComponent<GlobalVariables>();
            return state;
        };
        scene = boot->AddComponent<UnpackingScene>();
        // Two things end the wait: the launcher has disabled itself, or the box is up without its
        // spinner, which means an error. A box with a spinner is still progress. If neither
        // happens within 600 frames, finished stays false and the test's assertion reports it.
        finished = driver.StepUntil(
            [&] { return !launcher->enabled() || (scene->messageBox.active && !scene->messageBox.spinner); }, 600);
        // Stopping alone does not say which way the launch ended. The spinner does: it is still
        // set after a hand-over and is off when the box shows an error.
        handedOver = finished && scene->messageBox.spinner;
    }
    // This needs a GlobalVariables instance, so tests assert handedOver before they ask for a
    // seat. at() throws on an index beyond the slots instead of reading past them.
    PlayerSlot& Seat(int index) const { return *GlobalVariables::instance->playerSlots.at(index); }

    // As a member declared first, the recorder exists before the constructor's body starts the
    // boot, so messages from the first frame on are counted.
    EngineLogRecorder log;
    engine::TestDriver driver;
    CliGameLauncher* launcher = nullptr;
    UnpackingScene* scene = nullptr;
    bool finished = false;
    // Left for gameplay without an error; the boot objects go with the next scene.
    bool handedOver = false;
};

// The parts of a case are functions of the folder, because the temporary path is known only when
// the case runs and several messages contain it.
struct FailureCase {
    const char* name;
    std::function<void(const fs::path&)> makeFolder;  // into an empty folder
    std::function<std::vector<std::string>(const fs::path&)> arguments;
    std::function<std::string(const fs::path&)> message;
};

TEST_F(CliLaunch, EveryFailureShowsItsMessageInTheBootBoxWhoseOkQuits) {
    // The request is for Expert guitar, a part SmallChart has, so in the cases that use these
    // arguments the failure comes from the folder and not from the player.
    auto songArgs = [](const fs::path& folder) { return std::vector<std::string>{"-s", folder.string(), "-p", "guitar,expert"}; };
    // Every folder holds what the checks ahead of the expected failure ask for: "no audio" has
    // metadata and a chart, and "no metadata" has a chart and audio. SmallChart has Expert parts
    // for two guitars and nothing else, so drums,expert and guitar,easy both come away without a
    // part. An -s at the end of the list has no value and counts as no path.
    const std::vector<FailureCase> cases = {
        {"only versus", [](const fs::path&) {}, [](const fs::path&) { return std::vector<std::string>{"zanvel", "-v"}; },
         [](const fs::path&) { return std::string("No song path was provided."); }},
        {"song option without its value", [](const fs::path&) {},
         [](const fs::path&) { return std::vector<std::string>{"-p", "guitar,expert", "-s"}; },
         [](const fs::path&) { return std::string("No song path was provided."); }},
        {"missing folder", [](const fs::path&) {}, [&](const fs::path& f) { return songArgs(f / "gone"); },
         [](const fs::path& f) { return (f / "gone").string() + " does not exist."; }},
        {"no chart",
         [](const fs::path& f) { Write(f / "song.ini", SongIni); Write(f / "song.ogg", "x"); }, songArgs,
         [](const fs::path& f) { return f.string() + " does not contain a valid chart file."; }},
        {"no audio",
         [](const fs::path& f) { Write(f / "song.ini", SongIni); Write(f / "notes.chart", SmallChart); }, songArgs,
         [](const fs::path& f) { return f.string() + " does not contain any audio files."; }},
        {"audio only below the folder",
         [](const fs::path& f) { Write(f / "song.ini", SongIni); Write(f / "notes.chart", SmallChart); Write(f / "stems" / "guitar.ogg", "x"); },
         songArgs, [](const fs::path& f) { return f.string() + " does not contain any audio files."; }},
        {"no metadata",
         [](const fs::path& f) { Write(f / "notes.mid", "MThd"); Write(f / "guitar.opus", "x"); }, songArgs,
         [](const fs::path&) { return std::string("Song does not contain valid metadata."); }},
        {"no part for any player",
         [](const fs::path& f) { Write(f / "song.ini", SongIni); Write(f / "notes.chart", SmallChart); Write(f / "song.wav", "x"); },
         [](const fs::path& f) { return std::vector<std::string>{"-s", f.string(), "-p", "drums,expert", "-p", "guitar,easy"}; },
         [](const fs::path&) { return std::string(CliGameLauncher::NoPlayersMessage); }},
        // The reason stays in the box instead of giving way to "No players were loaded".
        {"chart that cannot be read",
         [](const fs::path& f) { Write(f / "song.ini", SongIni); Write(f / "notes.mid", "not a midi file"); Write(f / "song.mp3", "x"); },
         [](const fs::path& f) { return std::vector<std::string>{"-s", f.string(), "-p", "guitar,expert", "-p", "bass,hard"}; },
         [](const fs::path& f) { return "Unable to load chart file " + (f / "notes.mid").string() + "."; }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder("song");
        // The files are written before the next line, whose constructor already plays the boot to
        // its end.
        c.makeFolder(folder.path());
        BootRun run(c.arguments(folder.path()));
        ASSERT_TRUE(run.finished);
        // Three more frames show that the error is final: the box must still be up, with the same
        // text, and nothing may replace it.
        run.driver.Step(3);
        ASSERT_TRUE(run.scene->messageBox.active);

        const std::string expected = c.message(folder.path());
        const UnpackingScene::MessageBox& box = run.scene->messageBox;
        EXPECT_EQ(box.title, "Error while loading CLI chart");
        EXPECT_EQ(box.message, expected);
        EXPECT_TRUE(box.buttonShown);
        EXPECT_EQ(box.buttonCaption, "OK");
        // Exactly one log entry is wanted, also after the extra frames, so a message logged again
        // every frame would be caught.
        EXPECT_EQ(CountMessages(run.log, expected), 1u);
        EXPECT_NE(engine::SceneManager::GetActiveScene().name, "Gameplay") << "the boot stays until OK";
        // The case before this one ended with a quit request. The check therefore also depends on
        // the engine reset at the start of BootRun, and it shows that the error alone does not
        // quit; the button does.
        EXPECT_FALSE(engine::Application::isQuitRequested());
        run.scene->PressMessageButton();
        EXPECT_TRUE(engine::Application::isQuitRequested());
    }
}

// Four players are requested and take seats 0 to 3 in the order of the arguments. The song is
// given as the chart file rather than its folder, and the mixed case of "GUITAR,Medium" must not
// matter.
TEST_F(CliLaunch, SeatsABotPerPlayableRequestAndFadesToGameplay) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    // Keys have no part here: seat 1 stays empty and only two players count.
    BootRun run({"-s", (Boxxle() / "notes.chart").string(), "-p", "drums,expert", "-p", "keys,easy", "-p", "prodrums,hard",
          "-p", "GUITAR,Medium", "-i", "-v"});
    // The box's text is printed on failure, since it holds the launcher's own reason for stopping.
    ASSERT_TRUE(run.handedOver) << run.scene->messageBox.message;
    ASSERT_TRUE(run.log.Errors().empty()) << run.log.Errors().front();
    const GlobalVariables& state = *GlobalVariables::instance;
    // The count is of seated players, not the highest seat plus one: seats 0, 2 and 3 are taken,
    // which makes 3.
    EXPECT_EQ(state.playerCount, 3);
    EXPECT_EQ(state.gameMode, StrikeCore::GameMode::Versus);
    ASSERT_TRUE(state.currentSong);
    // The path on the command line named the file, so the launcher has to split it into the chart
    // name and the folder checked next.
    EXPECT_EQ(state.currentSong->chartName, "notes.chart");
    EXPECT_EQ(fs::path(state.currentSong->folderPath), Boxxle());
    EXPECT_EQ(state.currentSong->Name_StrippedTags(), "Boxxle");
    // A default hash would mean that the song went to gameplay without its checksum being worked
    // out.
    EXPECT_FALSE(state.currentSong->checksum == StrikeCore::SongHash{});
    EXPECT_EQ(GameSettings::pauseOnFocusLost->CurrentValue(), 0);
    // Gameplay plays the game state itself.
    EXPECT_EQ(GameplaySession::Current(), static_cast<const GameplaySession*>(&state));
    // The session's own count has to agree with the playerCount field checked above, as gameplay
    // sees the state through the session.
    EXPECT_EQ(state.PlayerCount(), 3);

    // A request without a part leaves its seat empty and does not move the later ones up, so the
    // pro drums stay on seat 2.
    EXPECT_FALSE(run.Seat(1).IsJoined());
    // One row describes a seated bot. Instrument and track are separate fields because two
    // instruments can share a track: Drums and Pro Drums both play the Drums track.
    struct Expected {
        int seat;
        Instrument instrument;
        Difficulty difficulty;
        ChartInstrument track;
        ControllerType controller;
        StrikeCore::Modifier modifiers;
        const char* name;
    };
    // Both drum seats also get the double-kick modifier, which the guitar seat does not. The names
    // are the instrument names that -i asks for.
    for (const Expected& e : {
             Expected{0, Instrument::Drums, Difficulty::Expert, ChartInstrument::Drums, ControllerType::Drums,
                      StrikeCore::Modifier::DoubleKick, "Drums"},
             Expected{2, Instrument::ProDrums, Difficulty::Hard, ChartInstrument::Drums, ControllerType::Drums,
                      StrikeCore::Modifier::DoubleKick, "Pro Drums"},
             Expected{3, Instrument::Guitar, Difficulty::Medium, ChartInstrument::Guitar, ControllerType::Guitar,
                      StrikeCore::Modifier::None, "Lead Guitar"},
         }) {
        SCOPED_TRACE(e.seat);
        const PlayerSlot& slot = run.Seat(e.seat);
        ASSERT_TRUE(slot.profile);
        EXPECT_EQ(slot.index, e.seat);
        // The addresses are compared: all three bots share the system player, so none of them
        // takes the input player of a real seat.
        EXPECT_EQ(slot.inputPlayer, &engine::Input::GetSystemPlayer());
        EXPECT_TRUE(PlayerSlotChecks::IsBot(slot));
        EXPECT_EQ(slot.profile->instrument, e.instrument);
        EXPECT_EQ(slot.profile->difficulty, e.difficulty);
        EXPECT_EQ(slot.profile->chartInstrument, e.track);
        // The setting stores a plain number, so the enum value is cast before the comparison.
        EXPECT_EQ(slot.profile->controllerType.CurrentValue(), static_cast<int>(e.controller));
        EXPECT_EQ(slot.profile->noteModifier, e.modifiers);
        EXPECT_EQ(slot.profile->playerName.CurrentValue(), e.name);
        // 1 means the name is shown, as -i was given. The six-fret test leaves -i out and expects
        // 0 with an empty name.
        EXPECT_EQ(slot.profile->displayName.CurrentValue(), 1);
        EXPECT_TRUE(slot.profile->colorSettings);
    }
    // The hand-over comes before the scene change, because the screen fades first. Up to 300 more
    // frames are allowed for the gameplay scene to become active.
    ASSERT_TRUE(run.driver.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Gameplay"; }, 300));
    EXPECT_EQ(GlobalVariables::instance, &state) << "the game state outlives the boot scene";
}

// This uses the long option names, and the path is wrapped in spaces that have to be trimmed
// before the folder is looked up. SmallChart holds both requested parts, so the two seats differ
// in nothing but the fret count.
TEST_F(CliLaunch, SixFretPartsUseTheSixFretControllerAndUnnamedBotsHideTheirName) {
    testsupport::TempDir folder("song");
    Write(folder / "song.ini", SongIni);
    Write(folder / "notes.chart", SmallChart);
    Write(folder / "song.ogg", "x");
    BootRun run({"--song", "  " + folder.path().string() + " ", "--player", "guitar6fret,expert", "--player", "guitar,expert"});
    ASSERT_TRUE(run.handedOver) << run.scene->messageBox.message;
    EXPECT_EQ(GlobalVariables::instance->playerCount, 2);
    // Two players alone do not make a versus game. Without -v the mode stays Quickplay.
    EXPECT_EQ(GlobalVariables::instance->gameMode, StrikeCore::GameMode::Quickplay);
    // The controller follows the part: the six-fret request gets the GHL controller and track,
    // while seat 1 on the same chart gets the ordinary guitar.
    EXPECT_EQ(run.Seat(0).profile->controllerType.CurrentValue(), static_cast<int>(ControllerType::GHLGuitar));
    EXPECT_EQ(run.Seat(0).profile->chartInstrument, ChartInstrument::GHLGuitar);
    EXPECT_EQ(run.Seat(1).profile->controllerType.CurrentValue(), static_cast<int>(ControllerType::Guitar));
    // Without -i or a profile the name is empty and its display is off, and a guitar part adds no
    // modifier.
    for (int seat : {0, 1}) {
        EXPECT_EQ(run.Seat(seat).profile->playerName.CurrentValue(), "");
        EXPECT_EQ(run.Seat(seat).profile->displayName.CurrentValue(), 0);
        EXPECT_EQ(run.Seat(seat).profile->noteModifier, StrikeCore::Modifier::None);
    }
}

TEST_F(CliLaunch, AFolderWithBothChartsPlaysTheMidiFile) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const fs::path folder = testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "anode-oid-std";
    testsupport::TempDir song("song");
    // The real song has no audio; a folder of links to its files and an audio file stands in for it.
    for (const char* name : {"notes.chart", "notes.mid", "song.ini"}) fs::create_symlink(folder / name, song / name);
    // Without an audio file the launch would stop at the audio check and never show which chart it
    // chose. The content does not matter for this test.
    Write(song / "song.ogg", "x");
    BootRun run({"-s", song.path().string(), "-p", "guitar,expert"});
    ASSERT_TRUE(run.handedOver) << run.scene->messageBox.message;
    // notes.chart is in the same folder, so this name proves the order of preference.
    EXPECT_EQ(GlobalVariables::instance->currentSong->chartName, "notes.mid");
    EXPECT_EQ(GlobalVariables::instance->playerCount, 1);
}

TEST(CliGameLauncher, ParsePlayerReadsInstrumentAndDifficultyWords) {
    struct Case {
        const char* value;
        Instrument instrument;
        Difficulty difficulty;
    };
    // Words are matched whole and without regard to case. An unknown instrument falls back to
    // Guitar and an unknown or absent difficulty to Expert, each on its own: "banjo,easy" keeps
    // Easy and "bass" keeps Bass. A third word is ignored. In "guitar, hard" the second word
    // starts with a space, so it is unknown and gives Expert.
    for (const Case& c : std::initializer_list<Case>{
             {"guitar,expert", Instrument::Guitar, Difficulty::Expert},
             {"DRUMS,Hard", Instrument::Drums, Difficulty::Hard},
             {"bass,medium", Instrument::Bass, Difficulty::Medium},
             {"rhythm,easy", Instrument::Rhythm, Difficulty::Easy},
             {"guitarcoop,easy", Instrument::GuitarCoop, Difficulty::Easy},
             {"guitar6fret,hard", Instrument::GHLGuitar, Difficulty::Hard},
             {"bass6fret,hard", Instrument::GHLBass, Difficulty::Hard},
             {"rhythm6fret,hard", Instrument::GHLRhythm, Difficulty::Hard},
             {"guitarcoop6fret,hard", Instrument::GHLGuitarCoop, Difficulty::Hard},
             {"keys,medium,extra", Instrument::Keys, Difficulty::Medium},
             {"prodrums,easy", Instrument::ProDrums, Difficulty::Easy},
             {"guitar, hard", Instrument::Guitar, Difficulty::Expert},  // nothing is trimmed
             {"banjo,easy", Instrument::Guitar, Difficulty::Easy},
             {"bass", Instrument::Bass, Difficulty::Expert},
             {"", Instrument::Guitar, Difficulty::Expert},
         }) {
        // The value is printed on failure, because the loop would otherwise not tell which row was
        // wrong.
        EXPECT_EQ(CliGameLauncher::ParsePlayer(c.value), (CliPlayerRequest{c.instrument, c.difficulty})) << c.value;
    }
}

TEST(CliGameLauncher, InstrumentNamesCoverEveryValue) {
    EXPECT_EQ(CliGameLauncher::InstrumentName(Instrument::GHLBass), "6 Fret Bass Guitar");
    EXPECT_EQ(CliGameLauncher::InstrumentName(Instrument::GHLGuitarCoop), "6 Fret Guitar Coop");
    // Band and None are values of the enum that no single player can play, and the cast number
    // below stands for any value without a name. All of them must give a text instead of failing.
    EXPECT_EQ(CliGameLauncher::InstrumentName(Instrument::Band), "Unknown");
    EXPECT_EQ(CliGameLauncher::InstrumentName(Instrument::None), "Unknown");
    EXPECT_EQ(CliGameLauncher::InstrumentName(static_cast<Instrument>(42)), "Unknown");
}

TEST(CliGameLauncher, ValidateReadsOptionsExactlyAndKeepsAtMostFourPlayers) {
    engine::TestDriver driver;
    auto* launcher = engine::GameObject::Create("boot")->AddComponent<CliGameLauncher>();
    // The same launcher is used for every call, so anything left over from one command line would
    // show up in the next.
    auto validate = [&](std::vector<std::string> arguments) {
        launcher->argumentOverride = std::move(arguments);
        return launcher->Validate();
    };
    // Options are case-sensitive, unlike the words inside a player request: --Song and -P are not
    // recognised, and a bare "song" is no option either. With no path found, Validate returns
    // false.
    EXPECT_FALSE(validate({"zanvel", "--Song", "x", "-P", "drums,easy", "song"}));
    EXPECT_TRUE(launcher->requestedPlayers.empty());

    // Five players are requested and the fifth, guitar,easy, is dropped while the order of the
    // first four is kept. It is no error, so Validate still returns true.
    EXPECT_TRUE(validate({"zanvel", "-p", "drums,easy", "-p", "bass,hard", "-p", "keys,medium", "-p", "rhythm,easy",
                          "-p", "guitar,easy", "--profile", " Ann ", "-s", "\t/songs/a b "}));
    EXPECT_EQ(launcher->requestedPlayers,
              (std::vector<CliPlayerRequest>{{Instrument::Drums, Difficulty::Easy},
                                             {Instrument::Bass, Difficulty::Hard},
                                             {Instrument::Keys, Difficulty::Medium},
                                             {Instrument::Rhythm, Difficulty::Easy}}));
    EXPECT_EQ(launcher->profileName, "Ann");
    // The tab and the space at the ends are trimmed, and the space inside the path is kept.
    EXPECT_EQ(launcher->songPath, "/songs/a b");
    EXPECT_FALSE(launcher->versus);

    // A value is taken as it comes, even when it looks like an option.
    EXPECT_TRUE(validate({"--song", "-v", "-i"}));
    EXPECT_EQ(launcher->songPath, "-v");
    // The -v was used up as the path and does not also switch versus on. Reading goes on after it,
    // so -i still counts.
    EXPECT_FALSE(launcher->versus);
    EXPECT_TRUE(launcher->instrumentNames);
    EXPECT_TRUE(launcher->requestedPlayers.empty()) << "every Validate starts a new list";
}

TEST(CliGameLauncher, ProfileNameMatchesExactlyAndTheLaterOfTwoWins) {
    // The profiles get different note speeds, but the checks compare pointers, so the two named
    // Ann are told apart by identity.
    auto named = [](const std::string& name, int noteSpeed) {
        auto profile = std::make_shared<PlayerProfile>(-1, "");
        profile->playerName.SetCurrentValue(name);
        profile->noteSpeed.SetCurrentValue(noteSpeed);
        return profile;
    };
    const std::vector<std::shared_ptr<PlayerProfile>> profiles = {named("Ann", 5), named("ann", 6), named("Ann", 7),
                                                                  named("Bob", 8)};
    ASSERT_TRUE(FindProfileByName(profiles, "Ann"));
    // Index 0 matches as well; the result has to be index 2, the last match in the list.
    EXPECT_EQ(FindProfileByName(profiles, "Ann"), profiles[2]);
    EXPECT_EQ(FindProfileByName(profiles, "ann"), profiles[1]);
    // A beginning of a name is no match, and like the empty list below it gives null.
    EXPECT_EQ(FindProfileByName(profiles, "An"), nullptr);
    EXPECT_EQ(FindProfileByName({}, "Ann"), nullptr);
}

}  // namespace
}  // namespace zanvel
