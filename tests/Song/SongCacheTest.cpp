/*
 * Runs the song cache through damaged bytes, a changed disk and odd settings, and checks what
 * reaches the library. Most tests build songs on disk and run a full scan, which fills
 * SongLibrary::Songs and writes the cache file. They then alter the file or the disk, call
 * StartAgain and let a new scanner read the cache. The library, SongEnvironment and the settings
 * are shared between these steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Song/SongCache.h"
#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/InvariantText.h"
#include "engine/Paths.h"
#include "tests/Song/SongScannerTestSupport.h"

using namespace zanvel;
using scantest::ChartText;
using scantest::IniText;
using scantest::ReadText;
using scantest::WriteText;
namespace fs = std::filesystem;

namespace {

// The span is a view without a copy, so the string must outlive it and must not be resized while
// it is in use.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

void PutInt32(std::string& bytes, std::size_t at, std::int32_t value) {
    // Low byte first and in place: 9999 (0x270F) becomes 0F 27 00 00. The string does not grow, so
    // at + 3 must lie inside it.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Where the song count lies, and the first record's Name index.
std::size_t SongCountOffset(const std::string& bytes) {
    StrikeCore::BinaryReader reader(AsBytes(bytes));
    // The version takes bytes 0 to 3 and 16 more bytes follow, so the tables start at byte 20, the
    // byte that the kind-byte case below overwrites.
    reader.Skip(4 + 16);
    // Called for how far it moves the reader: the tables vary in length, so the count has no fixed
    // offset.
    SongLibrary::ReadMetadataTables(reader);
    return reader.Position();
}
std::size_t FirstNameIndexOffset(const std::string& bytes) {
    StrikeCore::BinaryReader reader(AsBytes(bytes));
    // Past the 4-byte count, the steps follow the first record field by field: string, 16 bytes,
    // string, one byte. A change to the record layout must be made here too, or the damage lands
    // on another field.
    reader.Skip(SongCountOffset(bytes) + 4);
    reader.ReadString();
    reader.Skip(16);
    reader.ReadString();
    reader.Skip(1);
    return reader.Position();
}

class SongCacheTest : public scantest::ScanTest {
protected:
    fs::path Folder(const std::string& name) {
        return Song(name, {{"song.ini", IniText(name, 1000)}, {"notes.chart", ChartText(name)}});
    }
    // Compares the path text exactly and returns null when the library has no such song.
    static std::shared_ptr<SongEntry> Find(const fs::path& folder) {
        for (const auto& song : SongLibrary::Songs)
            if (song->folderPath == folder.string()) return song;
        return nullptr;
    }
};

}  // namespace

// A damaged file is refused as a whole: no record of it reaches the library, and the failure is kept.
TEST_F(SongCacheTest, DamagedFilesAreRefusedAsAWhole) {
    Folder("one");
    Folder("two");
    Scanner().RunFullScan();
    ASSERT_EQ(SongLibrary::Songs.size(), 2u);
    // Taken once, so that each case damages its own copy of an intact file and failures do not add
    // up.
    const std::string good = ReadText(settings.cacheFile);

    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;  // null: any
    };
    // Each case breaks a different check. For instance, the count is raised to 3 while the scan
    // above stored two songs, and index 9999 is far beyond tables built from those two.
    const std::vector<Case> cases{
        {"the version of the day before", [](std::string& b) { PutInt32(b, 0, SongCache::Version - 1); },
         "Cache version is wrong!"},
        {"ends inside the last record", [](std::string& b) { b.resize(b.size() - 5); }, nullptr},
        {"a kind byte without a table", [](std::string& b) { b[20] = 9; }, nullptr},
        {"more songs than records", [](std::string& b) { PutInt32(b, SongCountOffset(b), 3); }, nullptr},
        {"an index outside its table", [](std::string& b) { PutInt32(b, FirstNameIndexOffset(b), 9999); },
         nullptr},
        {"an empty file", [](std::string& b) { b.clear(); }, nullptr},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        WriteText(settings.cacheFile, bytes);
        StartAgain();
        auto scanner = Scanner();
        scanner.RunCacheOnlyScan();
        EXPECT_TRUE(SongLibrary::Songs.empty()) << c.what;
        // An assertion, because std::rethrow_exception must not be given a null pointer.
        ASSERT_NE(scanner.CacheReadFailure(), nullptr) << c.what;
        if (c.message) {
            try {
                std::rethrow_exception(scanner.CacheReadFailure());
            } catch (const std::exception& failure) {
                EXPECT_STREQ(failure.what(), c.message);
            }
        }
    }
    // A missing file is no failure.
    fs::remove(settings.cacheFile);
    auto scanner = Scanner();
    scanner.RunCacheOnlyScan();
    EXPECT_EQ(scanner.CacheReadFailure(), nullptr);
}

// A full scan compares each cached song with the disk.
TEST_F(SongCacheTest, FullScanReadFollowsTheDisk) {
    const fs::path touched = Folder("touched");
    const fs::path video = Folder("video");
    const fs::path deleted = Folder("deleted");
    const fs::path unchanged = Folder("unchanged");
    // Lies beside the songs folder. It is scanned while Other is a song folder and falls out of
    // the configured folders once that setting is narrowed below.
    const fs::path outside = root.path() / "Other" / "outside";
    WriteText(outside / "song.ini", IniText("Outside", 1000));
    WriteText(outside / "notes.chart", ChartText("Outside"));
    SongEnvironment::Current().songFolders = {songs.string(), (root.path() / "Other").string()};
    Scanner().RunFullScan();
    ASSERT_EQ(SongLibrary::Songs.size(), 5u);

    // Moving the time by five seconds, with the content unchanged, shows a difference even where
    // file times are coarse, and shows that the time alone triggers the update.
    fs::last_write_time(touched / "song.ini",
                        fs::last_write_time(touched / "song.ini") + std::chrono::seconds(5));
    WriteText(video / "video.webm", "video");
    fs::remove(deleted / "song.ini");
    SongEnvironment::Current().songFolders = {songs.string()};

    // The song.ini went after the scan: it is left out of the file and the count matches.
    const auto bytes = SongCache::Build({}, SongLibrary::Songs);
    int records = 0;
    StrikeCore::SongHash checksum;
    // The comma expression counts the record and returns true. Five songs less the deleted one
    // give 4; the outside song is still counted, since Build does not go by the song folders.
    SongCache::Read(bytes, false, checksum, [&](SongCacheRecord) { return ++records, true; });
    EXPECT_EQ(records, 4);

    StartAgain();
    auto scanner = Scanner();
    scanner.ReadCache(true);
    // The file on disk is still the one from the full scan, as the bytes built above were not
    // written. Of its five songs, deleted has no song.ini and outside has no configured folder,
    // which leaves three.
    EXPECT_EQ(Folders(), (std::set{touched.string(), video.string(), unchanged.string()}));
    const auto names = [](const std::vector<std::shared_ptr<SongEntry>>& list) {
        std::set<std::string> folders;
        for (const auto& song : list) folders.insert(fs::path(song->folderPath).filename().string());
        return folders;
    };
    // A new video changes the metadata but not the chart, so that song is in the first list only.
    // Songs due for an update stay in the library meanwhile.
    EXPECT_EQ(names(scanner.MetadataUpdates()), (std::set<std::string>{"touched", "video"}));
    EXPECT_EQ(names(scanner.ChartUpdates()), (std::set<std::string>{"touched"}));
    EXPECT_TRUE(Find(video)->videoBackground);
}

// A package deleted since the last scan costs its own record only: the other songs, with their
// dates added, still come from the cache, at start-up and in the next full scan.
TEST_F(SongCacheTest, AMissingPackageDropsOnlyItsOwnRecord) {
    const fs::path one = Folder("one");
    const fs::path two = Folder("two");
    const fs::path kept = songs / "kept.sng";
    const fs::path gone = songs / "gone.sng";
    scantest::WritePackage(kept, "Kept");
    scantest::WritePackage(gone, "Gone");
    Scanner().RunFullScan();
    ASSERT_EQ(SongLibrary::Songs.size(), 4u);
    // 30 years of 365 days after the clock's epoch, a date that a song added now would not get.
    // Finding it again shows that the record came from the cache.
    const auto longAgo = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 30));
    for (const auto& song : SongLibrary::Songs) song->dateAdded = longAgo;
    // Built again because the dates changed after the scan wrote its file. The package is removed
    // only afterwards, so that its record is in the file.
    const auto bytes = SongCache::Build({}, SongLibrary::Songs);
    WriteText(settings.cacheFile, std::string(bytes.begin(), bytes.end()));
    fs::remove(gone);

    // The full scan goes second because it writes the cache file, and the start-up pass has to
    // read the one made by hand.
    for (const bool fullScan : {false, true}) {
        SCOPED_TRACE(fullScan ? "full scan" : "start-up");
        StartAgain();
        auto scanner = Scanner();
        fullScan ? scanner.RunFullScan() : scanner.RunCacheOnlyScan();
        EXPECT_EQ(scanner.CacheReadFailure(), nullptr);
        EXPECT_EQ(Folders(), (std::set{one.string(), two.string(), kept.string()}));
        for (const auto& song : SongLibrary::Songs) EXPECT_EQ(song->dateAdded, longAgo) << song->folderPath;
    }
}

// The setting cache_file names a file in the persistent folder; anything but a plain file name
// keeps the cache where it belongs.
TEST_F(SongCacheTest, CacheFileSettingNamesAFileInThePersistentFolder) {
    const fs::path folder = engine::Paths::PersistentFolder();
    EXPECT_EQ(SongScanSettings::CacheFilePath("library.bin"), folder / "library.bin");
    EXPECT_EQ(SongScanSettings::CacheFilePath("with space.bin"), folder / "with space.bin");
    // Joining would not contain these: an absolute path replaces the folder in operator/, ".."
    // climbs out of it, and "." or an empty text names no file.
    for (const char* value : {"", ".", "..", "../outside.bin", "/tmp/songcache.bin", "sub/cache.bin", "cache/"})
        EXPECT_EQ(SongScanSettings::CacheFilePath(value), folder / "songcache.bin") << value;
}

// Paths are lower-cased on a file system that ignores case; lower-case paths stay as they are.
TEST_F(SongCacheTest, CaseFlagLowerCasesPaths) {
    Song("Mixed Case", {{"song.ini", IniText("Mixed", 1000)}, {"notes.chart", ChartText("Mixed")}});
    Scanner().RunFullScan();
    const std::string bytes = ReadText(settings.cacheFile);
    StrikeCore::SongHash checksum;
    std::vector<std::string> paths;
    // The same bytes are read twice with one song in them, so paths[0] is the lower-cased reading
    // and paths[1] the plain one.
    for (bool lower : {true, false})
        SongCache::Read(AsBytes(bytes), lower, checksum, [&](SongCacheRecord record) {
            paths.push_back(record.song->folderPath);
            return true;
        });
    ASSERT_EQ(paths.size(), 2u);
    // The whole path is lowered, the folders above the song included.
    EXPECT_EQ(paths[0], StrikeCore::InvariantText::ToLower((songs / "Mixed Case").string()));
    EXPECT_EQ(paths[1], (songs / "Mixed Case").string());
}
