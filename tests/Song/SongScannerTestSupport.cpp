/*
 * Builds small song folders, charts and packages on disk for the scan tests and resets the
 * process-wide song library around them. SetUp points the scan settings and the environment into
 * one temporary root, tests fill it through Song, WriteText and WritePackage, and TearDown resets
 * the shared state for the next test.
 */
#include "tests/Song/SongScannerTestSupport.h"

#include <fstream>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "StrikeCore/TextFile.h"
#include "tools/SongPackageWriter.h"

namespace scantest {

namespace fs = std::filesystem;

std::string ChartText(const std::string& name) {
    // Tests splice an end event in after the literal "[Events]\n{\n", 11 characters, so that
    // section must keep this layout. The last note starts at tick 384, which puts an end event at
    // tick 96 too early.
    return "[Song]\n{\n  Name = \"" + name +
           "\"\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = TS 4\n  0 = B 120000\n}\n[Events]\n{\n}\n"
           "[ExpertSingle]\n{\n  0 = N 0 0\n  192 = N 1 0\n  384 = N 2 96\n}\n";
}

std::string IniText(const std::string& name, int songLength) {
    std::string text = "[song]\nname = " + name + "\nartist = Generated\n";
    // A length of 0 leaves the key out, so the ini gives no length at all.
    if (songLength > 0) text += "song_length = " + std::to_string(songLength) + "\n";
    return text;
}

void WritePackage(const fs::path& path, const std::string& name) {
    zanvel::tools::SongPackageWriter package;
    package.metadata.chartName = "notes.chart";
    package.metadata.name = name;
    package.metadata.songLength = 30000;
    const std::string chart = ChartText(name);
    package.chart.assign(chart.begin(), chart.end());
    package.metadata.checksum.ComputeHash(package.chart);
    fs::create_directories(path.parent_path());
    package.Write(path);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps newlines as given, so checksums computed from the string match the file.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadText(const fs::path& path) {
    return StrikeCore::TextFile::ReadAllBytes(path);
}

void ScanTest::SetUp() {
    songs = root.path() / "Songs";
    fs::create_directories(songs);
    settings = zanvel::SongScanSettings::Defaults();
    // The cache and the report lie beside Songs, not inside it, so the walk does not meet them.
    settings.cacheFile = root.path() / "persistent" / "songcache.bin";
    settings.badSongsFile = root.path() / "data" / "badsongs.txt";
    settings.builtInSongsFolder = root.path() / "builtin";
    fs::create_directories(settings.cacheFile.parent_path());
    fs::create_directories(settings.badSongsFile.parent_path());
    zanvel::SongEnvironment::Current().songFolders = {songs.string()};
    zanvel::SongLibrary::Clear();
}

void ScanTest::TearDown() {
    zanvel::SongLibrary::Clear();
    zanvel::SongLibraryContext::Reset();
    zanvel::SongEnvironment::Reset();
}

fs::path ScanTest::Song(const std::string& relative,
                        const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path folder = songs / relative;
    fs::create_directories(folder);
    for (const auto& [name, text] : files) WriteText(folder / name, text);
    return folder;
}

std::vector<std::shared_ptr<zanvel::SongEntry>> ScanTest::StartAgain() {
    // The returned pointers keep the old entries alive for comparison. A moved-from vector has no
    // guaranteed content, hence the explicit clear.
    auto songs = std::move(zanvel::SongLibrary::Songs);
    zanvel::SongLibrary::Songs.clear();
    zanvel::SongLibrary::ClearRunningSetlist();
    return songs;
}

std::set<std::string> ScanTest::Folders(const std::vector<std::shared_ptr<zanvel::SongEntry>>& songs) {
    std::set<std::string> folders;
    for (const auto& song : songs) folders.insert(song->folderPath);
    return folders;
}

std::set<std::string> ScanTest::Folders() { return Folders(zanvel::SongLibrary::Songs); }

}  // namespace scantest
