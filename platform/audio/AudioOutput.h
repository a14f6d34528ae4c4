#pragma once
// Where mixed frames go: the SDL device, or the null output that a test or the frame clock advances.
// Both call the render callback with interleaved stereo float frames and the time at which the call
// happened on the output's own clock.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/OutputRecorder.h"

namespace engine {

using AudioRenderCallback = std::function<void(float* out, int frames, double time)>;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool IsNull() const = 0;
    virtual int SampleRate() const = 0;
    // How long a frame handed to the callback takes to become audible.
    virtual double LatencySeconds() const = 0;
    // The output's clock, in seconds.
    virtual double Now() const = 0;
    // When the callback will next ask for frames, on the output's clock (never before Now()).
    virtual double NextCallbackTime() const = 0;
    // Keeps the callback from running while held (it never waits on anything else).
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Opens the SDL audio device; null when it cannot be opened.
std::unique_ptr<AudioOutput> OpenSdlOutput(const AudioInitOptions& options, AudioRenderCallback callback,
                                           std::string& failure);

class NullAudioOutput final : public AudioOutput {
public:
    NullAudioOutput(const AudioInitOptions& options, AudioRenderCallback callback);
    bool IsNull() const override { return true; }
    int SampleRate() const override { return sampleRate_; }
    double LatencySeconds() const override { return latency_; }
    double Now() const override { return now_; }
    double NextCallbackTime() const override { return std::max(now_, nextCallback_); }
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }

    // Moves the clock on by `seconds`, calling the callback for every device period that falls due,
    // each preceded by `beforeCallback` (which tops the playback buffers up, so nothing underruns).
    void Advance(double seconds, const std::function<void()>& beforeCallback);

    bool capture = false;
    // Seconds the output's clock moves for each second handed to Advance: a device whose clock runs
    // a little fast or slow against the frame clock.
    double clockRate = 1.0;
    std::vector<float> captured;
    // Gets every mixed period too, when set.
    std::unique_ptr<OutputRecorder> recorder;

private:
    AudioRenderCallback callback_;
    int sampleRate_;
    int periodFrames_;
    double latency_;
    double now_ = 0.0;
    double nextCallback_ = 0.0;
    std::vector<float> buffer_;
    std::mutex mutex_;
};

}  // namespace engine

namespace engine {
// The SDL device list (empty while SDL's audio part is not initialised).
int SdlDeviceCount();
std::string SdlDeviceName(int index);
}  // namespace engine
