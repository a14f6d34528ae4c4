#pragma once
// Drives the input layer the way the frame loop does: SDL events in, one update per frame, with a
// fixed frame time. Joysticks are SDL virtual joysticks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "input/Input.h"
#include "tests/support/TestEnvironment.h"

namespace inputtest {

class InputFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        engine::Input::Init(maps.path());
        Frame();
    }
    void TearDown() override {
        engine::Input::Shutdown();
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_Quit();
    }

    // Hands every queued SDL event to the layer, then runs the frame's input update.
    void Frame() {
        PumpEvents();
        now += kFrame;
        engine::Input::Update(now);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static void PumpEvents() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) engine::Input::ProcessEvent(event);
    }

    static void Key(engine::Key key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
        engine::Input::ProcessEvent(e);
    }

    // Attaches a virtual joystick and returns it opened (SDL's own handle, for setting its state).
    static SDL_Joystick* AttachJoystick(SDL_JoystickType type, int axes, int buttons, int hats) {
        int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        return joystick;
    }
    static void Detach(SDL_Joystick* joystick) {
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    testsupport::TempDir maps{"maps"};
    double now = 0.0;
};

}  // namespace inputtest
