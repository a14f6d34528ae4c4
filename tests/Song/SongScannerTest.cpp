#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongFilePrefetcher.h"
#include "Song/SongLibrary.h"
#include "Song/SongScanner.h"
#include "StrikeCore/INIParser.h"
#include "charts/ChartLog.h"
#include "engine/Paths.h"
#include "tests/Song/SongPackageTestSupport.h"
#include "tests/Song/SongScannerTestSupport.h"
#include "tests/platform/midifile/MidiFileBuilder.h"
#include "tests/shell/EngineLogRecorder.h"

using namespace zanvel;
using scantest::ChartText;
using scantest::IniText;
using scantest::ReadText;
using scantest::WriteText;
namespace fs = std::filesystem;

namespace {

class SongScannerTest : public scantest::ScanTest {
protected:
    // The real song folders as they come, then generated songs, packages and broken folders.
    void BuildLibrary() {
        fs::copy(testsupport::TestDataDir() / "real-songs", songs / "real", fs::copy_options::recursive);
        for (const char* leaf :
             {"claualarcon94-herald-of-darkness", "hueyrec-drumchart", "maclaudio-scorpion-hill",
              "donnaken15-charts/anode-oid-std", "donnaken15-charts/thps2-skate-street"})
            good.insert((songs / "real" / leaf).string());

        original =
            Song("gen/with-ini", {{"song.ini", IniText("With Ini", 61000)}, {"notes.chart", ChartText("A")}});
        duplicate =
            Song("gen/same-chart", {{"song.ini", IniText("Copy", 61000)}, {"notes.chart", ChartText("A")}});
        chartOnly = Song("gen/chart-only", {{"notes.chart", ChartText("Chart Only")}});
        songtest::WriteTone(chartOnly / "song.wav", songtest::AudioFormat::Wav, 8000, 0.5, 440);
        good.insert(chartOnly.string());
        // A link back up to the Songs folder: the walk must end and still find the song beside it.
        const fs::path looped =
            Song("loop/song", {{"song.ini", IniText("Looped", 1000)}, {"notes.chart", ChartText("L")}});
        fs::create_directory_symlink(songs, looped / "back");
        good.insert(looped.string());

        scantest::WritePackage(songs / "packs" / "good.sng", "Packed");
        good.insert((songs / "packs" / "good.sng").string());
        WriteText(songs / "packs" / "other.sng", "SNGPKG" + std::string(200, '\x01'));
        WriteText(songs / "packs" / "damaged.sng", std::string(10, '\x01'));

        noChart = Song("bad/no-chart", {{"song.ini", IniText("No Chart", 1000)}});
        noAudio =
            Song("bad/no-audio", {{"song.ini", IniText("No Audio", 0)}, {"notes.chart", ChartText("N")}});
        corrupt =
            Song("bad/corrupt", {{"song.ini", IniText("Corrupt", 1000)}, {"notes.mid", "MThd\x01garbage"}});
        noName =
            Song("bad/no-name", {{"song.ini", "[song]\nartist = Nobody\n"}, {"notes.chart", ChartText("X")}});
    }

    // The good songs and whichever of the two folders with the same chart the scan met first,
    // which the walk's listing order decides.
    std::set<std::string> Expected(const std::set<std::string>& found) {
        EXPECT_NE(found.contains(original.string()), found.contains(duplicate.string()));
        if (!found.contains(original.string())) std::swap(original, duplicate);
        std::set<std::string> expected = good;
        expected.insert(original.string());
        return expected;
    }

    std::set<std::string> good;
    fs::path original, duplicate, chartOnly, noChart, noAudio, corrupt, noName;
};

}  // namespace

