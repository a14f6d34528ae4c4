/*
 * Turns awaited values into a Wait kept in the promise, and resumes a suspended coroutine once
 * that wait is over. Advance goes down the chain of nested routines to the innermost one, which
 * alone has its wait tested.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is fixed when the co_await is reached, not at the first check.
    const double until = Time::timeAsDouble() + w.seconds;
    return {this, {[until] { return Time::timeAsDouble() >= until; }, false}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    const double until = Time::realtimeSinceStartupAsDouble() + w.seconds;
    return {this, {[until] { return Time::realtimeSinceStartupAsDouble() >= until; }, false}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return {this, {[predicate = std::move(w.predicate)] { return !predicate(); }, false}};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void Routine::Reset() {
    // The handle is cleared before destroy, so destructors that reach this Routine find it empty.
    if (handle_) std::exchange(handle_, {}).destroy();
}

void Routine::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::Advance(bool endOfFramePass) { return !handle_ || Advance(handle_, endOfFramePass); }

bool Routine::Advance(Handle handle, bool endOfFramePass) {
    if (handle.done()) return true;
    promise_type& promise = handle.promise();
    if (promise.child) {
        // When the nested routine ends, its parent resumes in the same pass.
        if (!Advance(promise.child, endOfFramePass)) return false;
    } else {
        if (promise.wait.endOfFrame != endOfFramePass) return false;
        if (promise.wait.ready && !promise.wait.ready()) return false;
    }
    // Must come before resume, which stores the next wait here.
    promise.wait = {};
    handle.resume();
    return handle.done();
}

}  // namespace engine
