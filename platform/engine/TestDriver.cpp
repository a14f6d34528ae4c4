/*
 * Runs the engine inside a test, with each frame's length given by the caller instead of measured.
 * The constructor sets the run options, clears the engine's state, installs the platform layer and
 * may open a headless window; the destructor raises quitting and clears the state again. That
 * state belongs to the whole process, so drivers must not overlap: making a second one wipes what
 * the first was using.
 */
#include "engine/PlatformLayer.h"
#include "engine/TestDriver.h"

#include <stdexcept>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/RunOptions.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Window.h"

namespace engine {

namespace {
void ResetEngineState() {
    // Objects go first, while the scene, input and clock state they ran with is still in place.
    ObjectRegistry::Instance().DestroyAll();
    SceneManager::Reset();
    InputInjection::Reset();
    Application::Reset();
    Time::SetVirtualClock(true);
    Time::Reset();
}
}  // namespace

TestDriver::TestDriver(const TestDriverOptions& options) : frameDelta_(options.frameDelta) {
    RunOptions run = RunOptions::Current();
    run.headless = true;
    run.frameDelta = options.frameDelta;
    RunOptions::SetCurrent(run);
    ResetEngineState();
    PlatformLayer::Install();
    if (options.window) {
        WindowSettings settings;
        settings.headless = true;
        settings.width = options.width;
        settings.height = options.height;
        // No vertical sync, so frames do not wait for a display.
        settings.vSyncCount = 0;
        window_ = Window::Create(settings);
        Window::SetMain(window_.get());
    }
}

TestDriver::~TestDriver() {
    // Raised before the reset, so listeners run while the objects still exist.
    Application::quitting.Raise();
    ResetEngineState();
    // Done before window_ is destroyed as a member, so the main window pointer does not outlive
    // it.
    if (Window::main() == window_.get()) Window::SetMain(nullptr);
}

void TestDriver::Step(int frames) { Step(frames, frameDelta_); }

void TestDriver::Step(int frames, double frameDelta) {
    for (int i = 0; i < frames; ++i) Engine::Frame(frameDelta);
}

void TestDriver::StepSeconds(double seconds) {
    // The margin keeps rounding from adding a frame: with frames of 0.25 s, one second from time 0
    // takes four.
    const double until = Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (Time::unscaledTimeAsDouble() < until) Engine::Frame(frameDelta_);
}

bool TestDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::Frame(frameDelta_);
    }
    // Asked once more, so a condition met by the very last frame counts.
    return done();
}

bool TestDriver::StepUntilWithin(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that holds just as time runs out still
    // succeeds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Engine::Frame(frameDelta_);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestDriver::InjectInput(ScriptedInput action, double delay) {
    // Replaces whatever time the caller put in the action.
    action.time = Time::unscaledTimeAsDouble() + delay;
    InputInjection::Queue(action);
}

GameObject* TestDriver::Find(std::string_view name) const { return Object::Find(name); }

CapturedFrame TestDriver::Screenshot() {
    if (!window_) throw std::logic_error("TestDriver::Screenshot needs a driver made with a window");
    CapturedFrame frame;
    // After every other render hook, before Present.
    const auto hook = FrameHooks::Add(
        FrameHooks::Phase::Render,
        [&] {
            frame.width = window_->drawableWidth();
            frame.height = window_->drawableHeight();
            frame.rgba = window_->ReadPixels();
        },
        1 << 30);
    Engine::Frame(frameDelta_);
    // The hook refers to the local frame, so it must be gone before this function returns.
    FrameHooks::Remove(hook);
    return frame;
}

}  // namespace engine
