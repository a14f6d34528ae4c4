/*
 * Runs engine frames under the test's control and checks what comes out of them. One test draws
 * from a render hook and reads the picture back through the driver; the other steps a driven clock
 * and compares its scaled and unscaled readings.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/FrameHooks.h"
#include "engine/TestDriver.h"
#include "engine/Time.h"

namespace {

TEST(TestDriver, ScreenshotCapturesWhatTheRenderHooksDrew) {
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 40, .height = 20});
    const auto hook = engine::FrameHooks::Add(engine::FrameHooks::Phase::Render, [] {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 19, 1, 1);  // GL's top-left pixel
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const engine::CapturedFrame frame = driver.Screenshot();
    // The hook goes before the first ASSERT, because a failing ASSERT leaves the test at once and
    // would leave the hook registered.
    engine::FrameHooks::Remove(hook);
    ASSERT_EQ(frame.width, 40);
    ASSERT_EQ(frame.height, 20);
    EXPECT_EQ(frame.at(0, 0)[0], 255);  // top row first
    EXPECT_EQ(frame.at(20, 10)[1], 255);
    EXPECT_EQ(frame.at(20, 10)[0], 0);
}

TEST(TestDriver, DrivenClockScalesAndCapsOnlyScaledTime) {
    engine::TestDriver driver(engine::TestDriverOptions{.frameDelta = 0.25});
    driver.Step(2);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.5f);
    engine::Time::SetTimeScale(0.5f);
    driver.Step(1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.25f);
    engine::Time::SetTimeScale(1.0f);
    driver.Step(1, 2.0);  // a stall: scaled time takes at most maximumDeltaTime
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::maximumDeltaTime());
    // 2 x 0.25 + 0.25 + 2.0 = 2.75: neither the halved time scale nor the cap on the long step
    // touches this sum.
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 2.75f);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 2.75f);  // virtual in tests
    driver.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 3.75f);
}

}  // namespace
