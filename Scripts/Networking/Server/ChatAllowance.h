#pragma once
// How many chat lines a seat may have relayed: a burst of a few lines at once, then one line for every
// `refillSeconds` that passes. People type far slower than that; a peer that sends lines faster than
// anyone can read them has the rest dropped, so its flood never piles up in the other peers' queues
// (a queue that grows too long gets that peer dropped, which would hand the flood its victims).
#include <algorithm>
#include <chrono>

namespace ZVNet {

class ChatAllowance {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double burstLines = 10.0;
    static constexpr double refillSeconds = 0.5;

    // Whether a line sent at `now` may be relayed; it takes one line of the allowance when it may.
    bool Take(Clock::time_point now) {
        // A full allowance stays full however long ago the last line was, so a fresh one needs no
        // time of its own to start from.
        const double seconds = std::chrono::duration<double>(now - last_).count();
        lines_ = std::min(burstLines, lines_ + std::max(0.0, seconds) / refillSeconds);
        last_ = now;
        if (lines_ < 1.0) return false;
        lines_ -= 1.0;
        return true;
    }

private:
    double lines_ = burstLines;
    Clock::time_point last_{};
};

}  // namespace ZVNet
