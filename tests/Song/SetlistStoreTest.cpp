/*
 * Tests saving, loading, renaming, listing and deleting set lists as files in a Setlists folder.
 * The fixture puts three songs in the shared SongLibrary and points its data folder at a temporary
 * one. Save writes the running set list held in SongLibrary, and Load replaces it, finding songs
 * by checksum. A test therefore queues songs, saves, perhaps changes the library or the files,
 * loads, and compares what is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/TextFile.h"
#include "tests/Song/SongLibraryTestFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
using testsongs::Add;
using testsongs::SongSpec;
namespace fs = std::filesystem;

class SetlistStoreTest : public SongLibraryTestFixture {
protected:
    void SetUp() override {
        SongLibraryTestFixture::SetUp();
        SongLibraryContext::Current().dataFolder = [this] { return data.path(); };
        for (std::uint8_t i = 1; i <= 3; ++i) {
            SongSpec spec;
            // Names count from 1 but Songs from 0, so Queue(2, 150) shows up in Running as "song
            // 3@150".
            spec.name = "song " + std::to_string(i);
            spec.hashByte = i;
            Add(spec);
        }
    }

    // Songs, speeds and notes are parallel lists matched by position, so each call must add to all
    // three. The song is an unchecked index into Songs.
    static void Queue(int song, int speed) {
        SongLibrary::SetlistSongs.push_back(SongLibrary::Songs[static_cast<std::size_t>(song)]);
        SongLibrary::SetlistSpeeds.push_back(speed);
        SongLibrary::SetlistNotes.emplace_back();
    }
    // Joins name and speed so that one comparison covers songs, order and speeds. Notes are left
    // out and need a check of their own.
    static std::vector<std::string> Running() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < SongLibrary::SetlistSongs.size(); ++i)
            names.push_back(SongLibrary::SetlistSongs[i]->Name()->text + "@" + std::to_string(SongLibrary::SetlistSpeeds[i]));
        return names;
    }
    fs::path File(const std::string& name) const { return data.path() / "Setlists" / (name + ".setlist"); }
    std::vector<std::string> Names() const {
        auto names = *SetlistStore::ListNames();
        // Sorted so that the tests do not depend on the order in which a folder is listed.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir data{"setlists"};
};

TEST_F(SetlistStoreTest, SavedSongsAndSpeedsLoadBack) {
    Queue(2, 150);
    Queue(0, 100);
    Queue(2, 50);
    ASSERT_TRUE(SetlistStore::Save("Friday"));
    // The layout other copies of the game read: version, count, then hex checksum and speed.
    StrikeCore::BinaryWriter expected;
    expected.WriteInt32(20180202);
    expected.WriteInt32(3);
    // Song index 2 appears twice at different speeds: entries are neither merged nor reordered.
    for (const auto& [song, speed] : {std::pair{2, 150}, {0, 100}, {2, 50}}) {
        expected.WriteString(SongLibrary::Songs[static_cast<std::size_t>(song)]->checksumString());
        expected.WriteInt16(static_cast<std::int16_t>(speed));
    }
    const std::string bytes = StrikeCore::TextFile::ReadAllBytes(File("Friday"));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected.Data());

    // Empties the running list, so that what Running shows next can only have come from the file.
    SongLibrary::ClearRunningSetlist();
    ASSERT_TRUE(SetlistStore::Load("Friday"));
    EXPECT_EQ(Running(), (std::vector<std::string>{"song 3@150", "song 1@100", "song 3@50"}));
    EXPECT_EQ(SongLibrary::SetlistNotes.size(), 3u);
    EXPECT_EQ(SetlistStore::currentName, "Friday");
    EXPECT_TRUE(SetlistStore::Exists("Friday"));
    EXPECT_FALSE(SetlistStore::Exists("friday"));
}

TEST_F(SetlistStoreTest, SongsMissingFromTheLibraryAreDroppedAndDuplicatesResolveToTheFirst) {
    Queue(1, 100);
    Queue(0, 120);
    ASSERT_TRUE(SetlistStore::Save("gone"));
    // Song 2 leaves the library; a copy of song 1 (same checksum) joins after it.
    auto twin = testsongs::MakeSong([] { SongSpec s; s.name = "twin"; s.hashByte = 1; return s; }());
    SongLibrary::Songs.erase(SongLibrary::Songs.begin() + 1);
    SongLibrary::Songs.push_back(twin);
    ASSERT_TRUE(SetlistStore::Load("gone"));
    // The speed 120 stays with song 1, although the dropped entry stood before it in the file. Of
    // the two songs with that checksum, the one earlier in the library is taken.
    EXPECT_EQ(Running(), (std::vector<std::string>{"song 1@120"}));

    SongLibrary::Songs.erase(SongLibrary::Songs.begin());
    SongLibrary::Songs.pop_back();
    // Only song 3 is left, so nothing in the file can be found. The failed load also clears the
    // song that the previous load left running.
    EXPECT_FALSE(SetlistStore::Load("gone"));
    EXPECT_TRUE(Running().empty());
}

TEST_F(SetlistStoreTest, AnEmptySetlistSavesButLoadsAsNoSongs) {
    ASSERT_TRUE(SetlistStore::Save("empty"));
    // Just the version and a count of 0. Load reports false because it ends up with no song, not
    // because the file is damaged.
    EXPECT_EQ(fs::file_size(File("empty")), 8u);
    EXPECT_FALSE(SetlistStore::Load("empty"));
    EXPECT_TRUE(Running().empty());
    EXPECT_FALSE(SetlistStore::Save(""));
    EXPECT_FALSE(SetlistStore::Load("never saved"));
}

// Renaming twice before saving keeps every old file until the set list exists under its newest
// name; the save then removes them.
TEST_F(SetlistStoreTest, RenamesRemoveOldFilesOnlyAfterTheNextSave) {
    Queue(0, 100);
    ASSERT_TRUE(SetlistStore::Save("A"));
    // Assigned directly, so this counts as the starting name and not as a rename.
    SetlistStore::currentName = "A";
    SetlistStore::SetCurrent("B");
    SetlistStore::SetCurrent("C");
    // B and C exist only as names so far. Deleting A at the rename would leave no file at all if
    // the save never came.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    ASSERT_TRUE(SetlistStore::Save("C"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C"}));

    // Renaming back to a name that is waiting to go keeps its file.
    SetlistStore::SetCurrent("D");
    SetlistStore::SetCurrent("C");
    // C was marked for removal when the name became D. If it stayed marked, this save would delete
    // the file it had just written.
    ASSERT_TRUE(SetlistStore::Save("C"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C"}));
}

TEST_F(SetlistStoreTest, ListingDeletingAndOtherExtensions) {
    Queue(0, 100);
    for (const char* name : {"one", "two.part", "three"}) ASSERT_TRUE(SetlistStore::Save(name));
    std::ofstream(data.path() / "Setlists" / "notes.txt") << "x";
    // Only .setlist files are listed, and only that ending is cut off, so "two.part" keeps its
    // dot.
    EXPECT_EQ(Names(), (std::vector<std::string>{"one", "three", "two.part"}));
    EXPECT_TRUE(SetlistStore::Exists("two.part"));
    // Exists goes by the name under other extensions too: notes.txt makes "notes" count as
    // present, though it is not in the list.
    EXPECT_TRUE(SetlistStore::Exists("notes"));
    EXPECT_TRUE(SetlistStore::Delete("three"));
    // Deleting a set list that is already gone counts as success.
    EXPECT_TRUE(SetlistStore::Delete("three"));
    EXPECT_FALSE(SetlistStore::Exists("three"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two.part"}));
}

// Names that would reach outside the Setlists folder are refused and touch no file.
TEST_F(SetlistStoreTest, HostileNamesAreRefused) {
    Queue(0, 100);
    ASSERT_TRUE(SetlistStore::Save("victim"));
    // An absolute path, which replaces the folder when std::filesystem joins the two.
    const std::string outside = (data.path() / "outside").string();
    // The explicit length of 9 keeps the zero byte and what follows. Without it the string would
    // end at "evil" and be an ordinary name.
    for (const std::string& name : {std::string("../victim"), std::string(".."), std::string("."), std::string("a/b"),
                                   outside, std::string("evil\0name", 9), std::string("a\\b"), std::string("line\nbreak"),
                                   std::string("bell\x07"), std::string("del\x7F")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SetlistStore::NameProblem(name).empty());
        EXPECT_FALSE(SetlistStore::Save(name));
        EXPECT_FALSE(SetlistStore::Load(name));
        EXPECT_FALSE(SetlistStore::Delete(name));
        EXPECT_FALSE(SetlistStore::Exists(name));
    }
    // Two dots inside a longer name do not lead to a parent folder, so the name is accepted.
    EXPECT_EQ(SetlistStore::NameProblem("a..b"), "");
    EXPECT_TRUE(fs::exists(File("victim")));
    EXPECT_FALSE(fs::exists(data.path() / "outside.setlist"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"victim"}));
}

// A file of another version (a newer game's, or damaged) is reported and kept.
TEST_F(SetlistStoreTest, AFileOfAnotherVersionIsKept) {
    fs::create_directories(data.path() / "Setlists");
    StrikeCore::BinaryWriter other;
    other.WriteInt32(20250101);
    other.WriteInt32(1);
    // The entry is well formed and its song is in the library, which leaves the version as the
    // only reason for the load to fail.
    other.WriteString(SongLibrary::Songs[0]->checksumString());
    other.WriteInt16(100);
    StrikeCore::AtomicFile::WriteAllBytes(File("newer"), other.Data());
    EXPECT_FALSE(SetlistStore::Load("newer"));
    EXPECT_TRUE(Running().empty());
    ASSERT_TRUE(fs::exists(File("newer")));
    EXPECT_EQ(fs::file_size(File("newer")), other.Data().size());
}

TEST_F(SetlistStoreTest, TruncatedAndForgedFilesFailWithoutHarm) {
    fs::create_directories(data.path() / "Setlists");
    StrikeCore::BinaryWriter forged;
    forged.WriteInt32(20180202);
    // Claims two billion entries where one follows. The load must fail even though that first
    // entry is valid, and not keep its song as a partial result.
    forged.WriteInt32(2000000000);
    forged.WriteString(SongLibrary::Songs[0]->checksumString());
    forged.WriteInt16(100);
    StrikeCore::AtomicFile::WriteAllBytes(File("forged"), forged.Data());
    EXPECT_FALSE(SetlistStore::Load("forged"));
    // Two bytes, fewer than the four of the version.
    StrikeCore::AtomicFile::WriteAllBytes(File("short"), std::vector<std::uint8_t>{0x02, 0x09});
    EXPECT_FALSE(SetlistStore::Load("short"));
}