TEST_F(SongScannerTest, FullScanFindsEveryGoodSongAndReportsEveryBadOne) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    BuildLibrary();
    auto scanner = Scanner();
    scanner.RunFullScan();

    const std::set<std::string> found = Folders();
    EXPECT_EQ(found, Expected(found));
    EXPECT_EQ(scanner.Stage(), ScanStage::WritingBadSongs);
    EXPECT_FALSE(SongFilePrefetcher::runFlag);
    EXPECT_EQ(SongFilePrefetcher::CachedCount(), 0u);

    EXPECT_EQ(scanner.Report(ScanReport::NoChart), std::vector{noChart.string()});
    EXPECT_EQ(scanner.Report(ScanReport::NoAudio), std::vector{noAudio.string()});
    EXPECT_EQ(scanner.Report(ScanReport::CorruptChart), std::vector{corrupt.string()});
    EXPECT_EQ(scanner.Report(ScanReport::NoMetadata), std::vector{noName.string()});
    EXPECT_EQ(scanner.Report(ScanReport::Duplicates),
              std::vector{original.string() + " (" + duplicate.string() + ")"});
    // A package of the other layout is a bad song of its own section, not a scan error.
    EXPECT_EQ(scanner.Report(ScanReport::UnsupportedPackage), std::vector{(songs / "packs" / "other.sng").string()});
    EXPECT_EQ(scanner.ProblemFolderCount(), 6);
    // A damaged package of our own layout is a scan error, listed in errors.txt.
    ASSERT_EQ(scanner.Errors().size(), 1u);
    EXPECT_NE(scanner.Errors()[0].Describe().find("Encountered exception while attempting to load " +
                                                  (songs / "packs" / "damaged.sng").string()),
              std::string::npos);
    EXPECT_EQ(scanner.ErrorCount(), 1);
    const std::string errors = ReadText(SongScanner::ErrorsFile(settings));
    EXPECT_NE(errors.find("damaged.sng"), std::string::npos);
    EXPECT_EQ(errors.find("other.sng"), std::string::npos);

    const std::string badSongs = ReadText(settings.badSongsFile);
    for (const fs::path& folder : {noChart, noAudio, corrupt, noName, duplicate})
        EXPECT_NE(badSongs.find(folder.string()), std::string::npos) << folder;
    EXPECT_NE(badSongs.find("ERROR: These files are song packages of another format, which this game cannot read!\n" +
                            (songs / "packs" / "other.sng").string() + "\n\n"),
              std::string::npos);
    EXPECT_LT(badSongs.find("ERROR: These folders either have no valid metadata file"),
              badSongs.find("ERROR: These folders have no notes.mid or notes.chart files!"));
    EXPECT_NE(badSongs.find("ERROR: These folders have no notes.mid or notes.chart files!\n" +
                            noChart.string() + "\n\n"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(settings.cacheFile));

    // The chart-only folder got a song.ini from its header, with the length its audio measured.
    StrikeCore::INIParser ini;
    ini.Open(chartOnly / "song.ini");
    EXPECT_EQ(ini.ReadValue("song", "name", ""), "Chart Only");
    EXPECT_EQ(ini.ReadValue("song", "song_length", 0), 500);
    EXPECT_EQ(ReadText(chartOnly / "song.ini").find("Unknown"), std::string::npos) << "no stand-in texts";

    for (const auto& song : SongLibrary::Songs) {
        EXPECT_NE(song->charts.mask, 0) << song->folderPath;
        EXPECT_NE(song->Name(), nullptr) << song->folderPath;
    }
}

