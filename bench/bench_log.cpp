// Log's two costs: how many records per second the format thread turns into standard lines, and what one
// deferred-format call costs the thread that makes it (which must not allocate once the record pool is
// warm; allocations on the calling thread are counted by the operator new below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

#include "StrikeCore/DefaultLogFormatter.h"
#include "StrikeCore/DelegateFilter.h"
#include "StrikeCore/Log.h"

namespace {
thread_local std::size_t allocations = 0;
}

// The blocks come from malloc, so free is their match (the compiler cannot see that through new).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using namespace StrikeCore;

// Counts the lines it is given; the text is made, and then dropped.
class CountingProvider final : public ILogProvider {
public:
    void WriteLog(const LogTextBuilder& builder, const LogEntry&) override {
        benchmark::DoNotOptimize(builder.data());
        written.fetch_add(1, std::memory_order_relaxed);
    }
    std::atomic<long long> written{0};
};

CountingProvider& Output() {
    static CountingProvider* const provider = [] {
        auto shared = std::make_shared<CountingProvider>();
        Log::AddLogProvider(
            std::make_shared<DelegateFilter>([](const LogEntry& entry) { return entry.Tag == "bench"; }),
            std::make_shared<DefaultLogFormatter>(), shared);
        return shared.get();
    }();
    return *provider;
}

const PrefixProxyLogger& Logger() {
    static const PrefixProxyLogger logger = Log::GetNamedLogger("bench");
    return logger;
}

void LogOne(int i) { Logger().LogFormatInfo("Loaded {0} notes in {1:.2f} ms from {2}", i, 3.25, "notes.chart"); }

void Warm() {
    for (int i = 0; i < 4096; ++i) LogOne(i);
    Log::Flush();
}

void BM_LogRecord(benchmark::State& state) {
    // Large batches, so that the thread's idle look at the queue (every 5 ms) hardly counts.
    constexpr int batch = 20000;
    CountingProvider& output = Output();
    Warm();
    for (auto _ : state) {
        const long long target = output.written.load() + batch;
        for (int i = 0; i < batch; ++i) LogOne(i);
        while (output.written.load(std::memory_order_relaxed) < target) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_LogRecord)->UseRealTime();

void BM_LogRecordCall(benchmark::State& state) {
    Output();
    Warm();
    std::size_t made = 0;
    int i = 0;
    for (auto _ : state) {
        const std::size_t before = allocations;
        LogOne(i);
        made += allocations - before;
        if (++i % 1024 == 0) {  // keep the queue, and so the pool, within the warmed size
            state.PauseTiming();
            Log::Flush();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (made != 0) state.SkipWithError("a deferred log call allocated on the calling thread");
}
BENCHMARK(BM_LogRecordCall);

}  // namespace
