#pragma once
// Work that finishes later (a scene load, a web request), polled by game code or awaited by a Routine.
#include <atomic>

namespace engine {

class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    virtual bool isDone() const = 0;
    // 0 to 1; 1 once done.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// An operation finished by calling Complete, from any thread.
class CompletionOp : public AsyncOp {
public:
    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    void Complete() { done_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> done_{false};
};

}  // namespace engine
