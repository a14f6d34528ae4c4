// Sorting and grouping a library of 50,000 generated songs, one run per sort mode (the label names
// the mode). Every iteration builds the mode's grouping anew and numbers its rows. The yardstick
// of each mode stably sorts the same songs by keys computed beforehand from the mode's own result
// (group title, then the song's name key), so it holds the sorting alone.
//
// Searching the same library: one type-ahead search of song select (the visible song of lowest
// name whose name starts with the typed text, case ignored), against a plain substring search over
// the same titles kept beforehand in lower case. Song select needs the search inside one frame.
#include <benchmark/benchmark.h>

#include "bench/QuietLog.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Song/LibraryCulture.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "Song/SongSearch.h"
#include "tests/Song/SongLibraryTestSongs.h"

namespace {

void PrepareLibrary() {
    static const bool prepared = [] {
        auto& context = zanvel::SongLibraryContext::Current();
        context.translate = [](std::string_view key) { return std::string(key); };
        context.commonInstrument = [] { return StrikeCore::Instrument::Guitar; };
        zanvel::LibraryCulture::Set("en_US", "UTC");
        testsongs::Generate(50000);
        return true;
    }();
    (void)prepared;
}

void BM_LibrarySort(benchmark::State& state) {
    PrepareLibrary();
    const auto mode = static_cast<std::size_t>(state.range(0));
    const std::string_view name = zanvel::SongLibrary::SortModeNames[mode];
    state.SetLabel(std::string(name));
    zanvel::SongLibrary::Sort(name);
    for (auto _ : state) {
        zanvel::SongLibrary::Sort(name, true);
        benchmark::DoNotOptimize(zanvel::SongLibrary::RowCount());
    }
    state.counters["songs"] = static_cast<double>(zanvel::SongLibrary::SongCount());
}

void BM_LibrarySort_Baseline(benchmark::State& state) {
    PrepareLibrary();
    const auto mode = static_cast<std::size_t>(state.range(0));
    const std::string_view name = zanvel::SongLibrary::SortModeNames[mode];
    state.SetLabel(std::string(name));
    zanvel::SongLibrary::Sort(name, true);
    // Each song's key in library order; a song the mode leaves out keeps an empty key.
    std::vector<std::string> keyOf(zanvel::SongLibrary::Songs.size());
    std::unordered_map<const zanvel::SongEntry*, std::size_t> index;
    for (std::size_t i = 0; i < zanvel::SongLibrary::Songs.size(); ++i)
        index[zanvel::SongLibrary::Songs[i].get()] = i;
    for (const zanvel::SongGroup& group : *zanvel::SongLibrary::CurrentGroups) {
        for (const zanvel::SongPtr& song : group.Songs) {
            const zanvel::SongMetadataValue* title = song->Name();
            keyOf[index[song.get()]] = group.Title + '\x1f' + (title ? title->SortKey : std::string());
        }
    }
    using Keyed = std::pair<const std::string*, const zanvel::SongEntry*>;
    std::vector<Keyed> keyed;
    for (auto _ : state) {
        keyed.clear();
        for (std::size_t i = 0; i < keyOf.size(); ++i)
            keyed.emplace_back(&keyOf[i], zanvel::SongLibrary::Songs[i].get());
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b) { return *a.first < *b.first; });
        benchmark::DoNotOptimize(keyed.data());
    }
    state.counters["songs"] = static_cast<double>(keyed.size());
}

void BM_LibrarySearch(benchmark::State& state) {
    PrepareLibrary();
    zanvel::SongLibrary::Sort("Song");
    const zanvel::SongEntry* found = nullptr;
    for (auto _ : state) {
        found = zanvel::SongSearch::TypeAheadMatch(zanvel::SongSearch::Field::Song, "Gam");
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(found && found->Name() ? found->Name()->text : "no match");
    state.counters["songs"] = static_cast<double>(zanvel::SongLibrary::SongCount());
}

void BM_LibrarySearch_Baseline(benchmark::State& state) {
    PrepareLibrary();
    std::vector<std::string> titles;
    for (const zanvel::SongPtr& song : zanvel::SongLibrary::Songs)
        titles.push_back(song->Name() ? song->Name()->SearchText : std::string());
    std::size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const std::string& title : titles) matches += title.find("gam") != std::string::npos;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["songs"] = static_cast<double>(titles.size());
    state.counters["matches"] = static_cast<double>(matches);
}

}  // namespace

BENCHMARK(BM_LibrarySearch_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibrarySearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibrarySort_Baseline)
    ->DenseRange(0, zanvel::SongLibrary::SortModeCount - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySort)
    ->DenseRange(0, zanvel::SongLibrary::SortModeCount - 1)
    ->Unit(benchmark::kMillisecond);
