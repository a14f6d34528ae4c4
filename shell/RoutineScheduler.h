#pragma once
// Runs routines without a scene component: each pass steps every queued routine once, in the order
// they were queued, and RunAll keeps running passes until every routine has ended. A routine waits
// between steps for the next pass, an engine AsyncOp or a nested routine (which runs inside it:
// its first step at once, its later steps ahead of the parent's in each pass, and the parent
// continues in the pass in which the nested one ends). The routine type only accepts those waits,
// so nothing else can be yielded.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/Routine.h"

namespace zanvel {

class RoutineScheduler {
public:
    // Gives the routine its first step now and queues it for the next pass unless it has ended.
    static void Start(engine::Routine routine);
    // Runs passes until no routine is queued, then forgets the routines that ended. Blocks the
    // calling thread meanwhile: give it only routines that end.
    static void RunAll();

    // Routines in the queues or in Finished, for checks that nothing is left behind.
    static std::size_t HeldCount();

private:
    struct State {
        std::deque<engine::Routine> CurrentPass;
        std::deque<engine::Routine> NextPass;
        std::vector<engine::Routine> Finished;
    };
    static State& Containers();
    // Advances the routine if what it waits for is over; true while it still runs.
    static bool Step(engine::Routine& routine);
    static void RunPass();
    static void Retire(engine::Routine routine);
};

}  // namespace zanvel
