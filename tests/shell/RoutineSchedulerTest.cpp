#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AsyncOp.h"
#include "shell/RoutineScheduler.h"
#include "tests/shell/EngineLogRecorder.h"

using zanvel::RoutineScheduler;

namespace {
using Log = std::vector<std::string>;

engine::Routine Ticker(Log& log, std::string name, int yields) {
    for (int i = 0; i < yields; ++i) {
        log.push_back(name + std::to_string(i));
        co_await engine::NextFrame{};
    }
    log.push_back(name + std::to_string(yields));
}

engine::Routine Parent(Log& log) {
    log.push_back("p0");
    co_await Ticker(log, "c", 2);
    log.push_back("p1");
}

engine::Routine WaitFor(Log& log, const engine::AsyncOp& op) {
    co_await op;
    log.push_back("resumed");
}

engine::Routine CompleteLater(Log& log, engine::CompletionOp& op) {
    co_await engine::NextFrame{};
    log.push_back("completing");
    op.Complete();
}

engine::Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}
}  // namespace

// One step per routine per pass, in the order they were queued; a routine that ends in its first
// step is not queued.
TEST(RoutineScheduler, StepsEachRoutineOncePerPass) {
    Log log;
    RoutineScheduler::Start(Ticker(log, "x", 0));
    RoutineScheduler::Start(Ticker(log, "a", 3));
    RoutineScheduler::Start(Ticker(log, "b", 3));
    EXPECT_EQ(log, (Log{"x0", "a0", "b0"}));
    RoutineScheduler::RunAll();
    EXPECT_EQ(log, (Log{"x0", "a0", "b0", "a1", "b1", "a2", "b2", "a3", "b3"}));
    EXPECT_EQ(RoutineScheduler::HeldCount(), 0u);
}

// The nested routine's first step runs inside the parent's; the parent continues in the pass in
// which the nested routine ends (the ticker shows the passes).
TEST(RoutineScheduler, ParentResumesInThePassItsNestedRoutineEnds) {
    Log log;
    RoutineScheduler::Start(Parent(log));
    RoutineScheduler::Start(Ticker(log, "t", 3));
    RoutineScheduler::RunAll();
    EXPECT_EQ(log, (Log{"p0", "c0", "t0", "c1", "t1", "c2", "p1", "t2", "t3"}));
    EXPECT_EQ(RoutineScheduler::HeldCount(), 0u);
}

TEST(RoutineScheduler, AsyncOperationHoldsTheRoutineUntilDone) {
    Log log;
    engine::CompletionOp op;
    RoutineScheduler::Start(WaitFor(log, op));
    RoutineScheduler::Start(CompleteLater(log, op));
    RoutineScheduler::RunAll();
    EXPECT_EQ(log, (Log{"completing", "resumed"}));
}

TEST(RoutineScheduler, ARoutineThatThrowsIsLoggedAndTheRunGoesOn) {
    EngineLogRecorder recorder;
    Log log;
    RoutineScheduler::Start(Throws());
    RoutineScheduler::Start(Ticker(log, "t", 2));
    RoutineScheduler::RunAll();
    EXPECT_EQ(log, (Log{"t0", "t1", "t2"}));
    ASSERT_EQ(recorder.Errors().size(), 1u);
    EXPECT_NE(recorder.Errors()[0].find("routine failed"), std::string::npos);
    EXPECT_EQ(RoutineScheduler::HeldCount(), 0u);
}
