#pragma once
// Reads the controllers at the set polling rate on its own thread ("Controller Poll"), whatever the frame
// rate: each read queues the devices' changes as events stamped at that moment, so a press shorter than a
// frame is seen and its time is known to a period of the rate. The frame loop hands the queued events to
// the input layer as before.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class ControllerPoller {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int MinRate = 60;
    static constexpr int MaxRate = 1000;

    // poll reads the devices once; it runs on the poller's thread once Start has been called.
    explicit ControllerPoller(std::function<void()> poll);
    ~ControllerPoller();
    ControllerPoller(const ControllerPoller&) = delete;
    ControllerPoller& operator=(const ControllerPoller&) = delete;

    // Polls per second, clamped to MinRate..MaxRate; takes effect from the next poll.
    void SetRate(int hz);
    int rate() const { return rate_.load(); }

    // Runs the poll when a period has passed since the last one and returns whether it did. A poller that
    // fell behind (a stalled thread) goes on from now instead of catching up with a burst of reads.
    bool PollDue(Clock::time_point now);
    // When the next poll is due.
    Clock::time_point nextPoll() const;
    std::uint64_t pollCount() const { return polls_.load(); }

    void Start();
    void Stop();

private:
    void Run(std::stop_token stop);
    Clock::duration Period() const;

    std::function<void()> poll_;
    std::atomic<int> rate_{240};
    std::atomic<std::uint64_t> polls_{0};
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    Clock::time_point next_{};
    std::jthread thread_;
};

}  // namespace engine
