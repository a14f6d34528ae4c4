/*
 * Holds the one clock state behind Time, which BeginFrame moves forward.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
}

Time::State& Time::state() {
    static State s;
    return s;
}

double Time::realtimeSinceStartupAsDouble() {
    if (state().virtualClock) return state().unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

void Time::SetTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }

void Time::BeginFrame(double unscaledDelta) {
    State& s = state();
    unscaledDelta = std::max(0.0, unscaledDelta);
    s.unscaledDelta = unscaledDelta;
    // The cap comes before the scale and spares unscaledTime: a 1 s frame at scale 0.5 and a cap
    // of 1/3 s adds about 0.167 s to time.
    s.delta = std::min(unscaledDelta, s.maximumDelta) * s.timeScale;
    s.unscaledTime += unscaledDelta;
    s.time += s.delta;
    ++s.frameCount;
}

void Time::Reset() {
    // The choice of clock survives the reset.
    const bool isVirtual = state().virtualClock;
    state() = State{};
    state().virtualClock = isVirtual;
}

}  // namespace engine
