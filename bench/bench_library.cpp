// Sorting and grouping a library of 50,000 generated songs, one run per sort mode (the label names
// the mode). Every iteration builds the mode's grouping anew and numbers its rows.
#include <benchmark/benchmark.h>

#include "Song/LibraryCulture.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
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

}  // namespace

BENCHMARK(BM_LibrarySort)->DenseRange(0, zanvel::SongLibrary::SortModeCount - 1)->Unit(benchmark::kMillisecond);
