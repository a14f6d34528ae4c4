#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "StrikeCore/OrderedWorkPool.h"
#include "StrikeCore/WorkStack.h"

using StrikeCore::RunInOrder;

// Whatever the number of threads, every index is prepared once and consumed in order.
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
            EXPECT_EQ(prepared[i], 1) << "index " << i << " with " << c.workers << " workers";
        }
    }
}

// A consumer that stops takes nothing more, and the workers stop within the window ahead of it.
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
    EXPECT_LE(prepared.load(), 10u + 8u + 4u);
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
