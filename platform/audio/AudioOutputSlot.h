#pragma once
// The hand-off between the audio worker (which renders a played stream ahead) and the device
// callback (which takes frames out). The frame ring is single-producer, single-consumer and lock-free;
// every frame carries the source time it was rendered from, so the callback can stamp what it hands to
// the device. Fields marked "device lock" are touched only while the output's lock is held (the
// callback always runs under it).
#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/AudioChannel.h"

namespace engine {

struct FrameTime {
    double source;   // seconds on the stream's timeline
    double perFrame; // timeline seconds covered by this frame
};

// What one device callback handed out of a slot: when, and which stretch of the stream's timeline.
struct HandStamp {
    double time = 0.0;
    double source = 0.0;
    double sourceEnd = 0.0;
    int frames = 0;
};

struct OutputSlot {
    static constexpr int kStamps = 8;  // enough to cover an output latency of several device periods

    OutputSlot(Channel& channel, int outputRate, int capacityFrames)
        : channel(&channel),
          samples(static_cast<size_t>(2 * capacityFrames)),
          times(static_cast<size_t>(capacityFrames)),
          capacity(static_cast<std::uint64_t>(capacityFrames)) {
        resampler.Configure(channel.sampleRate, channel.channels, outputRate);
    }

    // Worker side (graph lock).
    Channel* channel;
    StereoResampler resampler;
    double timeline = 0.0;
    std::vector<float> render;
    // A scheduled start: silent frames still to hand out before the stream's first frame, or frames
    // of the stream to drop because the moment they were due to be heard has passed.
    std::int64_t leadFrames = 0;
    std::int64_t skipFrames = 0;

    std::vector<float> samples;
    std::vector<FrameTime> times;
    const std::uint64_t capacity;
    std::atomic<std::uint64_t> written{0};
    std::atomic<std::uint64_t> read{0};
    std::atomic<bool> producerEnded{false};
    std::atomic<ChannelActivity> state{ChannelActivity::Stopped};

    // Device lock.
    bool endReached = false;
    bool starved = false;
    float gain = 1.0f;
    float pan = 0.0f;
    float appliedGain = 1.0f;
    HandStamp stamps[kStamps];
    int stampCount = 0;  // stamps[(stampCount - 1) % kStamps] is the latest

    // Main thread.
    double floor = 0.0;  // no position below this is reported (monotonic while playing)
    double frozen = 0.0; // the position while paused or stopped
    // A scheduled start: when it was asked for on the output's clock (negative for none) and how fast
    // the position runs from `frozen` then, until the first callback says more.
    double scheduledAt = -1.0;
    double scheduledPace = 0.0;
};

}  // namespace engine
