#pragma once
// Work spread over a few threads whose results are used one by one in a fixed order: `prepare(i)`
// runs for every index on the worker threads, at most `ahead` indexes in front of the caller, and
// the caller's thread hands each result to `consume(i, result)` in index order. The caller does
// the order-dependent part, so the outcome is the same whatever the number of threads.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace StrikeCore {

// Threads for work of this kind: ZANVEL_JOBS when it is a positive number, else the machine's
// hardware threads; at least 1 and at most 64.
unsigned WorkerThreadCount();

// How long the caller waits for a worker's result before it prepares the index itself.
inline constexpr std::chrono::microseconds StragglerWait{1000};

// `prepare` may run on the calling thread too, and for one index more than once: a caller kept
// waiting for an index (its worker put aside by a busy machine) prepares it as well and takes the
// copy that is ready first, so `prepare` must give the same result each time and touch nothing
// shared. It must not throw (it returns its failures in the result); `consume` returns false to stop
// early, after which no further index is handed out and the workers are joined.
template <class Result, class Prepare, class Consume>
void RunInOrder(std::size_t count, unsigned workers, std::size_t ahead, Prepare prepare, Consume consume) {
    if (workers <= 1 || count <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            Result result = prepare(index);
            if (!consume(index, result)) return;
        }
        return;
    }
    ahead = std::max<std::size_t>(ahead, workers);
    std::mutex lock;
    std::condition_variable ready;  // a result was stored while the caller waited for it
    std::condition_variable room;   // the caller took a result, or the work stops
    std::vector<std::optional<Result>> slots(ahead);
    std::size_t next = 0;      // the next index to hand out
    std::size_t consumed = 0;  // the next index the caller takes
    std::size_t idleWorkers = 0;
    bool callerWaiting = false;
    bool stopped = false;

    // Waking a thread costs a system call, so only threads that wait are woken, and only once half
    // the window is free again, so one wake-up buys each of them many items.
    auto work = [&] {
        std::unique_lock guard(lock);
        while (true) {
            while (!stopped && next < count && next >= consumed + ahead) {
                // Woken only once half the window is free (see the caller's loop below).
                ++idleWorkers;
                room.wait(guard);
                --idleWorkers;
            }
            if (stopped || next >= count) return;
            const std::size_t index = next++;
            guard.unlock();
            Result result = prepare(index);
            guard.lock();
            // The caller may have prepared and taken this index itself in the meantime.
            if (index < consumed) continue;
            slots[index % ahead].emplace(std::move(result));
            if (callerWaiting && index == consumed) ready.notify_one();
        }
    };
    std::vector<std::thread> threads;
    const std::size_t threadCount = std::min<std::size_t>(workers, count);
    threads.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) threads.emplace_back(work);

    for (std::size_t index = 0; index < count; ++index) {
        std::optional<Result> result;
        bool wake = false;
        {
            std::unique_lock guard(lock);
            auto& slot = slots[index % ahead];
            while (!slot.has_value()) {
                // Preparing an item here beats sleeping until a worker is done: on a loaded
                // machine each wake-up can take longer than the item.
                if (next < count && next < consumed + ahead) {
                    const std::size_t own = next++;
                    guard.unlock();
                    Result prepared = prepare(own);
                    guard.lock();
                    slots[own % ahead].emplace(std::move(prepared));
                    continue;
                }
                // Nothing is left to hand out: give the index's worker a moment, then prepare the
                // index here too, since a worker the machine put aside can stall every index behind
                // it for a whole time slice. The copy that is ready first is taken.
                callerWaiting = true;
                const bool done = ready.wait_for(guard, StragglerWait, [&] { return slot.has_value(); });
                callerWaiting = false;
                if (done) break;
                guard.unlock();
                Result own = prepare(index);
                guard.lock();
                if (!slot.has_value()) slot.emplace(std::move(own));
            }
            result = std::move(slot);
            slot.reset();
            ++consumed;
            wake = idleWorkers > 0 && next + ahead / 2 <= consumed + ahead;
        }
        if (wake) room.notify_all();
        if (!consume(index, *result)) break;
    }
    {
        std::lock_guard guard(lock);
        stopped = true;
    }
    room.notify_all();
    for (std::thread& thread : threads) thread.join();
}

}  // namespace StrikeCore
