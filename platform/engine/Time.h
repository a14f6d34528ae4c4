#pragma once
// Frame time as game code reads it. The frame loop (or a test) advances it once per frame with the frame's
// unscaled length; scaled values follow timeScale (0 freezes them). realtimeSinceStartup reads the wall
// clock, unless the clock is virtual (fixed frame time, tests), where it follows the unscaled frame times.
#include <functional>

namespace engine {

class Time {
public:
    static float deltaTime() { return static_cast<float>(state().delta); }
    static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDelta); }
    static float time() { return static_cast<float>(state().time); }
    static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
    static double timeAsDouble() { return state().time; }
    static double unscaledTimeAsDouble() { return state().unscaledTime; }
    static double unscaledDeltaTimeAsDouble() { return state().unscaledDelta; }
    static float timeSinceLevelLoad() { return static_cast<float>(state().time - state().levelLoadTime); }
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    static int frameCount() { return state().frameCount; }

    static float timeScale() { return static_cast<float>(state().timeScale); }
    // Negative values are treated as 0.
    static void SetTimeScale(float scale);
    // Longest frame the scaled clock accepts (a stall does not make the game jump ahead).
    static float maximumDeltaTime() { return static_cast<float>(state().maximumDelta); }
    static void SetMaximumDeltaTime(float seconds) { state().maximumDelta = seconds; }

    // Frame loop side.
    static void BeginFrame(double unscaledDelta);
    static void MarkLevelLoaded() { state().levelLoadTime = state().time; }
    static void SetVirtualClock(bool isVirtual) { state().virtualClock = isVirtual; }
    static bool virtualClock() { return state().virtualClock; }
    // Back to frame 0 at time 0 with scale 1 (between tests).
    static void Reset();

private:
    struct State {
        double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, levelLoadTime = 0;
        double timeScale = 1, maximumDelta = 1.0 / 3.0;
        int frameCount = 0;
        bool virtualClock = false;
    };
    static State& state();
};

}  // namespace engine
