// Mixing cost of a full song: 14 stereo Ogg Vorbis stems at 44.1 kHz through one mixer and a tempo
// stream at 125 %, 60 s of source audio, on the null output. The counter realtime_ratio is how many
// seconds of audio one second of process CPU time mixes (above 1 keeps up with playback).
//
// The time stretcher alone: 20 s of stereo music-like frames (two tones and a click every 0.3 s) at
// 48 kHz stretched to 75 % and 150 % speed, against the yardstick of reading the same frames back at
// that speed by plain linear interpolation. realtime_ratio counts output seconds.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/TimeStretcher.h"

namespace {

using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;

constexpr int kStems = 14;
constexpr double kSongSeconds = 60.0;

const std::filesystem::path& StemFile() {
    static const std::filesystem::path path = [] {
        auto file = std::filesystem::temp_directory_path() / "zanvel-bench-stem.ogg";
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        std::vector<float> block(2 * 4410);
        for (long frame = 0; frame < static_cast<long>(kSongSeconds * 44100);) {
            for (int i = 0; i < 4410; ++i, ++frame) {
                const double t = static_cast<double>(frame) / 44100.0;
                const float v = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 220.0 * t) +
                                                   0.1 * std::sin(2 * std::numbers::pi * 1870.0 * t));
                block[2 * i] = v;
                block[2 * i + 1] = -v;
            }
            sf_writef_float(out, block.data(), 4410);
        }
        sf_close(out);
        return file;
    }();
    return path;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void BM_AudioMix(benchmark::State& state) {
    const auto& stem = StemFile();
    ::setenv("ZANVEL_HEADLESS", "1", 1);  // the null output: mixing as fast as the CPU allows
    AudioSystem::Init();
    double cpu = 0.0, audio = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        const AudioHandle mixer = AudioSystem::CreateMixer(48000, true);
        std::vector<AudioHandle> stems;
        for (int i = 0; i < kStems; ++i) {
            stems.push_back(AudioSystem::CreateFileStream(stem, true));
            if (!AudioSystem::MixerAddChannel(mixer, stems.back())) {
                state.SkipWithError(AudioSystem::LastErrorText().c_str());  // a song that never ends
                AudioSystem::Free();
                return;
            }
        }
        const AudioHandle tempo = AudioSystem::CreateTempoStream(mixer);
        AudioSystem::SetAttribute(tempo, AudioAttribute::Tempo, 25.0f);
        bool ended = false;
        AudioSystem::SetSync(tempo, engine::SyncKind::End, 0, [&](AudioHandle, AudioHandle) { ended = true; });
        AudioSystem::Play(tempo, true);
        while (!ended) AudioSystem::Update(0.1);
        AudioSystem::StreamFree(tempo);
        for (const auto handle : stems) AudioSystem::StreamFree(handle);
        cpu += ProcessCpuSeconds() - start;
        audio += kSongSeconds;
    }
    AudioSystem::Free();
    state.counters["realtime_ratio"] = audio / cpu;
}
BENCHMARK(BM_AudioMix)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);

constexpr int kStretchRate = 48000;
constexpr double kStretchSeconds = 20.0;

const std::vector<float>& StretchSource() {
    static const std::vector<float> frames = [] {
        const auto count = static_cast<size_t>(kStretchSeconds * kStretchRate);
        std::vector<float> out(2 * count);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kStretchRate;
            const double beat = std::fmod(t, 0.3);
            double v = 0.3 * std::sin(2 * std::numbers::pi * 196.0 * t) + 0.1 * std::sin(2 * std::numbers::pi * 1244.0 * t);
            if (beat < 0.004) v += 0.5 * std::sin(2 * std::numbers::pi * 2000.0 * beat);
            out[2 * i] = static_cast<float>(v);
            out[2 * i + 1] = static_cast<float>(-v);
        }
        return out;
    }();
    return frames;
}

class StretchInput final : public engine::TimeStretcher::Source {
public:
    int Read(float* out, int frames) override {
        const auto& source = StretchSource();
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), source.size() / 2 - position_));
        std::copy_n(source.begin() + static_cast<long>(2 * position_), 2 * n, out);
        position_ += static_cast<size_t>(n);
        return n;
    }

private:
    size_t position_ = 0;
};

constexpr int kDevicePiece = 512;

void BM_TimeStretch(benchmark::State& state) {
    const double ratio = static_cast<double>(state.range(0)) / 100.0;
    StretchSource();
    engine::TimeStretcher stretcher(kStretchRate, 2);
    std::vector<float> out(2 * kDevicePiece);
    double seconds = 0.0;
    for (auto _ : state) {
        stretcher.Reset();
        stretcher.SetRatio(ratio);
        StretchInput input;
        long frames = 0;
        for (int n; (n = stretcher.Render(input, out.data(), kDevicePiece)) > 0;) frames += n;
        benchmark::DoNotOptimize(out.data());
        seconds += static_cast<double>(frames) / kStretchRate;
    }
    state.counters["realtime_ratio"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeStretch)->Arg(75)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_TimeStretch_Baseline(benchmark::State& state) {
    const double ratio = static_cast<double>(state.range(0)) / 100.0;
    const auto& source = StretchSource();
    const size_t count = source.size() / 2;
    std::vector<float> out(2 * kDevicePiece);
    double seconds = 0.0;
    for (auto _ : state) {
        long frames = 0;
        for (double at = 0.0; at + 1.0 < static_cast<double>(count);) {
            int n = 0;
            for (; n < kDevicePiece && at + 1.0 < static_cast<double>(count); ++n, at += ratio) {
                const auto i = static_cast<size_t>(at);
                const auto t = static_cast<float>(at - static_cast<double>(i));
                out[2 * n] = source[2 * i] + (source[2 * i + 2] - source[2 * i]) * t;
                out[2 * n + 1] = source[2 * i + 1] + (source[2 * i + 3] - source[2 * i + 1]) * t;
            }
            benchmark::DoNotOptimize(out.data());
            frames += n;
        }
        seconds += static_cast<double>(frames) / kStretchRate;
    }
    state.counters["realtime_ratio"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeStretch_Baseline)->Arg(75)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
