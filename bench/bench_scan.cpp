// Song scan and song cache speed over a generated library of 5,000 songs (a small chart and a
// song.ini each): a full scan against reading every file it scans, and a start-up cache load
// against reading the cache file. The full scan runs on ZANVEL_JOBS worker threads (else the
// machine's hardware threads), shown as its "workers" counter.
#include <benchmark/benchmark.h>

#include "bench/QuietLog.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "Song/SongScanSettings.h"
#include "Song/SongScanner.h"
#include "StrikeCore/TextFile.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;
// The scan and cache benchmarks demand exactly this many songs in the list, so each generated
// folder has to yield one song.
constexpr int SongCount = 5000;

// Binary mode writes each newline as a single byte on every platform, which keeps the generated
// files the same size everywhere.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Owns the folder tree on disk: the constructor writes it and the destructor deletes it. `songs`
// is built from `root`, so `root` must stay declared first.
struct GeneratedLibrary {
    fs::path root = engine::Paths::TemporaryFolder() / "bench_scan";
    fs::path songs = root / "Songs";
    std::vector<fs::path> files;  // every song.ini and chart
    zanvel::SongScanSettings settings = zanvel::SongScanSettings::Defaults();

    GeneratedLibrary() {
        // Clears what an interrupted run may have left, including an old cache file, which also
        // lives under `root`.
        fs::remove_all(root);
        for (int i = 0; i < SongCount; ++i) {
            // Fifty songs share an artist folder, so song 120 goes to artist2/song120 and the
            // whole library has 100 artist folders.
            const fs::path folder =
                songs / ("artist" + std::to_string(i / 50)) / ("song" + std::to_string(i));
            fs::create_directories(folder);
            const std::string name = "Song " + std::to_string(i);
            Write(folder / "song.ini", "[song]\nname = " + name + "\nartist = Artist " +
                                           std::to_string(i / 50) +
                                           "\nalbum = Album\ngenre = Rock\nyear = 2001\ncharter = Bench\n"
                                           "diff_guitar = 3\nsong_length = 180000\n");
            std::string chart = "[Song]\n{\n  Name = \"" + name +
                                "\"\n  Resolution = 192\n}\n[SyncTrack]\n{\n"
                                "  0 = TS 4\n  0 = B 120000\n}\n[Events]\n{\n  0 = E \"section "
                                "Intro\"\n}\n[ExpertSingle]\n{\n";
            // 12,288 ticks in steps of 96 give 128 notes, half a beat apart at resolution 192. The
            // lane cycles through 0 to 4: tick 480 is note 5 and returns to lane 0.
            for (int tick = 0; tick < 192 * 64; tick += 96)
                chart += "  " + std::to_string(tick) + " = N " + std::to_string(tick / 96 % 5) + " 0\n";
            chart += "}\n";
            Write(folder / "notes.chart", chart);
            files.push_back(folder / "song.ini");
            files.push_back(folder / "notes.chart");
        }
        // The scanner's own files are placed under `root` too, so the destructor removes them
        // along with the songs.
        settings.cacheFile = root / "songcache.bin";
        settings.badSongsFile = root / "badsongs.txt";
        settings.builtInSongsFolder = root / "builtin";
        // This replaces the folder list of the current environment, so scans see the generated
        // songs alone.
        zanvel::SongEnvironment::Current().songFolders = {songs.string()};
    }
    ~GeneratedLibrary() { fs::remove_all(root); }

    // The song list starts empty before each scan, as the scan driver leaves it.
    void FullScan() const {
        zanvel::SongLibrary::Songs.clear();
        // Stays true for the whole scan, and is declared before the scanner so that it outlives
        // it.
        std::atomic<bool> running{true};
        zanvel::SongScanner scanner(settings, running);
        scanner.RunFullScan();
        // A scan that found fewer songs would look faster than it is, so a wrong count ends in an
        // exception instead of a result.
        if (zanvel::SongLibrary::Songs.size() != SongCount) throw std::runtime_error("the scan missed songs");
    }
};

// Built on the first call and shared by all four benchmarks, so the 10,000 files are written once
// per process; the tree is deleted at normal exit.
GeneratedLibrary& Library() {
    static GeneratedLibrary library;
    return library;
}

void BM_FullScan(benchmark::State& state) {
    GeneratedLibrary& library = Library();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, the second and third iterations could start from the cache of the one
        // before. A file that does not exist is no error here.
        fs::remove(library.settings.cacheFile);
        state.ResumeTiming();
        library.FullScan();
    }
    state.SetItemsProcessed(state.iterations() * SongCount);
    state.counters["workers"] = library.settings.workerThreads;
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullScan_Baseline(benchmark::State& state) {
    GeneratedLibrary& library = Library();
    for (auto _ : state) {
        std::size_t bytes = 0;
        // Summing the sizes and handing the total to DoNotOptimize keeps the reads from being
        // discarded as unused.
        for (const fs::path& file : library.files) bytes += StrikeCore::TextFile::ReadAllBytes(file).size();
        benchmark::DoNotOptimize(bytes);
    }
    // Counts songs, not files, although each song has two, so the rate compares directly with
    // BM_FullScan.
    state.SetItemsProcessed(state.iterations() * SongCount);
}
BENCHMARK(BM_FullScan_Baseline)->Unit(benchmark::kMillisecond);

void BM_CacheLoad(benchmark::State& state) {
    GeneratedLibrary& library = Library();
    // A benchmark filter can leave out BM_FullScan, so the cache may have to be made here, before
    // timing starts.
    if (!fs::exists(library.settings.cacheFile)) library.FullScan();
    for (auto _ : state) {
        // A start-up load begins with an empty library: dropping the last run's songs is not timed.
        state.PauseTiming();
        // The song list, the hash-ordered list and the sort cache are emptied together, so nothing
        // from the previous load remains in one of them.
        zanvel::SongLibrary::Songs.clear();
        zanvel::SongLibrary::HashOrderedSongs.clear();
        zanvel::SongLibrary::ResetSortCache();
        state.ResumeTiming();
        std::atomic<bool> running{true};
        zanvel::SongScanner scanner(library.settings, running);
        scanner.RunCacheOnlyScan();
        if (zanvel::SongLibrary::Songs.size() != SongCount) state.SkipWithError("the cache missed songs");
    }
    state.SetItemsProcessed(state.iterations() * SongCount);
}
BENCHMARK(BM_CacheLoad)->Unit(benchmark::kMillisecond);

void BM_CacheLoad_Baseline(benchmark::State& state) {
    GeneratedLibrary& library = Library();
    // The same guard as in BM_CacheLoad, as this benchmark can also be run alone.
    if (!fs::exists(library.settings.cacheFile)) library.FullScan();
    for (auto _ : state) {
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(library.settings.cacheFile);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CacheLoad_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