// The folder scan reads and parses folders on worker threads, yet what it leaves does not depend on
// how many: one thread and eight give the same cache file bytes, song order, reports, errors.txt
// and chart reader log lines, in the same order.
TEST_F(SongScannerTest, WorkerThreadsLeaveTheSameOutcomeAsOne) {
    // Each chart has a section of an unknown name, which its reader logs.
    const auto loggedChart = [](int i) {
        return ChartText("Song " + std::to_string(i)) + "[Odd" + std::to_string(i) + "]\n{\n}\n";
    };
    for (int i = 0; i < 30; ++i)
        Song("artist" + std::to_string(i % 4) + "/" + std::to_string(i),
             {{"song.ini", IniText("Song " + std::to_string(i), 1000)}, {"notes.chart", loggedChart(i)}});
    Song("artist1/copy", {{"song.ini", IniText("Copy", 1000)}, {"notes.chart", loggedChart(3)}});
    Song("bad/no-chart", {{"song.ini", IniText("No Chart", 1000)}});
    Song("bad/no-audio", {{"song.ini", IniText("No Audio", 0)}, {"notes.chart", ChartText("N")}});
    Song("bad/corrupt", {{"song.ini", IniText("Corrupt", 1000)}, {"notes.mid", "MThd\x01garbage"}});
    Song("bad/no-name", {{"song.ini", "[song]\nartist = Nobody\n"}, {"notes.chart", ChartText("X")}});
    scantest::WritePackage(songs / "packs" / "good.sng", "Packed");
    WriteText(songs / "packs" / "other.sng", "SNGPKG" + std::string(200, '\x01'));
    WriteText(songs / "packs" / "damaged.sng", std::string(10, '\x01'));

    struct Outcome {
        std::string cache, badSongs, errors;
        std::vector<std::string> songOrder, log;
        bool operator==(const Outcome&) const = default;
    };
    const auto scanWith = [&](unsigned workers) {
        StartAgain();
        fs::remove(settings.cacheFile);
        Outcome outcome;
        ChartLog::SetHandler([&outcome](ChartLogLevel, const std::string& line) { outcome.log.push_back(line); });
        settings.workerThreads = workers;
        auto scanner = Scanner();
        EXPECT_EQ(scanner.WorkerCount(), workers);
        scanner.RunFullScan();
        ChartLog::SetHandler({});
        outcome.cache = ReadText(settings.cacheFile);
        outcome.badSongs = ReadText(settings.badSongsFile);
        outcome.errors = ReadText(SongScanner::ErrorsFile(settings));
        for (const auto& song : SongLibrary::Songs) outcome.songOrder.push_back(song->folderPath);
        return outcome;
    };
    const Outcome one = scanWith(1);
    ASSERT_EQ(one.songOrder.size(), 31u);  // 30 songs and the good package
    EXPECT_GE(one.log.size(), 30u);
    EXPECT_NE(one.badSongs.find("(duplicate charts)"), std::string::npos);
    EXPECT_NE(one.errors.find("damaged.sng"), std::string::npos);
    const Outcome eight = scanWith(8);
    EXPECT_EQ(eight.songOrder, one.songOrder);
    EXPECT_EQ(eight.log, one.log);
    EXPECT_EQ(eight.badSongs, one.badSongs);
    EXPECT_EQ(eight.errors, one.errors);
    EXPECT_TRUE(eight.cache == one.cache) << "the cache files differ";
}

TEST_F(SongScannerTest, SecondStartLoadsTheSameLibraryFromTheCache) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    BuildLibrary();
    Scanner().RunFullScan();
    const auto scannedSongs = StartAgain();

    auto cacheOnly = Scanner();
    cacheOnly.RunCacheOnlyScan();
    EXPECT_EQ(cacheOnly.CacheReadFailure(), nullptr);
    const auto& again = SongLibrary::Songs;
    ASSERT_EQ(again.size(), scannedSongs.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        const SongEntry& cached = *again[i];
        const SongEntry& scanned = *scannedSongs[i];
        EXPECT_EQ(cached.folderPath, scanned.folderPath);
        EXPECT_EQ(cached.checksum, scanned.checksum);
        EXPECT_EQ(cached.charts.mask, scanned.charts.mask);
        EXPECT_EQ(cached.songLength, scanned.songLength);
        EXPECT_EQ(cached.dateAdded, scanned.dateAdded);
        EXPECT_EQ(cached.isEnc, scanned.isEnc);
        for (int kind = 0; kind < MetadataKindCount; ++kind)
            EXPECT_EQ(cached.metadata[kind]->text, scanned.metadata[kind]->text) << cached.folderPath;
    }
    // A full scan over an unchanged library keeps every cached song and rescans nothing.
    StartAgain();
    auto rescan = Scanner();
    rescan.RunFullScan();
    EXPECT_EQ(Folders(), Folders(scannedSongs));
    EXPECT_TRUE(rescan.ChartUpdates().empty() ||
                std::all_of(rescan.ChartUpdates().begin(), rescan.ChartUpdates().end(),
                            [](const auto& song) { return song->isEnc; }));
}

