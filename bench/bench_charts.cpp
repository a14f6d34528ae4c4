// Chart speed: the real notes.chart files read into the model, and a chart's gameplay note lists built
// from its model, each against merely splitting the same bytes into lines.
#include <benchmark/benchmark.h>

#include "bench/QuietLog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/Chart.h"
#include "charts/NoteTrackBuilder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<Bytes>& RealCharts() {
    static const std::vector<Bytes> files = [] {
        std::vector<Bytes> found;
        const std::filesystem::path root = std::filesystem::path(ZANVEL_TESTDATA_DIR) / "real-songs";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".chart") found.push_back(ReadFile(entry.path()));
        }
        return found;
    }();
    return files;
}

// The largest real notes.chart, with guitar, bass and drums parts.
const std::vector<Bytes>& RealChart() {
    static const std::vector<Bytes> file{
        ReadFile(std::filesystem::path(ZANVEL_TESTDATA_DIR) / "real-songs/donnaken15-charts/anode-oid-std/notes.chart")};
    return file;
}

// One expert guitar chord of 60,000 notes on one tick over the five frets: with one length for all
// its notes they make one note; with two lengths taken in turn they stay apart as linked members.
Bytes HugeChord(bool twoLengths) {
    std::string text = "[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n[ExpertSingle]\n{\n";
    for (int i = 0; i < 60000; ++i)
        text += "  0 = N " + std::to_string(i % 5) + " " + std::to_string(twoLengths ? 192 + i % 2 : 192) + "\n";
    text += "  192 = N 0 0\n}\n";
    return Bytes(text.begin(), text.end());
}

// The same on expert drums, over kick, red, yellow, blue and green: every member is a note of its own.
Bytes HugeDrumChord() {
    std::string text = "[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n[ExpertDrums]\n{\n";
    for (int i = 0; i < 60000; ++i) text += "  0 = N " + std::to_string(i % 5) + " 0\n";
    text += "  192 = N 0 0\n}\n";
    return Bytes(text.begin(), text.end());
}

const std::vector<Bytes>& DrumChord60000() {
    static const std::vector<Bytes> file{HugeDrumChord()};
    return file;
}

const std::vector<Bytes>& Chord60000() {
    static const std::vector<Bytes> file{HugeChord(false)};
    return file;
}

const std::vector<Bytes>& DisjointChord60000() {
    static const std::vector<Bytes> file{HugeChord(true)};
    return file;
}

int64_t TotalBytes(const std::vector<Bytes>& files) {
    int64_t total = 0;
    for (const auto& file : files) total += static_cast<int64_t>(file.size());
    return total;
}

void SplitIntoLines(benchmark::State& state, const std::vector<Bytes>& files) {
    std::vector<std::string_view> lines;
    for (auto _ : state) {
        for (const auto& file : files) {
            const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
            lines.clear();
            for (size_t start = 0; start < text.size();) {
                size_t end = text.find('\n', start);
                if (end == std::string_view::npos) end = text.size();
                lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            benchmark::DoNotOptimize(lines.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}

void BM_ChartRead(benchmark::State& state) {
    const zanvel::ChartSongContext song;
    for (auto _ : state) {
        for (const auto& file : RealCharts()) {
            auto chart = zanvel::Chart::ChartFromBytes(file, false, song);
            benchmark::DoNotOptimize(chart.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(RealCharts()));
}
BENCHMARK(BM_ChartRead);

void BM_ChartRead_Baseline(benchmark::State& state) { SplitIntoLines(state, RealCharts()); }
BENCHMARK(BM_ChartRead_Baseline);

// Every guitar, bass and drums part of the chart built as a player's note list (drums for both
// kits), as a song load does for each player. The chart is read again outside the timing before each build: building adds the chart's
// text-event solos to its tracks.
void BuildNotes(benchmark::State& state, const std::vector<Bytes>& files) {
    using StrikeCore::ControllerType;
    using StrikeCore::Difficulty;
    using StrikeCore::Instrument;
    const zanvel::ChartSongContext song;
    for (auto _ : state) {
        for (const auto& file : files) {
            state.PauseTiming();
            auto chart = zanvel::Chart::ChartFromBytes(file, false, song);
            state.ResumeTiming();
            const std::pair<Instrument, ControllerType> parts[] = {{Instrument::Guitar, ControllerType::Guitar},
                                                                   {Instrument::Bass, ControllerType::Guitar},
                                                                   {Instrument::Drums, ControllerType::Drums},
                                                                   {Instrument::Drums, ControllerType::FiveLaneDrums}};
            for (const auto& [instrument, controller] : parts) {
                for (int level = 0; level < 4; ++level) {
                    zanvel::PlayerTrackRequest player;
                    player.instrument = instrument;
                    player.chartInstrument = zanvel::NoteTrackBuilder::ToChartInstrument(instrument);
                    player.chartDifficulty = zanvel::NoteTrackBuilder::ToChartDifficulty(static_cast<Difficulty>(level));
                    player.controllerType = controller;
                    auto tracks = zanvel::NoteTrackBuilder::BuildPlayerTracks(player, *chart, true, song);
                    benchmark::DoNotOptimize(tracks.notes.data());
                }
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}

// The builds against splitting the same bytes into lines.
[[maybe_unused]] const bool registered = [] {
    const std::pair<const char*, const std::vector<Bytes>& (*)()> cases[] = {
        {"Chord60000", Chord60000}, {"DisjointChord60000", DisjointChord60000},
        {"DrumChord60000", DrumChord60000}, {"RealChart", RealChart}};
    for (const auto& [name, files] : cases) {
        benchmark::RegisterBenchmark((std::string("BM_BuildNotes/") + name).c_str(),
                                     [files](benchmark::State& state) { BuildNotes(state, files()); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ChartRead_Baseline/") + name).c_str(),
                                     [files](benchmark::State& state) { SplitIntoLines(state, files()); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
