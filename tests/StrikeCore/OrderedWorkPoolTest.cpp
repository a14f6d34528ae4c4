#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "StrikeCore/OrderedWorkPool.h"
#include "StrikeCore/WorkStack.h"

using StrikeCore::RunInOrder;

// Whatever the number of threads, every index is consumed in order with its own result. It is
// prepared once, or twice when the caller took over an index whose worker was late.
TEST(OrderedWorkPool, ConsumesEveryResultInIndexOrder) {
    struct Case {
        std::size_t count;
        unsigned workers;
        std::size_t ahead;
    };
    for (const Case& c : {Case{0, 4, 8}, Case{1, 4, 8}, Case{200, 1, 1}, Case{200, 3, 2}, Case{200, 16, 64}}) {
        std::vector<std::atomic<int>> prepared(c.count);
        std::vector<std::size_t> consumed;
        RunInOrder<std::size_t>(
            c.count, c.workers, c.ahead,
            [&](std::size_t index) {
                ++prepared[index];
                return index * 3;
            },
            [&](std::size_t index, std::size_t result) {
                EXPECT_EQ(result, index * 3);
                consumed.push_back(index);
                return true;
            });
        ASSERT_EQ(consumed.size(), c.count) << c.workers << " workers";
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(consumed[i], i);
            EXPECT_GE(prepared[i], 1) << "index " << i << " with " << c.workers << " workers";
            EXPECT_LE(prepared[i], c.workers > 1 ? 2 : 1) << "index " << i << " with " << c.workers << " workers";
        }
    }
}

// A worker held up on one index (as a busy machine may put a thread aside) does not hold up the
// caller: it prepares that index itself and goes on in order; the late copy is dropped. Without the
// take-over this test would never end, since the worker is let go only once index 3 is consumed.
TEST(OrderedWorkPool, ACallerTakesOverAnIndexWhoseWorkerIsLate) {
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable released;
    bool consumedThree = false;
    std::atomic<int> callerCopies{0};
    std::vector<std::size_t> consumed;
    RunInOrder<std::size_t>(
        8, 2, 2,
        [&](std::size_t index) {
            if (index == 3 && std::this_thread::get_id() != caller) {
                std::unique_lock guard(lock);
                released.wait(guard, [&] { return consumedThree; });
            }
            if (index == 3 && std::this_thread::get_id() == caller) ++callerCopies;
            return index + 100;
        },
        [&](std::size_t index, std::size_t result) {
            EXPECT_EQ(result, index + 100);
            consumed.push_back(index);
            if (index == 3) {
                std::lock_guard guard(lock);
                consumedThree = true;
                released.notify_all();
            }
            return true;
        });
    EXPECT_EQ(consumed, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GE(callerCopies.load(), 1) << "the caller prepared the late index itself";
}

// A consumer that stops takes nothing more, and the workers stop within the window ahead of it
// (the caller may have prepared each index it took once more itself).
TEST(OrderedWorkPool, StopsWhenTheConsumerDoes) {
    std::atomic<std::size_t> prepared{0};
    std::size_t consumed = 0;
    RunInOrder<int>(
        10000, 4, 8,
        [&](std::size_t) {
            ++prepared;
            return 0;
        },
        [&](std::size_t index, int) {
            ++consumed;
            return index < 9;
        });
    EXPECT_EQ(consumed, 10u);
    EXPECT_LE(prepared.load(), 10u + 8u + 4u + 10u);
}

// Without threads each task runs as it is submitted; with threads every task has run once the
// waiter sees what they set.
TEST(WorkStack, RunsEveryTaskWithOrWithoutThreads) {
    StrikeCore::WorkStack stack(0);
    std::vector<int> order;
    std::atomic<bool> done{false};
    for (int task = 0; task < 3; ++task) stack.Submit([&order, task] { order.push_back(task); });
    stack.Submit([&done] { done = true; });
    stack.WaitFor([&done] { return done.load(); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    StrikeCore::WorkStack threaded(3);
    std::vector<std::atomic<bool>> finished(50);
    for (auto& flag : finished) threaded.Submit([&flag] { flag = true; });
    threaded.WaitFor([&finished] {
        for (const auto& flag : finished)
            if (!flag) return false;
        return true;
    });
}
