#include "shell/RoutineScheduler.h"

#include "engine/Debug.h"

namespace zanvel {

RoutineScheduler::State& RoutineScheduler::Containers() {
    static State state;
    return state;
}

void RoutineScheduler::Start(engine::Routine routine) {
    routine.Begin();
    if (routine.done()) Retire(std::move(routine));
    else Containers().NextPass.push_back(std::move(routine));
}

bool RoutineScheduler::Step(engine::Routine& routine) {
    // Outside a frame there is no rendering to wait for: a wait for the end of the frame is over once
    // this pass has stepped the routine.
    return !routine.Advance(false) && !routine.Advance(true);
}

void RoutineScheduler::RunPass() {
    State& state = Containers();
    while (!state.CurrentPass.empty()) {
        engine::Routine routine = std::move(state.CurrentPass.front());
        state.CurrentPass.pop_front();
        if (Step(routine)) state.NextPass.push_back(std::move(routine));
        else Retire(std::move(routine));
    }
}

void RoutineScheduler::RunAll() {
    State& state = Containers();
    while (!state.NextPass.empty()) {
        std::swap(state.CurrentPass, state.NextPass);
        RunPass();
    }
    state.Finished.clear();
}

// An exception that ended a routine is logged; the routine is kept until the run ends.
void RoutineScheduler::Retire(engine::Routine routine) {
    if (auto failure = routine.exception()) engine::Debug::LogException(failure);
    Containers().Finished.push_back(std::move(routine));
}

std::size_t RoutineScheduler::HeldCount() {
    const State& state = Containers();
    return state.CurrentPass.size() + state.NextPass.size() + state.Finished.size();
}

}  // namespace zanvel
