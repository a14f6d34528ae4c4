/*
 * Tests how play results merge into a song's scores and how ScoreStore keeps them on disk. The
 * fixture gives the store two temporary folders, a fixed clock and a captured log. Tests write
 * score files byte by byte, load them into song entries matched by checksum, save, and rescan to
 * fresh entries so that the next load can take scores only from disk. Files that are cut, of
 * another version or of the older layout are covered too, as are a crash and a failure during a
 * save.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Song/ScoreStore.h"
#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/TextFile.h"
#include "charts/ChartLog.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
using StrikeCore::BinaryWriter;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;
namespace fs = std::filesystem;

// The process dies the moment a file would be renamed when this is set: a crash after the new
// score file was written in full but before it replaced the old one.
static bool crashOnRename = false;
// Defined in the test program under the C library's name, this is the function that calls to
// rename reach. It forwards to renameat, because calling rename here would recurse. AT_FDCWD makes
// relative paths resolve as rename would resolve them.
extern "C" int rename(const char* from, const char* to) {
    if (crashOnRename) ::_exit(0);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

// Puts the arguments that vary most first and defaults the rest. The ScoreRecord constructor takes
// them in another order, with score near the end, so they are rearranged here.
ScoreRecord Play(Instrument instrument, std::int32_t score, std::uint8_t accuracy = 50, bool fullCombo = false,
                 std::uint8_t stars = 3, Difficulty difficulty = Difficulty::Expert, std::int16_t speed = 100,
                 Modifier modifiers = Modifier::None) {
    return ScoreRecord(instrument, difficulty, accuracy, fullCombo, stars, modifiers, score, speed);
}

// Gives 16 consecutive byte values from the seed, so HashOf(16) is 16 to 31. Seeds at least 16
// apart share no byte, barring wraparound past 255.
std::array<std::uint8_t, 16> HashOf(std::uint8_t seed) {
    std::array<std::uint8_t, 16> hash{};
    for (int i = 0; i < 16; ++i) hash[i] = static_cast<std::uint8_t>(seed + i);
    return hash;
}

// The score file layout written out by hand, so the tests do not read back only what the code wrote.
struct FileRecord {
    // The fields stand in file order and take 2+1+1+1+2+1+4+4 = 16 bytes there. The struct has
    // padding in memory, so it has to be written field by field.
    std::int16_t instrument;
    std::uint8_t difficulty, accuracy, fullCombo;
    std::int16_t speed;
    std::uint8_t stars;
    std::uint32_t modifiers;
    std::int32_t score;
};
// Takes 20 bytes in the file before its records: 16 of hash, 1 for the record count, 2 for the
// play count and 1 reserved. The record count is cut to a byte, so an entry can hold at most 255
// records.
struct FileEntry {
    std::array<std::uint8_t, 16> hash;
    std::uint16_t playCount;
    std::vector<FileRecord> records;
};

std::vector<std::uint8_t> ScoreFile(std::int32_t version, const std::vector<FileEntry>& entries) {
    BinaryWriter w;
    w.WriteInt32(version);
    w.WriteInt32(static_cast<std::int32_t>(entries.size()));
    for (const FileEntry& e : entries) {
        w.WriteBytes(e.hash);
        w.WriteByte(static_cast<std::uint8_t>(e.records.size()));
        w.WriteUInt16(e.playCount);
        // Not zero, so that a test can tell a reserved byte that was read from one left at its
        // default.
        w.WriteByte(7);  // reserved
        for (const FileRecord& r : e.records) {
            w.WriteInt16(r.instrument);
            w.WriteByte(r.difficulty);
            w.WriteByte(r.accuracy);
            w.WriteByte(r.fullCombo);
            w.WriteInt16(r.speed);
            w.WriteByte(r.stars);
            w.WriteUInt32(r.modifiers);
            w.WriteInt32(r.score);
        }
    }
    return w.Take();
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) { return StrikeCore::TextFile::ReadAllBytes(path); }

// Reads just the eight-byte header. The count is what the file claims, not proof that so many
// entries follow, which is why some tests check the file size as well.
std::int32_t EntryCountOf(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    StrikeCore::BinaryReader reader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(reader.ReadInt32(), ScoreStore::Version);
    return reader.ReadInt32();
}

class ScoreStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScoreStore::InitPaths(gameData.path(), userData.path());
        // The clock stands still, so the name of a file moved aside is known in advance. Two files
        // moved aside within one test would get the same name.
        ScoreStore::SetClock([] { return std::chrono::system_clock::from_time_t(1700000000); });
        ChartLog::SetHandler([this](ChartLogLevel, const std::string& line) { log.push_back(line); });
        // Entries come from a folder without song files: only their checksums matter here.
        for (std::uint8_t i = 0; i < 3; ++i) {
            songs.push_back(std::make_unique<SongEntry>((gameData / "no-song").string()));
            // The seeds are 0, 16 and 32. Entries that tests write under HashOf(100) or
            // HashOf(200) therefore match no song.
            songs.back()->SetChecksumData(HashOf(i * 16));
        }
    }
    void TearDown() override {
        // The handler captured this, so it must be gone before the fixture is destroyed.
        ChartLog::SetHandler({});
        ScoreStore::SetClock({});
        SongEnvironment::Reset();
    }

    // The pointers are borrowed from songs and dangle after Rescan, so tests ask for a new list at
    // each load or save.
    std::vector<SongEntry*> Library() const {
        std::vector<SongEntry*> library;
        for (const auto& song : songs) library.push_back(song.get());
        return library;
    }
    // A fresh library of the same checksums, as after the next scan.
    void Rescan() {
        for (auto& song : songs) {
            // The checksum is copied out first, because the next line destroys the entry that
            // holds it. Whatever checksum a test has set is kept, not the one from SetUp.
            const auto hash = song->checksum.ToArray();
            song = std::make_unique<SongEntry>((gameData / "no-song").string());
            song->SetChecksumData(hash);
        }
    }
    fs::path CorruptedCopy() const {
        std::tm local{};
        const std::time_t t = 1700000000;
        // The name uses local time, so the expected stamp is computed in the time zone of the
        // machine instead of being spelled out.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
        return userData / ("scoredata_corrupted_" + std::string(stamp) + ".bin");
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir gameData{"persistent"};
    testsupport::TempDir userData{"data"};
    std::vector<std::unique_ptr<SongEntry>> songs;
    std::vector<std::string> log;
};

}  // namespace

TEST(ScoreRecordTest, BestAndMergeRules) {
    SongScores scores;
    // A first score of 0 is stored and counts a play.
    scores.Merge(Play(Instrument::Guitar, 0));
    // IsSet tells a stored score of 0 apart from an instrument never played, which the score alone
    // could not.
    EXPECT_TRUE(scores.Get(Instrument::Guitar).IsSet());
    EXPECT_EQ(scores.playCount, 1);

    scores.Merge(Play(Instrument::Guitar, 5000, 80, true, 4, Difficulty::Hard, 100, Modifier::AllTaps));
    // Equal score: the second play's difficulty, speed and modifiers; best accuracy and stars; either full combo.
    scores.Merge(Play(Instrument::Guitar, 5000, 60, false, 2, Difficulty::Easy, 150, Modifier::MirrorMode));
    ScoreRecord best = scores.Get(Instrument::Guitar);
    EXPECT_EQ(best.score, 5000);
    EXPECT_EQ(best.difficulty, Difficulty::Easy);
    EXPECT_EQ(best.songSpeed, 150);
    EXPECT_EQ(best.modifiers, Modifier::MirrorMode);
    EXPECT_EQ(best.accuracy, 80);
    EXPECT_EQ(best.stars, 4);
    EXPECT_TRUE(best.fullCombo);

    // A worse play keeps the stored play's difficulty, speed and modifiers but can raise accuracy.
    scores.Merge(Play(Instrument::Guitar, 100, 99, false, 1, Difficulty::Medium, 50));
    best = scores.Get(Instrument::Guitar);
    EXPECT_EQ(best.score, 5000);
    EXPECT_EQ(best.difficulty, Difficulty::Easy);
    EXPECT_EQ(best.accuracy, 99);
    // The guitar plays so far scored 0, 5000, 5000 and 100. Each counts, whether or not it
    // improved anything.
    EXPECT_EQ(scores.playCount, 4);

    scores.Merge(Play(Instrument::Drums, 10));
    EXPECT_EQ(scores.recordCount, 2);
    EXPECT_EQ(scores.Records()[0].instrument, Instrument::Guitar);  // first added first

    // At the cap a further play leaves the count as it is. The file has only two bytes for it.
    scores.playCount = SongScores::MaxPlayCount;
    scores.Merge(Play(Instrument::Drums, 20));
    EXPECT_EQ(scores.playCount, SongScores::MaxPlayCount);
}

TEST_F(ScoreStoreTest, RecordedScoresSaveAndLoadShared) {
    // Two songs with the same chart share one object, written once.
    songs[1]->SetChecksumData(HashOf(0));
    SongEnvironment::Current().saveScores = [this] { ScoreStore::SaveScores(Library()); };
    EXPECT_FALSE(songs[0]->RecordScore(Play(Instrument::Guitar, 0)));  // 0 does not beat 0
    EXPECT_TRUE(songs[0]->RecordScore(Play(Instrument::Guitar, 1234, 91, true, 5, Difficulty::Hard, 120,
                                           Modifier::AllHOPOs | Modifier::MirrorMode)));
    EXPECT_FALSE(songs[0]->RecordScore(Play(Instrument::Guitar, 1000)));
    EXPECT_TRUE(songs[2]->RecordScore(Play(Instrument::Bass, 77)));
    // The test never calls SaveScores itself, so this file was written through the saveScores
    // hook. Three songs with two different checksums make two entries.
    EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 2);

    Rescan();
    songs[1]->SetChecksumData(HashOf(0));
    ScoreStore::LoadScores(Library());
    // Compares the pointers, not the contents: both songs must refer to the same object, so that a
    // play of either counts for both.
    EXPECT_EQ(songs[0]->scores, songs[1]->scores);
    const ScoreRecord guitar = songs[0]->scores->Get(Instrument::Guitar);
    EXPECT_EQ(guitar, Play(Instrument::Guitar, 1234, 91, true, 5, Difficulty::Hard, 120,
                           Modifier::AllHOPOs | Modifier::MirrorMode));
    // The plays scoring 0, 1234 and 1000 all count, including the two for which RecordScore
    // returned false.
    EXPECT_EQ(songs[0]->playCount(), 3);
    EXPECT_EQ(songs[2]->scores->Get(Instrument::Bass).score, 77);
    EXPECT_TRUE(ScoreStore::UnmatchedScores().empty());
}

TEST_F(ScoreStoreTest, ScoresOfSongsNoLongerInTheLibrarySurviveASave) {
    // The first entry belongs to songs[0]. The second matches no song, and its values differ from
    // the first so that a mix-up would show.
    WriteFile(ScoreStore::ScoreFilePath(),
              ScoreFile(ScoreStore::Version, {{HashOf(0), 3, {{0, 3, 90, 1, 100, 5, 0x20, 999}}},
                                              {HashOf(200), 9, {{6, 1, 40, 0, 150, 2, 0x2, 55}}}}));
    ScoreStore::LoadScores(Library());
    ASSERT_EQ(ScoreStore::UnmatchedScores().size(), 1u);
    EXPECT_EQ(songs[0]->scores->Get(Instrument::Guitar).modifiers, Modifier::MirrorMode);
    EXPECT_EQ(songs[0]->scores->reserved, 7);

    songs[1]->RecordScore(Play(Instrument::Keys, 5));
    ScoreStore::SaveScores(Library());
    // One entry each for songs[0], songs[1] and the unmatched hash. songs[2] has no scores and
    // adds none.
    EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 3);

    Rescan();
    ScoreStore::LoadScores(Library());
    // Still one after the second load: the list is built anew by each load, not added to.
    ASSERT_EQ(ScoreStore::UnmatchedScores().size(), 1u);
    const auto& kept = *ScoreStore::UnmatchedScores()[0];
    EXPECT_EQ(kept.playCount, 9);
    EXPECT_EQ(kept.Get(Instrument::Drums).songSpeed, 150);
    EXPECT_EQ(kept.Get(Instrument::Drums).difficulty, Difficulty::Medium);
    EXPECT_EQ(songs[1]->scores->Get(Instrument::Keys).score, 5);
}

// An entry without records (kept because it matched no song) must not be counted when nothing of
// it is written, or the next load would read past the last entry.
TEST_F(ScoreStoreTest, CountWrittenEqualsEntriesWritten) {
    WriteFile(ScoreStore::ScoreFilePath(),
              ScoreFile(ScoreStore::Version, {{HashOf(100), 4, {}}, {HashOf(0), 1, {{0, 3, 90, 1, 100, 5, 0, 10}}}}));
    ScoreStore::LoadScores(Library());
    ScoreStore::SaveScores(Library());
    EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 1);
    // 8 bytes of version and count, 20 of entry header and 16 for the single record. Leftovers of
    // the entry without records would make the file longer.
    EXPECT_EQ(ReadFile(ScoreStore::ScoreFilePath()).size(), 8u + 20u + 16u);

    Rescan();
    log.clear();
    ScoreStore::LoadScores(Library());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(songs[0]->scores->Get(Instrument::Guitar).score, 10);
}

// A file of another version or shorter than its version is moved aside under the time it was found;
// the older file is then converted and left in place.
TEST_F(ScoreStoreTest, OtherVersionIsMovedAsideAndOlderFileConverted) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> current;
        // A file too short to hold a version has no number to report, so that case expects no
        // version message.
        bool versionLogged;
    };
    const std::vector<Case> cases{
        {"other version", ScoreFile(20211008, {{HashOf(0), 1, {{0, 3, 90, 1, 100, 5, 0, 10}}}}), true},
        {"shorter than a version", {0x09, 0x7C}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock is fixed, so the copy from the previous case has the very name this case will
        // check and must go first. The folder goes with it, and the store has to make it again.
        fs::remove_all(userData.path());
        WriteFile(ScoreStore::ScoreFilePath(), c.current);

        BinaryWriter legacy;
        legacy.WriteInt32(ScoreStore::LegacyVersion);
        legacy.WriteInt32(3);
        // A blank slot: empty hash text, then filler up to 50 bytes from the entry start.
        legacy.WriteString("");
        // A reader that does not skip to the end of the slot would take this filler for the next
        // entry's hash text.
        for (int i = 1; i < 50; ++i) legacy.WriteByte(0xEE);
        StrikeCore::SongHash hash;
        hash.SetData(HashOf(16));
        legacy.WriteString(hash.ToString());
        legacy.WriteByte(2);
        legacy.WriteUInt16(12);
        legacy.WriteByte(0);
        // The older record is 13 bytes long, because its modifiers take one byte instead of four.
        // Its second value is a chart index rather than a difficulty: the checks below expect 2 to
        // become Medium for bass and 7 to become Expert for drums.
        for (auto [instrument, chartIndex, score] : {std::tuple{1, 2, 300}, std::tuple{6, 7, 400}}) {
            legacy.WriteInt16(static_cast<std::int16_t>(instrument));
            legacy.WriteByte(static_cast<std::uint8_t>(chartIndex));
            legacy.WriteByte(88);
            legacy.WriteByte(1);
            legacy.WriteInt16(100);
            legacy.WriteByte(4);
            legacy.WriteByte(0x40);
            legacy.WriteInt32(score);
        }
        // An entry without records yields nothing.
        hash.SetData(HashOf(32));
        legacy.WriteString(hash.ToString());
        legacy.WriteByte(0);
        legacy.WriteUInt16(1);
        legacy.WriteByte(0);
        WriteFile(ScoreStore::LegacyFilePath(), legacy.Data());

        log.clear();
        // Without fresh entries, scores converted in the previous case could satisfy the checks
        // below.
        Rescan();
        ScoreStore::LoadScores(Library());
        EXPECT_EQ(ReadFile(CorruptedCopy()), std::string(c.current.begin(), c.current.end()));
        EXPECT_TRUE(Logged("Moving bad score file to " + CorruptedCopy().string()));
        EXPECT_TRUE(fs::exists(ScoreStore::LegacyFilePath()));

        const SongScores& converted = *songs[1]->scores;
        EXPECT_EQ(converted.playCount, 12);
        EXPECT_EQ(converted.Get(Instrument::Bass).difficulty, Difficulty::Medium);
        EXPECT_EQ(converted.Get(Instrument::Drums).difficulty, Difficulty::Expert);
        EXPECT_EQ(converted.Get(Instrument::Drums).modifiers, Modifier::Shuffle);
        EXPECT_EQ(converted.Get(Instrument::Drums).score, 400);
        EXPECT_FALSE(songs[2]->scores->HasScores());
        // The converted scores are already in a new score file when the load returns. Of the three
        // older slots, only the one with records is in it.
        EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 1);
        EXPECT_EQ(Logged("Unexpected score version number 20211008 expected: 20211009"), c.versionLogged);
    }
}

TEST_F(ScoreStoreTest, OlderFileOfAnotherVersionIsIgnored) {
    BinaryWriter legacy;
    legacy.WriteInt32(20180221);
    // Promises an entry that does not follow. Reading on despite the version would run past the
    // end, and the empty log below shows that this does not happen.
    legacy.WriteInt32(1);
    WriteFile(ScoreStore::LegacyFilePath(), legacy.Data());
    ScoreStore::LoadScores(Library());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(songs[0]->scores->HasScores());
    EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 0);
}

// A cut file keeps every entry read whole; the damaged file is kept aside and the score file holds
// the entries that survived, so no later save has to guess.
TEST_F(ScoreStoreTest, TruncatedFileKeepsWholeEntries) {
    std::vector<std::uint8_t> bytes =
        ScoreFile(ScoreStore::Version, {{HashOf(0), 2, {{0, 3, 90, 1, 100, 5, 0, 10}}},
                                        {HashOf(16), 3, {{1, 3, 90, 1, 100, 5, 0, 20}, {2, 3, 90, 1, 100, 5, 0, 30}}}});
    // The file is 8 + 36 + 52 = 96 bytes long, so the cut leaves 91 and the last record has 11 of
    // its 16 bytes.
    bytes.resize(bytes.size() - 5);
    WriteFile(ScoreStore::ScoreFilePath(), bytes);
    ScoreStore::LoadScores(Library());

    EXPECT_EQ(songs[0]->scores->Get(Instrument::Guitar).score, 10);
    // The first record of this entry was complete, but an entry is kept whole or not at all, so it
    // is dropped as well.
    EXPECT_FALSE(songs[1]->scores->HasScores());
    EXPECT_TRUE(Logged("Problem reading score file: "));
    EXPECT_EQ(ReadFile(CorruptedCopy()), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 1);

    // A count larger than the file holds is a damaged file too, never a huge allocation.
    fs::remove(CorruptedCopy());
    std::vector<std::uint8_t> huge = ScoreFile(ScoreStore::Version, {});
    // Bytes 4 to 7 are the entry count with its lowest byte first, which now reads 0x7FFFFFFF,
    // while no entry follows. The earlier copy was removed because the new one gets the same name,
    // and finding it would prove nothing.
    huge[4] = huge[5] = huge[6] = 0xFF;
    huge[7] = 0x7F;
    WriteFile(ScoreStore::ScoreFilePath(), huge);
    Rescan();
    ScoreStore::LoadScores(Library());
    EXPECT_TRUE(fs::exists(CorruptedCopy()));
    EXPECT_EQ(EntryCountOf(ScoreStore::ScoreFilePath()), 0);
}

TEST_F(ScoreStoreTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    const auto old = ScoreFile(ScoreStore::Version, {{HashOf(0), 2, {{0, 3, 90, 1, 100, 5, 0, 10}}}});
    WriteFile(ScoreStore::ScoreFilePath(), old);
    ScoreStore::LoadScores(Library());

    // The child works on its own copy of memory, so its score of 50 and its crash flag never reach
    // the parent. Only the files are shared.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        songs[0]->RecordScore(Play(Instrument::Guitar, 50));
        // Set as late as possible, so that the save below is what runs into it. _exit also skips
        // the destructors, which keeps the child from cleaning up folders the parent still uses.
        crashOnRename = true;
        ScoreStore::SaveScores(Library());
        ::_exit(1);  // the save finished without reaching the rename
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 means that the save got as far as the rename. 1 means it returned without one, and
    // a child killed by a signal has already failed the check above.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The new file was written whole beside the old one, which is untouched.
    EXPECT_EQ(ReadFile(ScoreStore::ScoreFilePath()), std::string(old.begin(), old.end()));
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(gameData.path()))
        if (entry.path().filename().string().starts_with(".scoredata.bin.")) {
            ++leftovers;
            EXPECT_EQ(fs::file_size(entry.path()), 8u + 20u + 16u);
        }
    EXPECT_EQ(leftovers, 1);

    Rescan();
    ScoreStore::LoadScores(Library());
    // The finished but never renamed file still lies in the folder. The load must take the score
    // from the old file and log nothing about the other.
    EXPECT_EQ(songs[0]->scores->Get(Instrument::Guitar).score, 10);
    EXPECT_TRUE(log.empty());
    songs[0]->RecordScore(Play(Instrument::Guitar, 50));
    ScoreStore::SaveScores(Library());
    Rescan();
    ScoreStore::LoadScores(Library());
    EXPECT_EQ(songs[0]->scores->Get(Instrument::Guitar).score, 50);
    // Two plays from the original file and one recorded by the parent. The child's play was lost
    // with its process.
    EXPECT_EQ(songs[0]->playCount(), 3);
}

TEST_F(ScoreStoreTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    const auto old = ScoreFile(ScoreStore::Version, {{HashOf(0), 2, {{0, 3, 90, 1, 100, 5, 0, 10}}}});
    WriteFile(ScoreStore::ScoreFilePath(), old);
    ScoreStore::LoadScores(Library());
    // The folder of the score file is replaced by a file, so no temporary file can be made there.
    ScoreStore::InitPaths(gameData / "scoredata.bin", userData.path());
    // The new score file path runs through scoredata.bin as if it were a folder. The scores were
    // loaded before the switch, so the save has something to write.
    songs[0]->RecordScore(Play(Instrument::Guitar, 50));
    ScoreStore::SaveScores(Library());
    EXPECT_TRUE(Logged("Problem writing score file: "));
    EXPECT_EQ(ReadFile(gameData / "scoredata.bin"), std::string(old.begin(), old.end()));
}

TEST_F(ScoreStoreTest, EmptyLibraryLoadsNothing) {
    // Two bytes are too short for a version, and with songs to load such a file would be moved
    // aside. With an empty library it must stay where it is.
    WriteFile(ScoreStore::ScoreFilePath(), std::vector<std::uint8_t>{1, 2});
    ScoreStore::LoadScores({});
    EXPECT_TRUE(fs::exists(ScoreStore::ScoreFilePath()));
    EXPECT_TRUE(log.empty());
}
