#include "engine/Engine.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FrameHooks.h"
#include "engine/PlatformLayer.h"
#include "engine/InputScript.h"
#include "engine/LoadHooks.h"
#include "engine/ObjectRegistry.h"
#include "engine/Paths.h"
#include "engine/QualitySettings.h"
#include "engine/RoutineRunner.h"
#include "engine/RunOptions.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ScreenshotSchedule.h"
#include "engine/Time.h"
#include "engine/Window.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<Window>& OwnedWindow() {
    static std::unique_ptr<Window> window;
    return window;
}

void RunHooks(FrameHooks::Phase phase) {
    try {
        FrameHooks::Run(phase);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void PollEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event;
    bool windowChanged = false;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) Application::Quit(0);
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
            windowChanged = true;
        }
        try {
            FrameHooks::Dispatch(event);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    // Layout and drawing this frame follow the size the window has now. The display is asked only
    // after the window told of a change (a resize, a move, a change of state): asking the X server
    // is a round trip, too dear for every frame.
    if (Window* window = Window::main(); window && windowChanged) window->RefreshDrawableSize();
}

// Watches for the scene named by ZANVEL_QUIT_ON_SCENE and quits once it has been loaded long enough. The
// first load of that scene starts the clock; scenes loaded after it do not stop it.
class QuitOnScene {
public:
    explicit QuitOnScene(const RunOptions& options) : options_(options) {
        if (!options_.quitOnScene) return;
        token_ = SceneManager::sceneLoaded.Add([this](const Scene& scene) {
            if (!loadedAt_ && scene.name == *options_.quitOnScene) loadedAt_ = Clock::now();
        });
    }
    ~QuitOnScene() {
        if (token_) SceneManager::sceneLoaded.Remove(token_);
    }
    void Check() const {
        if (!loadedAt_) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - *loadedAt_).count();
        if (elapsed >= options_.quitAfterSeconds) Application::Quit(0);
    }

private:
    const RunOptions& options_;
    std::optional<Clock::time_point> loadedAt_;
    Event<const Scene&>::Token token_ = 0;
};

// How long a frame should take when the loop has to pace itself; 0 when it runs unpaced.
double FramePeriod(const RunOptions& options, const Window* window) {
    if (options.headless && options.frameDelta) return 0;  // back to back
    if (window != nullptr && !window->headless() && window->vSyncCount() > 0) return 0;  // the swap waits
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = options.headless ? 60 : 0;  // a headless run never spins at full speed unasked
    return fps > 0 ? 1.0 / fps : 0;
}

}  // namespace

void Engine::Frame(double unscaledDelta) { Frame(unscaledDelta, nullptr); }

void Engine::Frame(double unscaledDelta, const std::function<bool()>& drawThisFrame) {
    ObjectRegistry& registry = ObjectRegistry::Instance();
    RoutineRunner& routines = RoutineRunner::Instance();
    PollEvents();
    Time::BeginFrame(unscaledDelta);
    InputInjection::DeliverDue(Time::unscaledTimeAsDouble());
    const bool draw = !drawThisFrame || drawThisFrame();
    registry.SetInFrame(true);
    RunHooks(FrameHooks::Phase::Input);
    RunHooks(FrameHooks::Phase::Audio);
    registry.RunStartAndUpdate();
    routines.StepAll(false);
    registry.RunLateUpdate();
    registry.FlushDestroyed();
    if (draw) RunHooks(FrameHooks::Phase::Render);
    routines.StepAll(true);
    if (Window* window = Window::main(); window && draw) window->Present();
    registry.FlushDestroyed();
    registry.SetInFrame(false);
    SceneManager::ProcessPendingLoads();
}

void Engine::Shutdown() {
    Application::quitting.Raise();
    ObjectRegistry::Instance().DestroyAll();
    SceneManager::Reset();
    OwnedWindow().reset();
    Window::ReleaseDriver();
}

int Engine::Run(int argc, char** argv, std::string_view firstScene) {
    IgnoreFileSizeSignal();  // a file-size limit fails a save or a log write; it does not end the game
    Application::SetCommandLineArgs(std::vector<std::string>(argv, argv + argc));
    RunOptions options;
    std::vector<ScriptedInput> script;
    try {
        options = RunOptions::FromEnvironment();
        if (options.inputScript) script = InputScript::Load(*options.inputScript);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanvel: %s\n", e.what());
        return 2;
    }
    // A headless executable has nobody at its screen.
    options.unattended = options.headless;
    RunOptions::SetCurrent(options);
    Time::SetVirtualClock(options.frameDelta.has_value());
    InputInjection::Queue(script);
    PlatformLayer::Install();

    LoadHooks::Run(LoadStage::AfterCodeLoad);
    try {
        WindowSettings settings;
        const Resolution size = Screen::RememberedWindowSize({settings.width, settings.height, 0});
        settings.width = size.width;
        settings.height = size.height;
        settings.headless = options.headless;
        settings.vSyncCount = QualitySettings::vSyncCount();
        settings.msaaSamples = QualitySettings::antiAliasing();
        OwnedWindow() = Window::Create(settings);
        Window::SetMain(OwnedWindow().get());
        Debug::Log("Window multisampling: " + std::to_string(OwnedWindow()->msaaSamples()) + " samples (" +
                   std::to_string(settings.msaaSamples) + " asked" +
                   (settings.headless && settings.msaaSamples > 0 ? "; the headless window draws without it)" : ")"));
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return 2;
    }
    LoadHooks::Run(LoadStage::BeforeSplashScreen);
    const QuitOnScene quitOnScene(options);
    ScreenshotSchedule screenshots(options.screenshots);
    InputInjection::SetScreenshotSink([&screenshots](const std::filesystem::path& file) { screenshots.WriteThisFrame(file); });
    // Only a headless run has nobody watching the frames that no screenshot keeps.
    const bool drawCapturedOnly = options.drawCapturedOnly && options.headless;
    SceneManager::LoadScene(firstScene);
    LoadHooks::Run(LoadStage::AfterSceneLoad);

    Clock::time_point last = Clock::now();
    while (!Application::isQuitRequested()) {
        const Clock::time_point frameStart = Clock::now();
        const double measured = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        if (drawCapturedOnly) {
            Frame(options.frameDelta.value_or(measured), [&screenshots] { return screenshots.DueThisFrame(); });
        } else {
            Frame(options.frameDelta.value_or(measured));
        }
        // Screenshots still to come hold the quit back: they count game time, which under load falls
        // behind the real time the quit counts.
        if (screenshots.done()) quitOnScene.Check();
        const double period = FramePeriod(options, Window::main());
        if (period > 0) {
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(period)));
        }
    }
    // SDL stays up until the process ends; the shutdown lets the GL driver go (see Window::ReleaseDriver).
    Debug::Log("Quit requested (exit code " + std::to_string(Application::exitCode()) + ")");
    const Clock::time_point quitAt = Clock::now();
    Screen::RememberWindowSize();
    InputInjection::SetScreenshotSink(nullptr);  // the schedule ends with this call
    Shutdown();
    // Said on the terminal, after the log is gone: how long the teardown took.
    std::fprintf(stderr, "zanvel: Shut down in %.3f s\n", std::chrono::duration<double>(Clock::now() - quitAt).count());
    return Application::exitCode();
}

}  // namespace engine
