/*
 * Gathers the result of a played song, turns it into bytes and back, and saves it hidden in the
 * pixels of a screenshot. A record is made for a number of players, filled by SetSong and one
 * AddPlayer per player, and then saved by SaveScreenshot, which captures the frame, embeds the
 * serialized record, names the file and writes it. Write and Read carry no field names, so their
 * order and types are the format and must change together.
 */
#include "highway/SongResultRecord.h"

#include <chrono>
#include <ctime>

#include "Song/SongEntry.h"
#include "StrikeCore/StringUtils.h"
#include "engine/Application.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerSlot.h"
#include "menus/ScaleWorldSpaceCanvas.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/PngWriter.h"
#include "render/RenderTarget.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "shell/ImagePayload.h"
#include "shell/PixelPayloadCodec.h"

namespace zanvel {

namespace {
// Linux holds at most this many bytes in one file name.
constexpr std::size_t NameMax = 255;

float SecondsOf(const StrikeCore::GameSetting* setting) {
    // Offsets are stored in thousandths of a second: 25 becomes 0.025. A missing setting gives 0.
    return setting ? static_cast<float>(setting->CurrentValue()) / 1000.0f : 0.0f;
}

RecordControllerType ControllerTypeOf(const PlayerProfile& profile) {
    // The first check that matches decides, so the order matters if a profile answers yes to more
    // than one.
    if (profile.IsGHLController()) return RecordControllerType::SixFretGuitar;
    if (profile.IsStandardGuitarController()) return RecordControllerType::FiveFretGuitar;
    if (profile.IsStandardDrumsController()) return RecordControllerType::Drums;
    if (profile.IsFiveLaneDrumsController()) return RecordControllerType::FiveLaneDrums;
    return RecordControllerType::None;
}

// Cuts a UTF-8 text to at most `limit` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // A UTF-8 continuation byte has the top bits 10, so the loop steps back until the cut falls
    // before a character's first byte. With a limit of 4, "abcé" (5 bytes) would be cut inside the
    // é; end goes from 4 to 3 and "abc" remains.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}
}  // namespace

void PlayerResultRecord::Fill(const PlayerSlot& slot, const StrikeCore::PlayerStats& stats) {
    // Without a profile the fields set in this block keep their defaults; the settings and
    // statistics below are filled in either way.
    if (const PlayerProfile* profile = slot.profile.get()) {
        instrument = static_cast<RecordInstrument>(profile->instrument);
        difficulty = static_cast<RecordDifficulty>(profile->difficulty);
        name = StrikeCore::StringUtils::StripTags(profile->playerName.CurrentValue());
        gamepadMode = profile->IsGamepadMode();
        modifiers = static_cast<std::int32_t>(profile->noteModifier);
        remote = profile->isRemotePlayer;
        lefty = profile->leftyFlip.CurrentValue() != 0;
        controllerType = ControllerTypeOf(*profile);
    }
    noFail = GameSettings::noFail && GameSettings::noFail->CurrentValue() != 0;
    videoOffset = SecondsOf(GameSettings::videoOffset);
    audioOffset = SecondsOf(GameSettings::audioOffset);
    totalScore = stats.TotalScore();
    chartBaseScore = stats.chartBaseScore;
    soloScore = stats.soloScore;
    notesHit = stats.notesHit;
    totalNotes = stats.totalNotes;
    combo = stats.combo;
    starPowersHit = stats.starPowersHit;
    totalStarPowers = stats.totalStarPowers;
    fretsBetweenNotes = stats.fretsBetweenNotes;
    accentNotes = stats.accentNotes;
    accentNotesTotal = stats.accentNotesTotal;
    ghostNotes = stats.ghostNotes;
    ghostNotesTotal = stats.ghostNotesTotal;
    // The combo must span the whole chart: 500 of 500 notes is a full combo, 499 is not.
    fullCombo = stats.totalNotes == stats.combo;
    versusWinner = stats.versusWinner;
    bot = PlayerSlotChecks::IsBot(slot);
}

// A field added, removed or moved here needs the same change in Read, a new FormatVersion so that
// older data is not misread, and a fresh look at MinPlayerBytes.
void PlayerResultRecord::Write(StrikeCore::BinaryWriter& writer) const {
    writer.WriteInt32(static_cast<std::int32_t>(instrument));
    writer.WriteInt32(static_cast<std::int32_t>(difficulty));
    writer.WriteString(name);
    writer.WriteBoolean(gamepadMode);
    writer.WriteUInt32(static_cast<std::uint32_t>(modifiers));
    writer.WriteBoolean(remote);
    writer.WriteBoolean(lefty);
    writer.WriteBoolean(noFail);
    writer.WriteSingle(videoOffset);
    writer.WriteSingle(audioOffset);
    // The controller type goes first in this run of 32-bit values; Read takes it separately
    // because it has to be cast back to its enum.
    for (std::int32_t value : {static_cast<std::int32_t>(controllerType), totalScore, chartBaseScore, soloScore, notesHit,
                               totalNotes, combo, starPowersHit, totalStarPowers, fretsBetweenNotes, accentNotes,
                               accentNotesTotal, ghostNotes, ghostNotesTotal}) {
        writer.WriteInt32(value);
    }
    writer.WriteBoolean(fullCombo);
    writer.WriteBoolean(versusWinner);
    writer.WriteBoolean(bot);
}

void PlayerResultRecord::Read(StrikeCore::BinaryReader& reader) {
    instrument = static_cast<RecordInstrument>(reader.ReadInt32());
    difficulty = static_cast<RecordDifficulty>(reader.ReadInt32());
    name = reader.ReadString();
    gamepadMode = reader.ReadBoolean();
    // Written as unsigned and read as signed: the same 32 bits, so the flags come back unchanged.
    modifiers = reader.ReadInt32();
    remote = reader.ReadBoolean();
    lefty = reader.ReadBoolean();
    noFail = reader.ReadBoolean();
    videoOffset = reader.ReadSingle();
    audioOffset = reader.ReadSingle();
    controllerType = static_cast<RecordControllerType>(reader.ReadInt32());
    for (std::int32_t* value : {&totalScore, &chartBaseScore, &soloScore, &notesHit, &totalNotes, &combo, &starPowersHit,
                                &totalStarPowers, &fretsBetweenNotes, &accentNotes, &accentNotesTotal, &ghostNotes,
                                &ghostNotesTotal}) {
        *value = reader.ReadInt32();
    }
    fullCombo = reader.ReadBoolean();
    versusWinner = reader.ReadBoolean();
    bot = reader.ReadBoolean();
}

SongResultRecord::SongResultRecord(int count) : playerCount(count) {
    // A negative count is raised to 0 first; cast directly to size_t it would become a huge number
    // and reserve would throw.
    players.reserve(static_cast<std::size_t>(std::max(count, 0)));
    screenshotsFolder = GlobalVariables::instance ? std::filesystem::path(GlobalVariables::instance->screenshotsFolder)
                                                  : GameUtils::GetDataFolder() / "Screenshots";
}

std::int64_t SongResultRecord::TicksFromUnixSeconds(double seconds) {
    // One tick is 100 ns, so a second has 10,000,000: 0.5 s lies 5,000,000 ticks after
    // UnixEpochTicks. UnixSeconds is the inverse.
    return UnixEpochTicks + static_cast<std::int64_t>(seconds * 1.0e7);
}

double SongResultRecord::UnixSeconds() const { return static_cast<double>(dateTicks - UnixEpochTicks) / 1.0e7; }

void SongResultRecord::SetSong(const SongEntry& song, int speed, int score, int stars) {
    gameVersion = engine::Application::version();
    songChecksum = song.checksumString();
    songName = song.Name() ? song.Name()->text : std::string();
    artist = song.Artist() ? song.Artist()->text : std::string();
    charter = song.Charter() ? song.Charter()->text : std::string();
    songSpeed = speed;
    const GameplaySession* session = GameplaySession::Current();
    gameMode = session ? static_cast<RecordGameMode>(session->gameMode) : RecordGameMode::None;
    // Practice replaces whatever mode the session names, so this has to come after the line above.
    if (session && session->isPractice) gameMode = RecordGameMode::Practice;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks. The time is that of this call, and ScreenshotFileName
    // takes its stamp from it, so SetSong must run before a screenshot is saved.
    dateTicks = UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    bandScore = score;
    bandStars = stars;
}

void SongResultRecord::AddPlayer(const PlayerSlot& slot, const StrikeCore::PlayerStats& stats) {
    PlayerResultRecord player;
    player.Fill(slot, stats);
    // playerCount is not raised here: it was fixed by the constructor, and the caller must add
    // exactly that many players.
    players.push_back(std::move(player));
}

void SongResultRecord::Write(StrikeCore::BinaryWriter& writer) const {
    writer.WriteInt32(version);
    writer.WriteString(gameVersion);
    writer.WriteString(songChecksum);
    writer.WriteString(songName);
    writer.WriteString(artist);
    writer.WriteString(charter);
    writer.WriteInt32(songSpeed);
    writer.WriteInt32(static_cast<std::int32_t>(gameMode));
    // The top two bits hold the kind of date and the lower 62 the ticks. Both kind bits are
    // cleared before the UTC mark is set, so no stray bit can change the kind.
    writer.WriteInt64((dateTicks & ~(std::int64_t{3} << 62)) | UtcKindBit);
    writer.WriteInt32(bandScore);
    writer.WriteInt32(bandStars);
    // This number tells Read how many players follow, while the loop below writes those in the
    // list; the two must agree or the bytes cannot be read back.
    writer.WriteInt32(playerCount);
    for (const PlayerResultRecord& player : players) player.Write(writer);
}

std::vector<std::uint8_t> SongResultRecord::Serialize() const {
    StrikeCore::BinaryWriter writer;
    Write(writer);
    return writer.Take();
}

void SongResultRecord::Read(StrikeCore::BinaryReader& reader) {
    const std::int32_t readVersion = reader.ReadInt32();
    // Another version is not an error: the method returns with the record as it was, since the
    // layout after the number is only known for this version.
    if (readVersion != FormatVersion) return;
    version = readVersion;
    gameVersion = reader.ReadString();
    songChecksum = reader.ReadString();
    songName = reader.ReadString();
    artist = reader.ReadString();
    charter = reader.ReadString();
    songSpeed = reader.ReadInt32();
    gameMode = static_cast<RecordGameMode>(reader.ReadInt32());
    // The two kind bits are not part of the date.
    dateTicks = reader.ReadInt64() & ((std::int64_t{1} << 62) - 1);
    bandScore = reader.ReadInt32();
    bandStars = reader.ReadInt32();
    playerCount = reader.ReadInt32();
    // A count the bytes left cannot hold is damage, not a reason to loop or allocate.
    if (playerCount < 0 || static_cast<std::size_t>(playerCount) > reader.Remaining() / MinPlayerBytes) {
        // The song fields and playerCount have been overwritten by now, so a record that threw
        // here is partly filled and should be dropped.
        throw StrikeCore::BinaryFormatError("The result record claims " + std::to_string(playerCount) +
                                            " players, more than its bytes hold");
    }
    for (std::int32_t i = 0; i < playerCount; ++i) {
        PlayerResultRecord player;
        player.Read(reader);
        // Players are appended to the list, so Read expects a record that has none yet.
        players.push_back(std::move(player));
    }
}

void SongResultRecord::Deserialize(std::span<const std::uint8_t> bytes) {
    StrikeCore::BinaryReader reader(bytes);
    Read(reader);
}

void SongResultRecord::EmbedInto(engine::Image& picture) const {
    // Changes the picture's pixels in place. They must then be stored without loss, as PNG does,
    // for the record to be read back.
    PixelPayloadCodec::Embed(ImagePayload(Serialize()), picture.pixels);
}

std::string SongResultRecord::ScreenshotFileName() const {
    const auto seconds = static_cast<std::time_t>(UnixSeconds());
    std::tm local{};
    // The file name shows local time, while the record itself stores UTC.
    localtime_r(&seconds, &local);
    // Fourteen digits and the closing zero need 15 bytes, so a four-digit year fits.
    char stamp[16] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    // A song called "My Song" gives "zanvel-My Song-", and the loop below makes it
    // "zanvel-My-Song-" before the stamp is added.
    std::string name = GameUtils::RemoveInvalidFileNameChars("zanvel-" + songName + "-");
    // Control characters are legal in Linux file names but make a name nobody can type or see.
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    for (char& c : name) {
        if (c == ' ') c = '-';
    }
    const std::string tail = std::string(stamp) + ".png";
    // Only the front part is cut. The tail is 14 digits and ".png", 18 bytes, which leaves 237 for
    // the name, so stamp and extension survive a song name of any length.
    return CutUtf8(std::move(name), NameMax - tail.size()) + tail;
}

engine::Image SongResultRecord::SaveScreenshot() {
    // The main camera draws into the picture's target and the canvases it carries are fitted to it,
    // so the screen is laid out for 1920 x 1080 whatever the window's shape.
    engine::RenderTarget target(ScreenshotWidth, ScreenshotHeight, 24);
    // Points the main camera at the picture for as long as the object lives. Members are
    // initialised in the order declared, so camera must stay above screen, which reads it, and
    // screen holds the old target before the constructor's body replaces it.
    struct Retarget {
        engine::Camera* camera = engine::Camera::main();
        engine::RenderTarget* screen = camera ? camera->targetTexture : nullptr;
        explicit Retarget(engine::RenderTarget& picture) {
            // Without a main camera there is no target to swap, and the canvases are just
            // refreshed.
            if (camera) camera->targetTexture = &picture;
            ScaleWorldSpaceCanvas::RefreshAll();
        }
        // Back to the screen however the capture ends.
        ~Retarget() {
            if (camera) camera->targetTexture = screen;
            ScaleWorldSpaceCanvas::RefreshAll();
        }
    };
    engine::Image picture;
    {
        // The inner block ends right after the capture, so the camera is back on the screen before
        // the embedding and the file work begin. The guard must also go before target does, or the
        // camera would point at a destroyed target.
        const Retarget retarget(target);
        picture = engine::Graphics::CaptureFrame(target);
    }
    // Embedding comes before the write so that the file carries the record; the returned picture
    // carries it too.
    EmbedInto(picture);
    // Creates missing parent folders as well, does nothing when the folder exists, and throws when
    // it cannot be made.
    std::filesystem::create_directories(screenshotsFolder);
    // The name depends on the song and the time set by SetSong, so saving the same record twice
    // gives the same path.
    savedPath = screenshotsFolder / ScreenshotFileName();
    engine::WritePng(savedPath, picture);
    return picture;
}

}  // namespace zanvel
