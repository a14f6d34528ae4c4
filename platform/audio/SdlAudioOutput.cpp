#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>

#include "audio/AudioOutput.h"

namespace engine {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(AudioRenderCallback callback)
        : callback_(std::move(callback)), start_(std::chrono::steady_clock::now()) {}
    ~SdlAudioOutput() override {
        if (device_) SDL_CloseAudioDevice(device_);
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(const AudioInitOptions& options, std::string& failure) {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                failure = SDL_GetError();
                return false;
            }
            ownsSubsystem_ = true;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = options.sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        // SDL wants a power of two; take the one nearest to the period asked for.
        const int periodFrames = std::max(64, options.sampleRate * options.devicePeriodMs / 1000);
        int samples = 64;
        while (samples * 2 <= periodFrames) samples *= 2;
        wanted.samples = static_cast<Uint16>(samples);
        wanted.callback = &SdlAudioOutput::Trampoline;
        wanted.userdata = this;
        const char* name = nullptr;
        if (options.device >= 0) {
            name = SDL_GetAudioDeviceName(options.device, 0);
            if (!name) {
                failure = "no audio device " + std::to_string(options.device);
                return false;
            }
        }
        device_ = SDL_OpenAudioDevice(name, 0, &wanted, &obtained_, 0);
        if (!device_) {
            failure = SDL_GetError();
            return false;
        }
        // SDL keeps one buffer queued ahead of the one a callback fills, so what a callback hands out
        // starts to be heard a whole buffer after it is due, and then behind the device's own buffer.
        // SDL says nothing of that one, so the configured device buffer stands for it.
        period_ = static_cast<double>(obtained_.samples) / obtained_.freq;
        latency_ = period_ + options.deviceBufferMs / 1000.0;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    bool IsNull() const override { return false; }
    int SampleRate() const override { return obtained_.freq; }
    double LatencySeconds() const override { return latency_; }
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    double NextCallbackTime() const override {
        const double now = Now();
        const double due = lastDue_.load(std::memory_order_relaxed) + period_;
        return due >= now && due < now + period_ ? due : now;
    }
    void Lock() override { SDL_LockAudioDevice(device_); }
    void Unlock() override { SDL_UnlockAudioDevice(device_); }

private:
    static void SDLCALL Trampoline(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioOutput*>(user);
        self->callback_(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)), self->Due());
    }

    // When the buffer being filled is due, on the output's clock. The device consumes buffers at a
    // steady rate while the callback runs whenever the system schedules it, so the time is kept on
    // a steady grid of buffer periods that follows the callbacks slowly; a callback far off the
    // grid (the first one, or after a stall) starts the grid again.
    double Due() {
        const double now = Now();
        const double predicted = lastDue_.load(std::memory_order_relaxed) + period_;
        const double due = std::fabs(now - predicted) > period_ ? now : predicted + (now - predicted) * kFollow;
        lastDue_.store(due, std::memory_order_relaxed);
        return due;
    }

    static constexpr double kFollow = 0.05;

    AudioRenderCallback callback_;
    std::chrono::steady_clock::time_point start_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    double latency_ = 0.0;
    double period_ = 0.0;
    std::atomic<double> lastDue_{-1.0e9};
    bool ownsSubsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlOutput(const AudioInitOptions& options, AudioRenderCallback callback,
                                           std::string& failure) {
    auto output = std::make_unique<SdlAudioOutput>(std::move(callback));
    if (!output->Open(options, failure)) return nullptr;
    return output;
}

}  // namespace engine

namespace engine {

int SdlDeviceCount() { return SDL_WasInit(SDL_INIT_AUDIO) ? std::max(0, SDL_GetNumAudioDevices(0)) : 0; }

std::string SdlDeviceName(int index) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return {};
    const char* name = SDL_GetAudioDeviceName(index, 0);
    return name ? name : "";
}

}  // namespace engine
