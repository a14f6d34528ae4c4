/*
 * Owns every started routine as an entry and steps the entries by index in starting order. Routine
 * code and destructors may start or stop routines during a step, so entries are only marked dead
 * at first. Compact removes them once steppingDepth_ is back to 0.
 */
#include "engine/RoutineRunner.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

RoutineRunner& RoutineRunner::Instance() {
    static RoutineRunner runner;
    return runner;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner == nullptr || owner->IsDestroyed() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("A routine could not be started because its object is inactive or destroyed");
        return {};
    }
    // Entries are held by pointer so that references to them survive when a routine starts another
    // and the vector grows.
    entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, owner, std::move(routine)}));
    Entry& entry = *entries_.back();
    const RoutineHandle handle{entry.id};
    ++steppingDepth_;
    entry.running = true;
    try {
        entry.routine.Begin();
    } catch (...) {
        Debug::LogException(std::current_exception());
        entry.stopRequested = true;
    }
    entry.running = false;
    // An exception in the routine's body is kept in its promise and leaves it done, so Finish logs
    // it. A first step with no wait also ends here, and the returned handle is then no longer
    // running.
    if (entry.routine.done() || entry.stopRequested) Finish(entry);
    --steppingDepth_;
    Compact();
    return handle;
}

void RoutineRunner::Finish(Entry& entry) {
    if (entry.dead) return;
    if (auto failure = entry.routine.exception()) Debug::LogException(failure);
    Kill(entry);
}

void RoutineRunner::Kill(Entry& entry) {
    // Set before the frame is destroyed, so a Stop or StopAll called from its destructors skips
    // this entry.
    entry.dead = true;
    // Destroying the frame may run destructors that stop or start routines: the list must not shrink under
    // the caller while that happens, so compaction waits.
    Routine doomed = std::move(entry.routine);
    ++steppingDepth_;
    doomed.Reset();
    --steppingDepth_;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id != handle.id || entry->dead) continue;
        if (entry->running) {
            entry->stopRequested = true;  // destroyed once its current step returns
        } else {
            Kill(*entry);
        }
        // Leaving the loop at once matters: Kill may have added entries, which invalidates the
        // iterators.
        break;
    }
    Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    bool any = false;
    // Indexed, because destructors run by Kill can append entries during the loop.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.owner != owner || entry.dead) continue;
        any = true;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            Kill(entry);
        }
    }
    if (any) Compact();
}

void RoutineRunner::StepAll(bool endOfFramePass) {
    ++steppingDepth_;
    const size_t count = entries_.size();  // routines started during this pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.dead) continue;
        entry.running = true;
        bool ended = false;
        try {
            ended = entry.routine.Advance(endOfFramePass);
        } catch (...) {
            // A wait predicate threw; the routine cannot go on.
            Debug::LogException(std::current_exception());
            ended = true;
        }
        entry.running = false;
        // A routine that stopped itself during its step is destroyed here, after its coroutine has
        // suspended.
        if (ended || entry.stopRequested) Finish(entry);
    }
    --steppingDepth_;
    Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& entry : entries_) {
        if (entry->id == handle.id) return !entry->dead;
    }
    return false;
}

size_t RoutineRunner::runningCount() const {
    size_t count = 0;
    for (const auto& entry : entries_) count += entry->dead ? 0 : 1;
    return count;
}

void RoutineRunner::Compact() {
    // At a greater depth a caller further up is still using the list, and it compacts when it
    // finishes.
    if (steppingDepth_ == 0) std::erase_if(entries_, [](const auto& entry) { return entry->dead; });
}

}  // namespace engine
