#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"
#include "engine/TestDriver.h"
#include "engine/Time.h"

namespace {

using engine::Routine;
using engine::Time;

struct Host : engine::Component {};

// Records the frame at which each step of a routine ran.
struct Trace {
    std::vector<std::string> steps;
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Sets its flag when destroyed: shows that the coroutine frame holding it was released.
struct Guard {
    explicit Guard(bool* released) : released(released) {}
    ~Guard() { *released = true; }
    bool* released;
};

class Routines : public ::testing::Test {
protected:
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 0.25}};
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    Trace trace;
};

Routine Child(Trace& trace) {
    trace.Mark("child-start");
    co_await engine::NextFrame{};
    trace.Mark("child-end");
}

Routine EveryWait(Trace& trace, std::shared_ptr<engine::CompletionOp> op, bool& flag) {
    trace.Mark("start");
    co_await engine::NextFrame{};
    trace.Mark("next-frame");
    co_await engine::WaitForSeconds{0.5};  // scaled: frozen while the time scale is 0
    trace.Mark("seconds");
    co_await engine::WaitForSecondsRealtime{0.5};
    trace.Mark("realtime");
    co_await engine::WaitUntil{[&flag] { return flag; }};
    trace.Mark("until");
    co_await engine::WaitWhile{[&flag] { return flag; }};
    trace.Mark("while");
    co_await op;
    trace.Mark("op");
    co_await Child(trace);
    trace.Mark("nested");
    co_await engine::WaitForEndOfFrame{};
    trace.Mark("end-of-frame");
}

TEST_F(Routines, EveryAwaitKindUnderADrivenClock) {
    auto op = std::make_shared<engine::CompletionOp>();
    bool flag = false;
    host->StartRoutine(EveryWait(trace, op, flag));  // first step runs at once, before frame 1
    driver.Step();                                    // frame 1: next frame
    Time::SetTimeScale(0);
    driver.Step(4);  // frames 2-5: scaled time frozen
    Time::SetTimeScale(1);
    driver.Step(2);  // frames 6-7: 0.5 s of scaled time
    Time::SetTimeScale(0);
    driver.Step(2);  // frames 8-9: real time still runs
    Time::SetTimeScale(1);
    driver.Step(2);  // predicate false
    flag = true;
    driver.Step();  // frame 12: until
    flag = false;
    driver.Step();  // frame 13: while
    driver.Step(2);
    op->Complete();
    driver.Step();  // frame 16: op, child starts at once
    driver.Step();  // frame 17: child ends, parent goes on in the same step, then waits for the frame's end
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start@0", "next-frame@1", "seconds@7", "realtime@9",
                                                     "until@12", "while@13", "op@16", "child-start@16",
                                                     "child-end@17", "nested@17", "end-of-frame@17"}));
    EXPECT_EQ(engine::RoutineRunner::Instance().runningCount(), 0u);
}

Routine HoldsUntilStopped(bool* released, Trace& trace) {
    Guard guard(released);
    while (true) {
        trace.Mark("tick");
        co_await engine::NextFrame{};
    }
}

Routine WaitsOnNested(bool* outer, bool* inner, Trace& trace) {
    Guard guard(outer);
    co_await HoldsUntilStopped(inner, trace);
}

TEST_F(Routines, StoppingReleasesTheFrameAndItsNestedRoutines) {
    bool outer = false, inner = false;
    const auto handle = host->StartRoutine(WaitsOnNested(&outer, &inner, trace));
    driver.Step(2);
    EXPECT_EQ(trace.steps.size(), 3u);
    host->StopRoutine(handle);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
    driver.Step();
    EXPECT_EQ(trace.steps.size(), 3u);
}

TEST_F(Routines, DestroyingOrDeactivatingTheOwnerStopsItsRoutines) {
    bool byDestroy = false, byDeactivate = false;
    host->StartRoutine(HoldsUntilStopped(&byDestroy, trace));
    auto* other = engine::GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(HoldsUntilStopped(&byDeactivate, trace));
    driver.Step();
    other->gameObject()->SetActive(false);
    EXPECT_TRUE(byDeactivate);
    engine::Object::Destroy(host);
    EXPECT_FALSE(byDestroy);  // the component lives to the end of the frame
    driver.Step();
    EXPECT_TRUE(byDestroy);
    EXPECT_EQ(engine::RoutineRunner::Instance().runningCount(), 0u);
    // A routine cannot start on an inactive object.
    EXPECT_FALSE(other->StartRoutine(HoldsUntilStopped(&byDeactivate, trace)));
}

struct StopsItself : engine::Component {
    bool released = false;
    Routine Run() {
        Guard guard(&released);
        co_await engine::NextFrame{};
        StopAllRoutines();  // the frame goes once this step returns
        co_await engine::NextFrame{};
        ADD_FAILURE() << "resumed after being stopped";
    }
};

TEST_F(Routines, ARoutineMayStopItselfWhileRunning) {
    auto* self = engine::GameObject::Create("Self")->AddComponent<StopsItself>();
    self->StartRoutine(self->Run());
    driver.Step(3);
    EXPECT_TRUE(self->released);
}

Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("nested failure");
}

Routine CatchesNested(std::string& caught) {
    try {
        co_await Throws();
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
}

TEST_F(Routines, ANestedFailureReachesTheAwaitingRoutine) {
    std::string caught;
    host->StartRoutine(CatchesNested(caught));
    driver.Step();
    EXPECT_EQ(caught, "nested failure");
    EXPECT_EQ(engine::RoutineRunner::Instance().runningCount(), 0u);
}

}  // namespace

namespace {

// Stops another routine from a destructor that runs while its own frame is being destroyed.
struct StopsOtherOnRelease {
    engine::Component* owner;
    engine::RoutineHandle other;
    ~StopsOtherOnRelease() { owner->StopRoutine(other); }
};

engine::Routine Idle(bool* released) {
    Guard guard(released);
    while (true) co_await engine::NextFrame{};
}

engine::Routine StopsOtherWhenDestroyed(engine::Component* owner, engine::RoutineHandle other) {
    StopsOtherOnRelease stopper{owner, other};
    while (true) co_await engine::NextFrame{};
}

TEST_F(Routines, StoppingFromADestructorDuringStopAllIsSafe) {
    bool released = false;
    const auto idle = host->StartRoutine(Idle(&released));
    host->StartRoutine(StopsOtherWhenDestroyed(host, idle));
    host->StartRoutine(Idle(&released));
    driver.Step();
    host->StopAllRoutines();
    EXPECT_TRUE(released);
    EXPECT_EQ(engine::RoutineRunner::Instance().runningCount(), 0u);
}

}  // namespace
