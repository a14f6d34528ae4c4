#pragma once
// Runs the routines started on components: their first step at start, then once per frame after Update
// (and once more after rendering for those waiting for the end of the frame), in the order they started.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class RoutineRunner {
public:
    static RoutineRunner& Instance();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StepAll(bool endOfFramePass);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        Routine routine;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    RoutineRunner() = default;
    // Ends the entry: logs an exception that ended it and destroys the coroutine frame.
    void Finish(Entry& entry);
    void Kill(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    int steppingDepth_ = 0;
};

}  // namespace engine
