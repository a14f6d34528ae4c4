#pragma once
// Start-up steps registered by the program before the engine runs, run once each in this order:
//   AfterCodeLoad        first of all, before the window exists (the log bridge)
//   BeforeSplashScreen   once the window exists, before the first scene
//   AfterSceneLoad       after the first scene has been built (its objects are awake)
// Within a stage, in the order they were registered.
#include <functional>

namespace engine {

enum class LoadStage { AfterCodeLoad, BeforeSplashScreen, AfterSceneLoad };

class LoadHooks {
public:
    static void Register(LoadStage stage, std::function<void()> hook);
    // Runs the stage's hooks; an exception from one is logged and the next still runs.
    static void Run(LoadStage stage);
    static void Clear();
};

}  // namespace engine
