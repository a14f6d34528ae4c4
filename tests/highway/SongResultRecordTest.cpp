// The score screenshot's result record: its binary form read back field by field, the reader's refusal
// of other versions and of damaged bytes, the screenshot's file name, and what a player record takes
// from the seat's profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/ControllerType.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "highway/SongResultRecord.h"

namespace {

using zanvel::PlayerResultRecord;
using zanvel::RecordControllerType;
using zanvel::SongResultRecord;

// 2025-03-02 13:05:09 UTC as seconds since 1970.
constexpr double MarchSecond = 1740920709.0;

// Neighbouring numbers differ, such as 95 of 100 notes and 11 of 12 accents, so two fields swapped
// between writer and reader show up when the records are compared. Name and score tell the two
// players apart.
PlayerResultRecord Player(const std::string& name, int score) {
    PlayerResultRecord player;
    player.instrument = zanvel::RecordInstrument::Drums;
    player.difficulty = zanvel::RecordDifficulty::Hard;
    player.name = name;
    player.gamepadMode = true;
    player.modifiers = 0x80000 | 2;
    player.lefty = true;
    player.noFail = true;
    player.videoOffset = -0.025f;
    player.audioOffset = 0.04f;
    player.controllerType = RecordControllerType::FiveLaneDrums;
    player.totalScore = score;
    player.chartBaseScore = 9000;
    player.soloScore = 300;
    player.notesHit = 95;
    player.totalNotes = 100;
    player.combo = 60;
    player.starPowersHit = 3;
    player.totalStarPowers = 4;
    player.fretsBetweenNotes = 7;
    player.accentNotes = 11;
    player.accentNotesTotal = 12;
    player.ghostNotes = 5;
    player.ghostNotesTotal = 6;
    player.versusWinner = true;
    player.bot = true;
    return player;
}

// The count passed to the constructor has to match the two players added at the end, because it is
// written as a number of its own and not taken from the list.
SongResultRecord TwoPlayerRecord() {
    SongResultRecord record(2);
    record.gameVersion = "1.2.3";
    record.songChecksum = "00112233445566778899AABBCCDDEEFF";
    // Twelve characters but fourteen bytes in UTF-8: a length counted in characters would shift
    // everything read after it.
    record.songName = "Ünïcode Song";
    record.artist = "Artist";
    record.charter = "Charter";
    record.songSpeed = 150;
    record.gameMode = zanvel::RecordGameMode::Versus;
    record.dateTicks = SongResultRecord::TicksFromUnixSeconds(MarchSecond);
    record.bandScore = 123456;
    record.bandStars = 5;
    record.players = {Player("One", 1000), Player("Two", 2000)};
    return record;
}

TEST(SongResultRecord, TwoPlayersSerialiseToTheSongPartAndTwoPlayerPartsThatReadBackUnchanged) {
    const SongResultRecord record = TwoPlayerRecord();
    const std::vector<std::uint8_t> bytes = record.Serialize();
    // Version, then the date as UTC ticks with the UTC marker bit 62 set.
    EXPECT_EQ(bytes[0], 6);
    // A second reader walks the raw layout by hand, because a change of order made in both writer
    // and reader would still pass the round trip below.
    StrikeCore::BinaryReader header(bytes);
    header.ReadInt32();
    for (int i = 0; i < 5; ++i) header.ReadString();
    header.ReadInt32();
    header.ReadInt32();
    const std::int64_t date = header.ReadInt64();
    // The ticks stay far below 2^62, about 4.6e18, so the marker can be set and taken off again
    // without touching the date; the record read back further down has it removed.
    EXPECT_EQ(date, record.dateTicks | (std::int64_t{1} << 62));
    // Ticks are 100 ns steps since the start of year 1, which lies 62135596800 seconds before
    // 1970: 62135596800 + 1740920709 = 63876517509 seconds, times ten million.
    EXPECT_EQ(record.dateTicks, 638765175090000000LL);
    header.Skip(8);
    EXPECT_EQ(header.ReadInt32(), 2);
    // The first player part: the controller type is the first of the fourteen ints.
    header.ReadInt32();
    header.ReadInt32();
    EXPECT_EQ(header.ReadString(), "One");
    // Sixteen bytes of fixed size follow the name. The widths have to be kept in step with the
    // player part, or the two ints checked next come from the wrong place.
    header.Skip(1 + 4 + 3 + 8);
    EXPECT_EQ(header.ReadInt32(), 4);
    EXPECT_EQ(header.ReadInt32(), 1000);

    SongResultRecord read;
    read.Deserialize(bytes);
    EXPECT_EQ(read.version, 6);
    EXPECT_EQ(read.gameVersion, record.gameVersion);
    EXPECT_EQ(read.songChecksum, record.songChecksum);
    EXPECT_EQ(read.songName, record.songName);
    EXPECT_EQ(read.artist, record.artist);
    EXPECT_EQ(read.charter, record.charter);
    EXPECT_EQ(read.songSpeed, 150);
    EXPECT_EQ(read.gameMode, zanvel::RecordGameMode::Versus);
    EXPECT_EQ(read.dateTicks, record.dateTicks);
    EXPECT_EQ(read.bandScore, 123456);
    EXPECT_EQ(read.bandStars, 5);
    EXPECT_EQ(read.playerCount, 2);
    ASSERT_EQ(read.players.size(), 2u);
    EXPECT_EQ(read.players[0], record.players[0]);
    EXPECT_EQ(read.players[1], record.players[1]);
    EXPECT_EQ(read.Serialize(), bytes);
}

// Another version is not treated as damage: Read returns without throwing and leaves the record as
// its constructor made it.
TEST(SongResultRecord, OtherVersionsAreNotReadAndLeaveTheConstructedRecord) {
    for (const std::uint8_t version : {5, 7}) {
        SCOPED_TRACE(static_cast<int>(version));
        std::vector<std::uint8_t> bytes = TwoPlayerRecord().Serialize();
        // The version is a little-endian int, so changing its lowest byte turns 6 into 5 or 7.
        bytes[0] = version;
        // Three differs from the two players in the bytes, so a count taken from them would be
        // noticed.
        SongResultRecord read(3);
        StrikeCore::BinaryReader reader(bytes);
        read.Read(reader);
        EXPECT_EQ(reader.Position(), 4u);
        EXPECT_EQ(read.version, 6);
        EXPECT_EQ(read.playerCount, 3);
        EXPECT_TRUE(read.songName.empty());
        EXPECT_TRUE(read.players.empty());
    }
}

TEST(SongResultRecord, DamagedBytesFailCleanlyWithoutReadingPastThem) {
    const std::vector<std::uint8_t> whole = TwoPlayerRecord().Serialize();
    // Cut inside the song part and inside the second player.
    for (const std::size_t length : {std::size_t{3}, std::size_t{20}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        SongResultRecord read;
        // Three bytes end inside the version int, twenty inside the leading strings, and one byte
        // short of the whole inside the last player.
        EXPECT_THROW(read.Deserialize(std::span(whole.data(), length)), StrikeCore::BinaryFormatError);
    }
    // A player count far beyond what the bytes hold is refused before anything is read or allocated.
    SongResultRecord huge = TwoPlayerRecord();
    huge.playerCount = 0x7FFFFFFF;
    SongResultRecord read;
    EXPECT_THROW(read.Deserialize(huge.Serialize()), StrikeCore::BinaryFormatError);
    EXPECT_TRUE(read.players.empty());
    // A negative count needs refusing as well, since converted to an unsigned size it would become
    // enormous.
    huge.playerCount = -1;
    EXPECT_THROW(read.Deserialize(huge.Serialize()), StrikeCore::BinaryFormatError);
}

// The time zone belongs to the whole process, so the fixture puts back what it found, or later
// tests would run in the last zone set here.
class ScreenshotName : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copies the text, as the pointer from getenv need not survive setenv, and keeps an unset
        // variable apart from an empty one.
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    void TearDown() override {
        saved_ ? setenv("TZ", saved_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        // Local time conversion may not reread TZ by itself, so tzset has to follow the change.
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(ScreenshotName, TheNameDropsForbiddenCharactersAndUsesLocalTimeOfTheUtcDate) {
    SongResultRecord record;
    record.songName = "Rock/Roll Song";
    record.dateTicks = SongResultRecord::TicksFromUnixSeconds(MarchSecond);
    Zone("UTC0");
    EXPECT_EQ(record.ScreenshotFileName(), "zanvel-RockRoll-Song-20250302130509.png");
    // One hour east of UTC: the stored date is the same, the name carries the local hour.
    Zone("XYZ-1");
    // POSIX zone strings count hours west of UTC, so the minus one in the zone means one hour
    // ahead and 13 becomes 14.
    EXPECT_EQ(record.ScreenshotFileName(), "zanvel-RockRoll-Song-20250302140509.png");
}

TEST_F(ScreenshotName, ControlCharactersGoAndALongTitleIsCutToOneFileNameOnACharacterBoundary) {
    Zone("UTC0");
    SongResultRecord record;
    record.dateTicks = SongResultRecord::TicksFromUnixSeconds(MarchSecond);
    record.songName = "Tab\there\nnew";
    // Tab and newline are dropped with nothing in their place, whereas a space becomes a hyphen.
    EXPECT_EQ(record.ScreenshotFileName(), "zanvel-Tabherenew-20250302130509.png");
    record.songName.clear();
    // That makes 400 bytes, well above the 255 a file name may have on common Linux file systems.
    for (int i = 0; i < 200; ++i) record.songName += "\u00e9";  // two bytes each
    const std::string name = record.ScreenshotFileName();
    EXPECT_LE(name.size(), 255u);
    EXPECT_GT(name.size(), 240u);
    EXPECT_EQ(name.substr(name.size() - 18), "20250302130509.png");
    // The cut leaves whole characters: the byte before the stamp ends a two-byte character.
    const std::string head = name.substr(0, name.size() - 18);
    EXPECT_EQ((head.size() - std::string("zanvel-").size()) % 2, 0u);
}

TEST(SongResultRecord, APlayerRecordTakesItsControllerTypeFromTheProfile) {
    using StrikeCore::ControllerType;
    struct Case {
        ControllerType controller;
        RecordControllerType expected;
    };
    for (const Case& c : {Case{ControllerType::Guitar, RecordControllerType::FiveFretGuitar},
                          Case{ControllerType::GHLGuitar, RecordControllerType::SixFretGuitar},
                          Case{ControllerType::Drums, RecordControllerType::Drums},
                          Case{ControllerType::FiveLaneDrums, RecordControllerType::FiveLaneDrums}}) {
        SCOPED_TRACE(static_cast<int>(c.controller));
        zanvel::PlayerSlot slot(0);
        slot.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        slot.profile->controllerType.SetCurrentValue(static_cast<int>(c.controller));
        slot.profile->playerName.SetCurrentValue("<b>Name</b>");
        StrikeCore::PlayerStats stats;
        stats.score = 900;
        stats.soloScore = 100;
        // A combo as long as the song's note count, 12 of 12, is what makes the full combo.
        stats.totalNotes = stats.combo = 12;
        PlayerResultRecord player;
        player.Fill(slot, stats);
        EXPECT_EQ(player.controllerType, c.expected);
        EXPECT_EQ(player.name, "Name");
        // The total is the score plus the solo score: 900 + 100.
        EXPECT_EQ(player.totalScore, 1000);
        EXPECT_TRUE(player.fullCombo);
    }
    // A seat without a profile matches no controller.
    PlayerResultRecord player;
    // Fill has to check for the missing profile before it takes a name or controller from it.
    player.Fill(zanvel::PlayerSlot(1), {});
    EXPECT_EQ(player.controllerType, RecordControllerType::None);
}

}  // namespace
