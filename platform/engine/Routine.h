#pragma once
// A routine is a C++20 coroutine that runs over frames on the main thread:
//
//   engine::Routine Blink(Image* image) {
//       while (true) {
//           image->SetEnabled(!image->enabled());
//           co_await engine::WaitForSeconds{0.5};
//       }
//   }
//   component->StartRoutine(Blink(image));
//
// It can await only the kinds below (anything else does not compile):
//   NextFrame{}                 resume in the next frame's routine phase
//   WaitForSeconds{s}           s seconds of scaled time (frozen while Time::timeScale is 0)
//   WaitForSecondsRealtime{s}   s seconds of Time::realtimeSinceStartup
//   WaitUntil{pred}, WaitWhile{pred}   checked once per frame, from the next frame on
//   WaitForEndOfFrame{}         resume after this frame has been rendered
//   an AsyncOp (by reference or shared_ptr)   resume once isDone(), checked once per frame
//   another Routine             its first step runs at once; this one resumes when it ends, and an
//                               exception that ends it is rethrown here
// Destroying a Routine (stopping it, or destroying its component) destroys the coroutine frame and every
// nested routine it awaits, so locals are released at once.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/AsyncOp.h"

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct WaitForEndOfFrame {};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for; resumed by Advance when it is over.
    struct Wait {
        std::function<bool()> ready;  // none: the next step
        bool endOfFrame = false;
    };

    struct WaitAwaiter {
        promise_type* promise;
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) { promise->wait = std::move(wait); }
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter;

    struct promise_type {
        Wait wait;
        Handle child;  // the nested routine being awaited, owned by the awaiter in this frame
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {this, {}}; }
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w) { return {this, {std::move(w.predicate), false}}; }
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {this, {nullptr, true}}; }
        WaitAwaiter await_transform(const AsyncOp& op) {
            return {this, {[&op] { return op.isDone(); }, false}};
        }
        template <class Op>
            requires std::is_base_of_v<AsyncOp, Op>
        WaitAwaiter await_transform(std::shared_ptr<Op> op) {
            return {this, {[op = std::move(op)] { return op->isDone(); }, false}};
        }
        NestedAwaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // The exception that ended the routine, if one did.
    std::exception_ptr exception() const { return handle_ ? handle_.promise().exception : nullptr; }
    // Runs the first step (up to the first wait).
    void Begin();
    // Resumes the routine (or the nested routine it waits for) if its wait is over, in the pass given:
    // the frame's routine phase, or the end of the frame. Returns true once the routine has ended.
    bool Advance(bool endOfFramePass);
    // Destroys the coroutine frame now.
    void Reset();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    static bool Advance(Handle handle, bool endOfFramePass);
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine nested;
    promise_type* parent;
    bool await_ready() const noexcept { return nested.done(); }
    bool await_suspend(Handle) {
        nested.Begin();
        if (nested.done()) return false;
        parent->child = nested.handle_;
        return true;
    }
    void await_resume() {
        parent->child = {};
        if (auto failure = nested.exception()) std::rethrow_exception(failure);
    }
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return NestedAwaiter{std::move(nested), this};
}

}  // namespace engine