TEST_F(SongScannerTest, DamagedCacheIsDiscardedAndTheFullScanRebuildsIt) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    BuildLibrary();
    Scanner().RunFullScan();
    const auto scannedSongs = StartAgain();
    std::string bytes = ReadText(settings.cacheFile);
    WriteText(settings.cacheFile, bytes.substr(0, bytes.size() - 7));

    auto cacheOnly = Scanner();
    cacheOnly.RunCacheOnlyScan();
    EXPECT_NE(cacheOnly.CacheReadFailure(), nullptr);
    EXPECT_TRUE(SongLibrary::Songs.empty());

    auto full = Scanner();
    full.RunFullScan();
    EXPECT_EQ(Folders(), Folders(scannedSongs));
    EXPECT_EQ(ReadText(settings.cacheFile).size(), bytes.size());
}

TEST_F(SongScannerTest, RescanInTheSameRunSeesChangedFiles) {
    const fs::path folder =
        Song("one", {{"song.ini", IniText("Before", 1000)}, {"notes.chart", ChartText("One")}});
    Scanner().RunFullScan();
    ASSERT_EQ(SongLibrary::Songs.size(), 1u);
    EXPECT_EQ(SongLibrary::Songs[0]->Name()->text, "Before");

    WriteText(folder / "song.ini", IniText("After", 1000));
    fs::last_write_time(folder / "song.ini",
                        fs::last_write_time(folder / "song.ini") + std::chrono::seconds(5));
    WriteText(folder / "notes.chart", ChartText("Changed"));
    fs::last_write_time(folder / "notes.chart",
                        fs::last_write_time(folder / "notes.chart") + std::chrono::seconds(5));
    StartAgain();
    auto rescan = Scanner();
    rescan.RunFullScan();
    ASSERT_EQ(SongLibrary::Songs.size(), 1u);
    EXPECT_EQ(SongLibrary::Songs[0]->Name()->text, "After");
    StrikeCore::SongHash changed;
    const std::string chart = ChartText("Changed");
    changed.ComputeHash({reinterpret_cast<const std::uint8_t*>(chart.data()), chart.size()});
    EXPECT_EQ(SongLibrary::Songs[0]->checksum, changed);
}

// Only leaf folders are songs; eof_ and song_upgrades folders are neither walked nor make their
// parent a non-leaf; a folder the scan only warns about writes no badsongs.txt and removes an old one.
TEST_F(SongScannerTest, WalksLeafFoldersOnly) {
    const fs::path parent =
        Song("parent", {{"song.ini", IniText("Parent", 1000)}, {"notes.chart", ChartText("P")}});
    const fs::path child =
        Song("parent/child", {{"song.ini", IniText("Child", 1000)}, {"notes.chart", ChartText("C")}});
    const fs::path leaf =
        Song("leaf", {{"song.ini", IniText("Leaf", 1000)}, {"notes.chart", ChartText("Leaf")}});
    Song("leaf/eof_backup", {{"song.ini", IniText("Backup", 1000)}, {"notes.chart", ChartText("B")}});
    Song("leaf/song_upgrades", {{"song.ini", IniText("Upgrade", 1000)}, {"notes.chart", ChartText("U")}});
    WriteText(leaf / "video.mp4", "not really a video");
    WriteText(settings.badSongsFile, "old report");

    auto scanner = Scanner();
    scanner.RunFullScan();
    EXPECT_EQ(Folders(), (std::set{child.string(), leaf.string()}));
    EXPECT_EQ(scanner.Report(ScanReport::VideoBackground), std::vector{leaf.string()});
    EXPECT_FALSE(fs::exists(settings.badSongsFile));
    (void)parent;
}

