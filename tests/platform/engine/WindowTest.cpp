#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <iterator>

#include "engine/Window.h"

namespace {

long ThreadsOfThisProcess() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

TEST(Window, HeadlessContextRendersAndReadsBack) {
    engine::WindowSettings settings;
    settings.headless = true;
    settings.width = 64;
    settings.height = 32;
    auto window = engine::Window::Create(settings);
    ASSERT_NE(window->sdlWindow(), nullptr);
    EXPECT_EQ(window->drawableWidth(), 64);
    EXPECT_EQ(window->drawableHeight(), 32);

    // Top half red, bottom half blue: proves the rows come back top first.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 16, 64, 16);  // GL's y grows upwards
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const auto pixels = window->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
    EXPECT_EQ(at(3, 2)[0], 255);
    EXPECT_EQ(at(3, 2)[2], 0);
    EXPECT_EQ(at(60, 30)[0], 0);
    EXPECT_EQ(at(60, 30)[2], 255);
    window->Present();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Window, UnsupportedMultisamplingFallsBackAndVSyncReportsWhatHolds) {
    engine::WindowSettings settings;
    settings.headless = true;
    settings.msaaSamples = 4;
    auto window = engine::Window::Create(settings);
    EXPECT_GE(window->msaaSamples(), 0);
    const int vsync = window->SetVSyncCount(1);
    EXPECT_TRUE(vsync == 0 || vsync == 1);
    EXPECT_GT(window->currentResolution().refreshRate, 0);
    EXPECT_FALSE(window->glVersion().empty());
}

// The software driver draws on threads of its own. They outlive the last window (the driver is kept
// for the next one) and end once it is let go, so none runs while the process exits.
TEST(Window, ReleasingTheDriverEndsItsThreadsAndANewWindowDrawsAgain) {
    engine::Window::ReleaseDriver();
    const long before = ThreadsOfThisProcess();
    engine::WindowSettings settings;
    settings.headless = true;
    settings.width = 64;
    settings.height = 32;
    for (int round = 0; round < 2; ++round) {
        auto window = engine::Window::Create(settings);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const auto pixels = window->ReadPixels();
        ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
        EXPECT_EQ(pixels[1], 255) << "round " << round << " draws";
        window->Present();
        EXPECT_GT(ThreadsOfThisProcess(), before) << "the driver's threads run";
        window.reset();
        EXPECT_GT(ThreadsOfThisProcess(), before) << "the driver is kept without a window";
        engine::Window::ReleaseDriver();
        EXPECT_EQ(ThreadsOfThisProcess(), before) << "round " << round << ": the driver's threads have ended";
    }
}

}  // namespace
