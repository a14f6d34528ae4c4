// notes.chart reading speed: the real charts read into the model, against merely splitting the same
// bytes into lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "charts/Chart.h"

namespace {

const std::vector<std::vector<uint8_t>>& RealCharts() {
    static const std::vector<std::vector<uint8_t>> files = [] {
        std::vector<std::vector<uint8_t>> found;
        const std::filesystem::path root = std::filesystem::path(ZANVEL_TESTDATA_DIR) / "real-songs";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".chart") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            found.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return found;
    }();
    return files;
}

int64_t TotalBytes() {
    int64_t total = 0;
    for (const auto& file : RealCharts()) total += static_cast<int64_t>(file.size());
    return total;
}

void BM_ChartRead(benchmark::State& state) {
    const zanvel::ChartSongContext song;
    for (auto _ : state) {
        for (const auto& file : RealCharts()) {
            auto chart = zanvel::Chart::ChartFromBytes(file, false, song);
            benchmark::DoNotOptimize(chart.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ChartRead);

void BM_ChartRead_Baseline(benchmark::State& state) {
    std::vector<std::string_view> lines;
    for (auto _ : state) {
        for (const auto& file : RealCharts()) {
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
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ChartRead_Baseline);

}  // namespace
