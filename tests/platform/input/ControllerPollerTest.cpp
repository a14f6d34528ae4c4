// The controllers are read at the set polling rate, whatever the frame rate.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "input/ControllerPoller.h"
#include "tests/platform/input/InputFixture.h"

namespace {

using engine::ControllerPoller;
using namespace std::chrono_literals;

// Polls made over one second of a clock stepped in tenths of a millisecond.
int PollsInOneSecond(ControllerPoller& poller, ControllerPoller::Clock::time_point& now) {
    int polls = 0;
    for (const auto end = now + 1s; now < end; now += 100us) polls += poller.PollDue(now) ? 1 : 0;
    return polls;
}

TEST(ControllerPoller, ReadsTheDevicesAtTheSetRateClampedToItsRange) {
    struct Case {
        int asked, expected;
    };
    for (const Case c : {Case{60, 60}, Case{250, 250}, Case{1000, 1000}, Case{10, 60}, Case{5000, 1000}}) {
        SCOPED_TRACE(c.asked);
        int reads = 0;
        ControllerPoller poller([&] { ++reads; });
        poller.SetRate(c.asked);
        EXPECT_EQ(poller.rate(), c.expected);
        ControllerPoller::Clock::time_point now{};
        now += 1h;
        const int polls = PollsInOneSecond(poller, now);
        EXPECT_NEAR(polls, c.expected, 1);
        EXPECT_EQ(reads, polls);
        EXPECT_EQ(poller.pollCount(), static_cast<std::uint64_t>(polls));
    }
}

TEST(ControllerPoller, ANewRateTakesOverAndAStallIsNotMadeUpWithABurst) {
    ControllerPoller poller({});
    poller.SetRate(100);
    ControllerPoller::Clock::time_point now = ControllerPoller::Clock::time_point{} + 1h;
    EXPECT_NEAR(PollsInOneSecond(poller, now), 100, 1);
    poller.SetRate(500);
    EXPECT_NEAR(PollsInOneSecond(poller, now), 500, 1);
    // Two seconds without a turn: one read now, then the rate again.
    now += 2s;
    EXPECT_TRUE(poller.PollDue(now));
    EXPECT_FALSE(poller.PollDue(now + 1ms));
    EXPECT_NEAR(PollsInOneSecond(poller, now), 500, 1);
}

class ControllerPolling : public inputtest::InputFixture {};

// Between Init and Shutdown the input layer's own thread reads the controllers, with no frame running.
TEST_F(ControllerPolling, TheInputLayerReadsTheControllersOnItsThreadBetweenFrames) {
    engine::Input::SetJoystickRefreshRate(1000);
    EXPECT_EQ(engine::Input::GetJoystickRefreshRate(), 1000);
    const std::uint64_t before = engine::Input::ControllerPollCount();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (engine::Input::ControllerPollCount() < before + 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_GE(engine::Input::ControllerPollCount(), before + 20);
}

}  // namespace