TEST_F(SongScannerTest, DuplicatesAreKeptWhenAllowed) {
    Song("a", {{"song.ini", IniText("A", 1000)}, {"notes.chart", ChartText("Same")}});
    Song("b", {{"song.ini", IniText("B", 1000)}, {"notes.chart", ChartText("Same")}});
    settings.allowDuplicateSongs = true;
    auto scanner = Scanner();
    scanner.RunFullScan();
    EXPECT_EQ(SongLibrary::Songs.size(), 2u);
    EXPECT_TRUE(scanner.Report(ScanReport::Duplicates).empty());
}

// The scan's song options are scratch shared by every folder: a song.ini written back carries its
// own folder's end_events, and an end event before the last note turns them off.
TEST_F(SongScannerTest, WrittenSongIniKeepsItsOwnEndEvents) {
    const fs::path plain =
        Song("plain", {{"song.ini", IniText("Plain", 0)}, {"notes.chart", ChartText("Plain")}});
    songtest::WriteTone(plain / "guitar.wav", songtest::AudioFormat::Wav, 8000, 0.25, 440);
    std::string early = ChartText("Early");
    early.replace(early.find("[Events]\n{\n"), 11, "[Events]\n{\n  96 = E \"end\"\n");
    const fs::path cut = Song("cut", {{"song.ini", IniText("Cut", 1000)}, {"notes.chart", early}});
    SongEnvironment::Current().currentOptions->endEvents = false;  // as an earlier song left them

    auto scanner = Scanner();
    scanner.RunFullScan();
    EXPECT_EQ(scanner.Report(ScanReport::EarlyEndEvent), std::vector{cut.string()});
    const auto endEvents = [](const fs::path& folder) {
        StrikeCore::INIParser ini;
        ini.Open(folder / "song.ini");
        return ini.ReadValue("song", "end_events", std::string("absent"));
    };
    EXPECT_EQ(endEvents(plain), "1");
    EXPECT_EQ(endEvents(cut), "0");
    StrikeCore::INIParser ini;
    ini.Open(plain / "song.ini");
    EXPECT_EQ(ini.ReadValue("song", "song_length", 0), 250);
}

// A cached song whose changed chart has its song.ini written back keeps the texts of the file as
// they were: blank fields stay blank instead of gaining the library's stand-ins ("Unknown Artist").
TEST_F(SongScannerTest, WritingBackACachedSongKeepsTheFilesOwnTexts) {
    const fs::path folder = Song("sparse", {{"song.ini", "[song]\nname = Sparse\nfrets = Someone\nsong_length = 1000\n"},
                                            {"notes.chart", ChartText("Sparse")}});
    Scanner().RunFullScan();
    ASSERT_EQ(SongLibrary::Songs.size(), 1u);
    EXPECT_EQ(SongLibrary::Songs[0]->Artist()->text, "Unknown Artist");

    // The new chart ends before its last note, so the update writes end_events 0 into song.ini.
    std::string early = ChartText("Sparse");
    early.replace(early.find("[Events]\n{\n"), 11, "[Events]\n{\n  96 = E \"end\"\n");
    WriteText(folder / "notes.chart", early);
    fs::last_write_time(folder / "notes.chart", fs::last_write_time(folder / "notes.chart") + std::chrono::seconds(5));
    StartAgain();
    auto rescan = Scanner();
    rescan.RunFullScan();
    ASSERT_EQ(rescan.Report(ScanReport::EarlyEndEvent), std::vector{folder.string()});

    StrikeCore::INIParser ini;
    ini.Open(folder / "song.ini");
    EXPECT_EQ(ini.ReadValue("song", "end_events", std::string("absent")), "0");
    EXPECT_EQ(ini.ReadValue("song", "name", ""), "Sparse");
    EXPECT_EQ(ini.ReadValue("song", "charter", ""), "Someone");
    for (const char* key : {"artist", "album", "genre", "year"})
        EXPECT_EQ(ini.ReadValue("song", key, std::string("absent")), "") << key;
    EXPECT_EQ(ReadText(folder / "song.ini").find("Unknown"), std::string::npos);
}

