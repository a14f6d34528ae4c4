#pragma once
// What a finished song leaves in its score screenshot: the song, when and how fast it was played, the
// band result and one record per joined player, in a versioned little-endian binary form that is
// hidden in the screenshot's pixels, so another program can read the result from the picture alone.
//
// Pixel order of the hidden record: the picture's own order, top-left pixel first, row by row, which
// is also the order of the PNG file's rows.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/PlayerStats.h"
#include "render/Image.h"

namespace zanvel {

class PlayerSlot;
class SongEntry;

enum class RecordInstrument : std::int32_t {
    None = -1, Guitar = 0, Bass = 1, Rhythm = 2, GuitarCoop = 3, GHLGuitar = 4, GHLBass = 5, Drums = 6, Keys = 7,
    Band = 8, ProDrums = 9, GHLRhythm = 10, GHLGuitarCoop = 11,
};
enum class RecordDifficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2, Expert = 3 };
enum class RecordGameMode : std::int32_t { None = -1, Quickplay = 0, Practice = 1, Versus = 2 };
enum class RecordControllerType : std::int32_t { None = 0, FiveFretGuitar = 1, SixFretGuitar = 2, Drums = 3, FiveLaneDrums = 4 };

struct PlayerResultRecord {
    RecordInstrument instrument = RecordInstrument::None;
    RecordDifficulty difficulty = RecordDifficulty::Expert;
    std::string name;
    bool gamepadMode = false;
    std::int32_t modifiers = 0;  // the profile's modifier flags, bit for bit
    bool remote = false;
    bool lefty = false;
    bool noFail = false;
    float videoOffset = 0.0f;  // seconds
    float audioOffset = 0.0f;  // seconds
    RecordControllerType controllerType = RecordControllerType::None;
    std::int32_t totalScore = 0;
    std::int32_t chartBaseScore = 0;
    std::int32_t soloScore = 0;
    std::int32_t notesHit = 0;
    std::int32_t totalNotes = 0;
    std::int32_t combo = 0;
    std::int32_t starPowersHit = 0;
    std::int32_t totalStarPowers = 0;
    std::int32_t fretsBetweenNotes = 0;
    std::int32_t accentNotes = 0;
    std::int32_t accentNotesTotal = 0;
    std::int32_t ghostNotes = 0;
    std::int32_t ghostNotesTotal = 0;
    bool fullCombo = false;
    bool versusWinner = false;
    bool bot = false;

    // From the seat's profile, the offsets and no-fail settings and the player's statistics.
    void Fill(const PlayerSlot& slot, const StrikeCore::PlayerStats& stats);
    void Write(StrikeCore::BinaryWriter& writer) const;
    // Throws StrikeCore::BinaryFormatError when the bytes run out.
    void Read(StrikeCore::BinaryReader& reader);

    friend bool operator==(const PlayerResultRecord&, const PlayerResultRecord&) = default;
};

class SongResultRecord {
public:
    static constexpr std::int32_t FormatVersion = 6;
    static constexpr int ScreenshotWidth = 1920;
    static constexpr int ScreenshotHeight = 1080;
    // Ticks of 100 ns from 0001-01-01 to 1970-01-01, and the marker bit of a UTC date.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
    static constexpr std::int64_t UtcKindBit = std::int64_t{1} << 62;

    explicit SongResultRecord(int playerCount = 0);

    // The song part, the date (now) and the game version and mode of the running game.
    void SetSong(const SongEntry& song, int songSpeed, int bandScore, int bandStars);
    void AddPlayer(const PlayerSlot& slot, const StrikeCore::PlayerStats& stats);
    void ClearPlayers() { players.clear(); }

    std::vector<std::uint8_t> Serialize() const;
    void Write(StrikeCore::BinaryWriter& writer) const;
    // Reads a record from outside. A version other than 6 stops the reading and leaves the rest of the
    // record as constructed. Damaged bytes (cut short, a count of players larger than the bytes left
    // could hold) throw StrikeCore::BinaryFormatError; the players read before stay in the list.
    void Read(StrikeCore::BinaryReader& reader);
    void Deserialize(std::span<const std::uint8_t> bytes);

    // The whole frame drawn at 1920 x 1080 with this record hidden in its pixels, written as a PNG into
    // the screenshots folder (see savedPath). Throws what writing the file throws.
    engine::Image SaveScreenshot();
    // Hides this record in the pixels (the picture must be large enough; std::length_error if not).
    void EmbedInto(engine::Image& picture) const;
    // "zanvel-<song name>-<local yyyyMMddHHmmss>.png", without the characters a file name may not hold
    // and with hyphens for spaces, cut to what one file name may hold.
    std::string ScreenshotFileName() const;

    // UTC ticks since 0001-01-01, as stored (without the marker bit).
    static std::int64_t TicksFromUnixSeconds(double seconds);
    double UnixSeconds() const;

    std::int32_t version = FormatVersion;
    std::string gameVersion;
    std::string songChecksum;
    std::string songName;
    std::string artist;
    std::string charter;
    std::int32_t songSpeed = 100;
    RecordGameMode gameMode = RecordGameMode::None;
    std::int64_t dateTicks = 0;
    std::int32_t bandScore = 0;
    std::int32_t bandStars = 0;
    std::int32_t playerCount = 0;
    std::vector<PlayerResultRecord> players;
    std::filesystem::path screenshotsFolder;
    std::filesystem::path savedPath;

    // The smallest serialised player part: the bytes a claimed count of players needs at least.
    static constexpr std::size_t MinPlayerBytes = 4 + 4 + 1 + 1 + 4 + 1 + 1 + 1 + 4 + 4 + 14 * 4 + 3;
};

}  // namespace zanvel
