#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/Window.h"

namespace {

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

}  // namespace