// Lyrics of a notes.mid that are not UTF-8 are reported like those of a notes.chart.
TEST_F(SongScannerTest, MidiLyricsThatAreNotUtf8AreReported) {
    const auto midi = [](const std::string& lyric) {
        testmidi::MidiTrackBuilder tempo;
        tempo.Tempo(0, 500000);
        testmidi::MidiTrackBuilder guitar;
        guitar.Name("PART GUITAR").Note(0, 96, 10);
        testmidi::MidiTrackBuilder vocals;
        vocals.Name("PART VOCALS").Note(0, 105, 960).Lyric(0, lyric).Note(0, 60, 100);
        const auto bytes = testmidi::BuildMidiFile({tempo, guitar, vocals}, 480);
        return std::string(bytes.begin(), bytes.end());
    };
    const fs::path latin1 = Song("latin1", {{"song.ini", IniText("Latin", 1000)}, {"notes.mid", midi("caf\xE9")}});
    Song("utf8", {{"song.ini", IniText("Utf8", 1000)}, {"notes.mid", midi("caf\xC3\xA9")}});
    auto scanner = Scanner();
    scanner.RunFullScan();
    EXPECT_EQ(SongLibrary::Songs.size(), 2u);
    EXPECT_EQ(scanner.Report(ScanReport::InvalidUtf8Lyrics), std::vector{latin1.string()});
}

// On a full disk every file the scan writes fails, and each failure is logged with the file and the
// system's reason: the song.ini of a chart-only folder (made new) and of a folder whose song.ini lacks
// the song's length (written back), badsongs.txt and errors.txt.
TEST_F(SongScannerTest, FailedWritesAreLoggedWithTheFileAndTheReason) {
    const fs::path chartOnly = Song("chart-only", {{"notes.chart", ChartText("Chart Only")}});
    const fs::path noLength =
        Song("no-length", {{"song.ini", "[song]\nname = No Length\n"}, {"notes.chart", ChartText("No Length")}});
    for (const fs::path& folder : {chartOnly, noLength})
        songtest::WriteTone(folder / "song.wav", songtest::AudioFormat::Wav, 8000, 0.5, 440);
    Song("no-chart", {{"song.ini", IniText("No Chart", 1000)}});
    WriteText(songs / "damaged.sng", std::string(10, '\x01'));

    std::vector<std::string> errors;
    ChartLog::SetHandler([&](ChartLogLevel, const std::string& message) { errors.push_back(message); });
    EngineLogRecorder log;
    engine::SetAtomicWriteHook([](engine::AtomicWriteStep, const fs::path&) { return false; });
    auto scanner = Scanner();
    scanner.RunFullScan();
    engine::SetAtomicWriteHook({});
    ChartLog::SetHandler({});
    const auto logged = log.Errors();
    errors.insert(errors.end(), logged.begin(), logged.end());

    const std::string reason = std::strerror(ENOSPC);
    for (const fs::path& file :
         {chartOnly / "song.ini", noLength / "song.ini", settings.badSongsFile, SongScanner::ErrorsFile(settings)}) {
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& message) {
            return message.find(file.string()) != std::string::npos && message.find(reason) != std::string::npos;
        })) << "no error names " << file << " and \"" << reason << "\"";
    }
}

// A save of song.ini that was killed left its temporary file in the song folder; the scan that
// lists the folder removes it, and leaves the song's own files.
TEST_F(SongScannerTest, AScanRemovesWhatAKilledSaveLeftInASongFolder) {
    const fs::path folder = Song("song", {{"song.ini", IniText("Song", 1000)}, {"notes.chart", ChartText("S")}});
    const fs::path left = folder / ".song.ini.zanvel-save-Ab12Cd";
    WriteText(left, "[song]\nname = half");
    Scanner().RunFullScan();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(folder / "song.ini"));
    EXPECT_EQ(SongLibrary::Songs.size(), 1u);
}
