/*
 * Runs a callback at a steady rate from a background thread. Run alternates between PollDue, which
 * decides whether a poll is due and plans the next, and a wait until that time. The planned time
 * is guarded by the mutex, while rate and count are atomics.
 */
#include "input/ControllerPoller.h"

#include <algorithm>

#include "engine/ThreadName.h"

namespace engine {

ControllerPoller::ControllerPoller(std::function<void()> poll) : poll_(std::move(poll)) {}

ControllerPoller::~ControllerPoller() { Stop(); }

void ControllerPoller::SetRate(int hz) {
    rate_ = std::clamp(hz, MinRate, MaxRate);
    std::lock_guard lock(mutex_);
    // A faster rate is due sooner than the slower one planned.
    if (next_ != Clock::time_point{}) next_ = std::min(next_, Clock::now() + Period());
    wake_.notify_all();
}

ControllerPoller::Clock::duration ControllerPoller::Period() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_.load()));
}

bool ControllerPoller::PollDue(Clock::time_point now) {
    {
        // The lock ends before poll_ runs, so a slow read does not block SetRate or nextPoll.
        std::lock_guard lock(mutex_);
        if (next_ == Clock::time_point{}) next_ = now;
        if (now < next_) return false;
        next_ += Period();
        // At 100 Hz with a poll due at 10 ms, a call at 12 plans 20, but one at 35 plans 45.
        if (next_ <= now) next_ = now + Period();
    }
    if (poll_) poll_();
    ++polls_;
    return true;
}

ControllerPoller::Clock::time_point ControllerPoller::nextPoll() const {
    std::lock_guard lock(mutex_);
    return next_;
}

void ControllerPoller::Start() {
    if (thread_.joinable()) return;
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void ControllerPoller::Stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    wake_.notify_all();
    thread_.join();
    thread_ = {};
}

void ControllerPoller::Run(std::stop_token stop) {
    SetCurrentThreadName("Controller Poll");
    while (!stop.stop_requested()) {
        PollDue(Clock::now());
        std::unique_lock lock(mutex_);
        wake_.wait_until(lock, stop, next_, [] { return false; });
    }
}

}  // namespace engine
