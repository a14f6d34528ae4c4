/*
 * Simulates a device without hardware: Advance moves a clock by the time given and renders one
 * period of stereo frames for each callback that falls due.
 */
#include "audio/AudioOutput.h"

#include <algorithm>

namespace engine {

NullAudioOutput::NullAudioOutput(const AudioInitOptions& options, AudioRenderCallback callback)
    : callback_(std::move(callback)),
      sampleRate_(options.sampleRate),
      periodFrames_(std::max(1, options.sampleRate * options.devicePeriodMs / 1000)),
      latency_(options.deviceBufferMs / 1000.0),
      buffer_(static_cast<size_t>(2 * periodFrames_)) {}

void NullAudioOutput::Advance(double seconds, const std::function<void()>& beforeCallback) {
    if (seconds <= 0.0) return;
    now_ += seconds * clockRate;
    const double period = static_cast<double>(periodFrames_) / sampleRate_;
    // One call may render no period or several: at clock rate 1 with 20 ms periods, advancing 50
    // ms from 0 with the next callback due at 0 renders those at 0, 20 and 40 ms.
    while (nextCallback_ <= now_) {
        beforeCallback();
        {
            std::lock_guard lock(mutex_);
            callback_(buffer_.data(), periodFrames_, nextCallback_);
        }
        if (capture) captured.insert(captured.end(), buffer_.begin(), buffer_.end());
        if (recorder) recorder->Write(buffer_.data(), periodFrames_);
        nextCallback_ += period;
    }
}

}  // namespace engine
