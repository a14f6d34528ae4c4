#pragma once
// Drives the engine inside a test process: a fresh, headless engine on a virtual clock, stepped frame by frame
// with a fixed delta. Creating a driver clears what an earlier test left (objects, routines, pending scene
// loads, queued input, time); destroying it runs the quit steps and destroys every object.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/InputScript.h"

namespace engine {

class GameObject;
class Window;

struct TestDriverOptions {
    bool window = false;  // open a headless GL window (needed for rendering and Screenshot)
    int width = 320;
    int height = 180;
    double frameDelta = 1.0 / 60.0;
};

// RGBA8 pixels, top row first.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class TestDriver {
public:
    TestDriver() : TestDriver(TestDriverOptions{}) {}
    explicit TestDriver(const TestDriverOptions& options);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    void Step(int frames = 1);
    void Step(int frames, double frameDelta);
    // Steps until at least this much unscaled time has passed.
    void StepSeconds(double seconds);
    // Steps until done() holds (checked before each frame); false when maxFrames passed first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);
    // Steps until done() holds, pausing a millisecond between frames; false when the wall-clock limit
    // passed first. For waits on other threads, which no frame count can bound on a loaded machine.
    bool StepUntilWithin(const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(30));

    // Delivered to the input sink in the next frame (at the current time plus delay).
    void InjectInput(ScriptedInput action, double delay = 0);
    GameObject* Find(std::string_view name) const;
    // Renders one more frame and captures it before it is presented. Needs options.window.
    CapturedFrame Screenshot();

    Window* window() const { return window_.get(); }
    double frameDelta() const { return frameDelta_; }

private:
    std::unique_ptr<Window> window_;
    double frameDelta_;
};

}  // namespace engine
