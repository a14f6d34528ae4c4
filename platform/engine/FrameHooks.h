#pragma once
// Places where the other platform folders join the frame loop without the engine knowing them. A frame runs:
//   1. SDL events, each handed to the event handlers (window, keyboard, controllers, quit)
//   2. Time advances; scripted and injected input actions that are due go to the input sink
//   3. Input hooks: exactly one input update per frame, before any Update
//   4. Audio hooks: the output (in headless runs the null output, advanced by the frame's unscaled delta)
//      and its sync callbacks, on the main thread, so Update sees this frame's audio position
//   5. Start (components new since the last frame), then Update
//   6. Routines, then LateUpdate, then deferred destruction
//   7. Render hooks (cameras, canvases), routines waiting for the end of the frame, Present
//   8. Deferred destruction again, then pending scene loads
// Within a phase hooks run by ascending order value, then in the order they were added.
#include <cstdint>
#include <functional>

union SDL_Event;

namespace engine {

class FrameHooks {
public:
    enum class Phase { Input, Audio, Render };
    using Hook = std::function<void()>;
    using EventHandler = std::function<void(const SDL_Event&)>;
    using Id = std::uint64_t;

    static Id Add(Phase phase, Hook hook, int order = 0);
    static Id AddEventHandler(EventHandler handler, int order = 0);
    static void Remove(Id id);

    // Frame loop side.
    static void Run(Phase phase);
    static void Dispatch(const SDL_Event& event);
};

}  // namespace engine
