// The time stretcher of the tempo streams judged against Rubber Band (its R3 engine in real-time
// mode, the start padding it asks for fed first and its start delay cut from the output, so that its
// output frame n stands for source frame n x speed as ours does).
//
// BM_TimeStretch/<stretcher>/<speed> times stretching 20 s of stereo music at 48 kHz (a real song's
// stems mixed when ../shared/testdata is there, else made-up music) in device-sized pieces, and
// reports what each stretcher sounds like as counters:
//   cpu_per_stem             CPU seconds per second of stretched stereo audio (one stem's cost)
//   onset_error_ms           the worst distance of a click from where the output count puts it, over
//                            click tracks whose first click lies 0, 20, 50, 100 and 150 ms in
//   resume_onset_error_ms    the same after a restart 0 to 120 ms before a click
//   onsets_wrong             clicks lost or heard twice in all those tracks
//   music_spectral_error_db  log-spectral distance of the stretched music from the source's spectrum
//                            at the source time each output frame stands for
//   sweep_spectral_error_db  the same for a sine sweep from 100 Hz to 8 kHz
//   pitch_deviation_cents    root mean square deviation of a held 440 Hz tone over 50 ms windows
// BM_TimeStretch_Baseline/<speed> reads the same music back at that speed by linear interpolation.
#include <benchmark/benchmark.h>
#include <rubberband/RubberBandStretcher.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/AudioDecoder.h"
#include "audio/TimeStretcher.h"

namespace {

constexpr int kRate = 48000;
constexpr int kDevicePiece = 512;
constexpr double kMusicSeconds = 20.0;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// --- the two stretchers, behind one face ---

class Stretcher {
public:
    virtual ~Stretcher() = default;
    // Source frames per output frame; set before the first Render after a Reset.
    virtual void Start(double ratio) = 0;
    // Fewer frames than asked: the source ended and all of it was played.
    virtual int Render(engine::TimeStretcher::Source& source, float* out, int frames) = 0;
};

class OurStretcher final : public Stretcher {
public:
    void Start(double ratio) override {
        stretcher_.Reset();
        stretcher_.SetRatio(ratio);
    }
    int Render(engine::TimeStretcher::Source& source, float* out, int frames) override {
        return stretcher_.Render(source, out, frames);
    }

private:
    engine::TimeStretcher stretcher_{kRate, 2};
};

class RubberBandStretcher final : public Stretcher {
public:
    RubberBandStretcher()
        : stretcher_(kRate, 2,
                     RubberBand::RubberBandStretcher::OptionProcessRealTime |
                         RubberBand::RubberBandStretcher::OptionEngineFiner |
                         RubberBand::RubberBandStretcher::OptionThreadingNever) {
        stretcher_.setMaxProcessSize(kBlock);
        for (auto& c : in_) c.resize(kBlock);
        for (auto& c : out_) c.resize(kBlock);
        interleaved_.resize(2 * kBlock);
    }

    void Start(double ratio) override {
        stretcher_.reset();
        stretcher_.setTimeRatio(1.0 / ratio);  // its ratio is output length over input length
        ended_ = false;
        // The padding it prefers goes in first and the delay it reports comes off the output, so
        // that its output lines up with the source.
        std::fill(in_[0].begin(), in_[0].end(), 0.0f);
        std::fill(in_[1].begin(), in_[1].end(), 0.0f);
        for (size_t pad = stretcher_.getPreferredStartPad(); pad > 0;) {
            const size_t n = std::min<size_t>(pad, kBlock);
            const float* channels[2] = {in_[0].data(), in_[1].data()};
            stretcher_.process(channels, n, false);
            pad -= n;
        }
        drop_ = stretcher_.getStartDelay();
    }

    int Render(engine::TimeStretcher::Source& source, float* out, int frames) override {
        int produced = 0;
        while (produced < frames) {
            const int available = stretcher_.available();
            if (available < 0) break;  // all of it came out
            if (available > 0) {
                const int n = static_cast<int>(std::min<size_t>(
                    {static_cast<size_t>(available), static_cast<size_t>(kBlock),
                     drop_ > 0 ? drop_ : static_cast<size_t>(frames - produced)}));
                float* channels[2] = {out_[0].data(), out_[1].data()};
                stretcher_.retrieve(channels, static_cast<size_t>(n));
                if (drop_ > 0) {
                    drop_ -= static_cast<size_t>(n);
                    continue;
                }
                for (int i = 0; i < n; ++i) {
                    out[2 * (produced + i)] = out_[0][static_cast<size_t>(i)];
                    out[2 * (produced + i) + 1] = out_[1][static_cast<size_t>(i)];
                }
                produced += n;
                continue;
            }
            if (ended_) break;
            const int want = static_cast<int>(std::clamp<size_t>(stretcher_.getSamplesRequired(), 1, kBlock));
            const int n = source.Read(interleaved_.data(), want);
            for (int i = 0; i < n; ++i) {
                in_[0][static_cast<size_t>(i)] = interleaved_[static_cast<size_t>(2 * i)];
                in_[1][static_cast<size_t>(i)] = interleaved_[static_cast<size_t>(2 * i + 1)];
            }
            ended_ = n < want;
            const float* channels[2] = {in_[0].data(), in_[1].data()};
            stretcher_.process(channels, static_cast<size_t>(n), ended_);
        }
        return produced;
    }

private:
    static constexpr size_t kBlock = 1024;
    RubberBand::RubberBandStretcher stretcher_;
    std::vector<float> in_[2], out_[2], interleaved_;
    size_t drop_ = 0;
    bool ended_ = false;
};

std::unique_ptr<Stretcher> Make(const std::string& name) {
    if (name == "rubberband") return std::make_unique<RubberBandStretcher>();
    return std::make_unique<OurStretcher>();
}

// --- signals ---

using Frames = std::vector<float>;  // interleaved stereo at kRate

class FramesSource final : public engine::TimeStretcher::Source {
public:
    explicit FramesSource(const Frames& frames, size_t from = 0) : frames_(frames), position_(from) {}
    int Read(float* out, int frames) override {
        const size_t n = std::min(static_cast<size_t>(frames), frames_.size() / 2 - position_);
        std::copy_n(frames_.begin() + static_cast<long>(2 * position_), 2 * n, out);
        position_ += n;
        return static_cast<int>(n);
    }

private:
    const Frames& frames_;
    size_t position_;
};

Frames Stretch(Stretcher& stretcher, const Frames& source, double ratio, size_t from = 0) {
    stretcher.Start(ratio);
    FramesSource input(source, from);
    Frames out, piece(2 * kDevicePiece);
    for (int n; (n = stretcher.Render(input, piece.data(), kDevicePiece)) > 0;) {
        out.insert(out.end(), piece.begin(), piece.begin() + 2 * n);
        if (n < kDevicePiece) break;
    }
    return out;
}

Frames Generate(double seconds, const std::function<double(double)>& at) {
    Frames out(2 * static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size() / 2; ++i) out[2 * i] = out[2 * i + 1] = static_cast<float>(at(static_cast<double>(i) / kRate));
    return out;
}

// 5 ms bursts of a 1 kHz tone.
Frames Clicks(double seconds, const std::vector<double>& times) {
    Frames out(2 * static_cast<size_t>(seconds * kRate));
    for (const double t : times) {
        const auto start = static_cast<size_t>(t * kRate);
        for (size_t i = 0; i < static_cast<size_t>(0.005 * kRate) && start + i < out.size() / 2; ++i) {
            out[2 * (start + i)] = out[2 * (start + i) + 1] =
                static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / kRate));
        }
    }
    return out;
}

// Three stems of a real song from the middle of it, mixed; made-up music when they are not there.
const Frames& Music() {
    static const Frames music = [] {
        const auto folder = std::filesystem::path(ZANVEL_TESTDATA_DIR) / "real-songs/donnaken15-charts/pony-canyon-boxxle";
        Frames mix(2 * static_cast<size_t>(kMusicSeconds * kRate));
        bool any = false;
        for (const char* stem : {"drums.ogg", "guitar.ogg", "rhythm.ogg"}) {
            auto opened = engine::AudioDecoder::OpenFile(folder / stem);
            if (!opened.decoder) continue;
            auto& decoder = *opened.decoder;
            const int channels = decoder.Channels();
            const double step = static_cast<double>(decoder.SampleRate()) / kRate;
            decoder.Seek(decoder.Frames() / 3);
            std::vector<float> raw(static_cast<size_t>((kMusicSeconds * decoder.SampleRate() + 2) * channels));
            const auto got = static_cast<size_t>(decoder.Read(raw.data(), static_cast<std::int64_t>(raw.size()) / channels));
            for (size_t i = 0; i < mix.size() / 2; ++i) {
                const double at = static_cast<double>(i) * step;
                const auto k = static_cast<size_t>(at);
                if (k + 1 >= got) break;
                const auto t = static_cast<float>(at - static_cast<double>(k));
                for (int c = 0; c < 2; ++c) {
                    const size_t ch = static_cast<size_t>(std::min(c, channels - 1));
                    const float a = raw[k * static_cast<size_t>(channels) + ch];
                    const float b = raw[(k + 1) * static_cast<size_t>(channels) + ch];
                    mix[2 * i + static_cast<size_t>(c)] += 0.5f * (a + (b - a) * t);
                }
            }
            any = true;
        }
        if (any) return mix;
        std::fprintf(stderr, "The real song is not there: made-up music is stretched instead\n");
        return Generate(kMusicSeconds, [](double t) {
            const double notes[] = {196.0, 246.9, 293.7, 220.0};
            const double f = notes[static_cast<int>(t / 0.5) % 4];
            double v = 0.0;
            for (int h = 1; h <= 5; ++h) v += 0.25 / h * std::sin(2.0 * std::numbers::pi * f * h * t);
            const double beat = std::fmod(t, 0.25);
            if (beat < 0.03) v += 0.4 * std::exp(-beat * 150.0) * std::sin(2.0 * std::numbers::pi * 90.0 * beat);
            return v;
        });
    }();
    return music;
}

const Frames& Sweep() {
    static const Frames sweep = Generate(10.0, [](double t) {
        // Logarithmic: the phase is the integral of 100 Hz x 80^(t / 10).
        const double k = std::log(80.0) / 10.0;
        return 0.5 * std::sin(2.0 * std::numbers::pi * 100.0 * (std::exp(k * t) - 1.0) / k);
    });
    return sweep;
}

const Frames& Tone() {
    static const Frames tone = Generate(5.0, [](double t) { return 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * t); });
    return tone;
}

// --- measures ---

// Frames where the left channel turns loud after at least 20 ms of quiet.
std::vector<long> Onsets(const Frames& frames) {
    std::vector<long> onsets;
    long lastLoud = -kRate;
    for (long i = 0; i < static_cast<long>(frames.size() / 2); ++i) {
        if (std::fabs(frames[static_cast<size_t>(2 * i)]) <= 0.05f) continue;
        if (i - lastLoud > kRate / 50) onsets.push_back(i);
        lastLoud = i;
    }
    return onsets;
}

struct OnsetScore {
    double worstMs = 0.0;
    int wrong = 0;  // clicks lost or heard twice
};

// Plays the click track from source frame `from` and compares each click heard with where the
// output count puts it.
void ScoreClicks(Stretcher& stretcher, const std::vector<double>& clicks, double ratio, double from, OnsetScore& score) {
    const Frames track = Clicks(clicks.back() + 0.5, clicks);
    const auto start = static_cast<size_t>(std::llround(from * kRate));
    const std::vector<long> heard = Onsets(Stretch(stretcher, track, ratio, start));
    std::vector<double> due;
    for (const double c : clicks) {
        if (c >= from) due.push_back((std::floor(c * kRate) + 1.0 - static_cast<double>(start)) / ratio);
    }
    score.wrong += static_cast<int>(std::max(heard.size(), due.size()) - std::min(heard.size(), due.size()));
    for (size_t i = 0; i < std::min(heard.size(), due.size()); ++i) {
        score.worstMs = std::max(score.worstMs, std::fabs(static_cast<double>(heard[i]) - due[i]) * 1000.0 / kRate);
    }
}

void FFT(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
}

constexpr size_t kWindow = 2048;

// Magnitudes in dB of the Hann-windowed left channel centred on `centre`.
std::vector<double> Spectrum(const Frames& frames, double centre) {
    std::vector<std::complex<double>> x(kWindow);
    const long first = std::lround(centre) - static_cast<long>(kWindow / 2);
    for (size_t i = 0; i < kWindow; ++i) {
        const long k = first + static_cast<long>(i);
        const double v = k >= 0 && k < static_cast<long>(frames.size() / 2) ? frames[static_cast<size_t>(2 * k)] : 0.0;
        x[i] = v * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kWindow));
    }
    FFT(x);
    std::vector<double> db(kWindow / 2);
    for (size_t i = 0; i < db.size(); ++i) db[i] = 20.0 * std::log10(std::abs(x[i]) + 1e-9);
    return db;
}

// Log-spectral distance of the stretched output from the source: every 20 ms of output against
// the source's spectrum at the source time it stands for, bins from 50 Hz to 16 kHz, each floored
// 60 dB below the loudest bin of the source there.
double SpectralError(const Frames& source, const Frames& out, double ratio) {
    const double outFrames = static_cast<double>(std::min(out.size() / 2, static_cast<size_t>(static_cast<double>(source.size() / 2) / ratio)));
    const size_t low = 50 * kWindow / kRate, high = 16000 * kWindow / kRate;
    double sum = 0.0;
    int count = 0;
    for (double at = kWindow; at + kWindow < outFrames; at += kRate / 50.0) {
        const std::vector<double> got = Spectrum(out, at);
        const std::vector<double> want = Spectrum(source, at * ratio);
        const double floor = *std::max_element(want.begin(), want.end()) - 60.0;
        double square = 0.0;
        for (size_t b = low; b < high; ++b) {
            const double d = std::max(got[b], floor) - std::max(want[b], floor);
            square += d * d;
        }
        sum += std::sqrt(square / static_cast<double>(high - low));
        ++count;
    }
    return count ? sum / count : 0.0;
}

// How far the held tone's frequency strays from 440 Hz, in cents over 50 ms windows (rising zero
// crossings, placed between samples).
double PitchDeviation(const Frames& out) {
    const size_t window = kRate / 20;
    double square = 0.0;
    int count = 0;
    for (size_t start = kRate / 10; start + window + kRate / 10 < out.size() / 2; start += window) {
        double first = -1.0, last = -1.0;
        int crossings = 0;
        for (size_t i = start + 1; i < start + window; ++i) {
            const double a = out[2 * (i - 1)], b = out[2 * i];
            if (a < 0.0 && b >= 0.0) {
                const double at = static_cast<double>(i - 1) + a / (a - b);
                if (first < 0.0) first = at;
                last = at;
                ++crossings;
            }
        }
        if (crossings < 2) continue;
        const double frequency = (crossings - 1) * static_cast<double>(kRate) / (last - first);
        const double cents = 1200.0 * std::log2(frequency / 440.0);
        square += cents * cents;
        ++count;
    }
    return count ? std::sqrt(square / count) : 0.0;
}

void BM_TimeStretch(benchmark::State& state, const std::string& name) {
    const double ratio = static_cast<double>(state.range(0)) / 100.0;
    const Frames& music = Music();
    const auto stretcher = Make(name);
    double seconds = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        stretcher->Start(ratio);
        FramesSource input(music);
        std::vector<float> out(2 * kDevicePiece);
        long frames = 0;
        for (int n; (n = stretcher->Render(input, out.data(), kDevicePiece)) > 0;) {
            frames += n;
            benchmark::DoNotOptimize(out.data());
            if (n < kDevicePiece) break;
        }
        cpu += ProcessCpuSeconds() - start;
        seconds += static_cast<double>(frames) / kRate;
    }
    state.counters["cpu_per_stem"] = cpu / seconds;
    state.counters["realtime_ratio"] = seconds / cpu;

    OnsetScore first, resumed;
    for (const double offset : {0.0, 0.020, 0.050, 0.100, 0.150}) {
        std::vector<double> clicks;
        for (double t = offset; t < 2.0; t += 0.25) clicks.push_back(t);
        ScoreClicks(*stretcher, clicks, ratio, 0.0, first);
        for (const double before : {0.0, 0.010, 0.020, 0.030, 0.050, 0.080, 0.120}) {
            ScoreClicks(*stretcher, clicks, ratio, 1.0 + offset - before, resumed);
        }
    }
    state.counters["onset_error_ms"] = first.worstMs;
    state.counters["resume_onset_error_ms"] = resumed.worstMs;
    state.counters["onsets_wrong"] = first.wrong + resumed.wrong;
    state.counters["music_spectral_error_db"] = SpectralError(music, Stretch(*stretcher, music, ratio), ratio);
    state.counters["sweep_spectral_error_db"] = SpectralError(Sweep(), Stretch(*stretcher, Sweep(), ratio), ratio);
    state.counters["pitch_deviation_cents"] = PitchDeviation(Stretch(*stretcher, Tone(), ratio));
}

void BM_TimeStretch_Baseline(benchmark::State& state) {
    const double ratio = static_cast<double>(state.range(0)) / 100.0;
    const Frames& source = Music();
    const size_t count = source.size() / 2;
    std::vector<float> out(2 * kDevicePiece);
    double seconds = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        long frames = 0;
        for (double at = 0.0; at + 1.0 < static_cast<double>(count);) {
            int n = 0;
            for (; n < kDevicePiece && at + 1.0 < static_cast<double>(count); ++n, at += ratio) {
                const auto i = static_cast<size_t>(at);
                const auto t = static_cast<float>(at - static_cast<double>(i));
                out[static_cast<size_t>(2 * n)] = source[2 * i] + (source[2 * i + 2] - source[2 * i]) * t;
                out[static_cast<size_t>(2 * n + 1)] = source[2 * i + 1] + (source[2 * i + 3] - source[2 * i + 1]) * t;
            }
            benchmark::DoNotOptimize(out.data());
            frames += n;
        }
        cpu += ProcessCpuSeconds() - start;
        seconds += static_cast<double>(frames) / kRate;
    }
    state.counters["cpu_per_stem"] = cpu / seconds;
    state.counters["realtime_ratio"] = seconds / cpu;
}

constexpr int kSpeeds[] = {50, 75, 150, 200};

const bool registered = [] {
    for (const char* name : {"ours", "rubberband"}) {
        auto* bench = benchmark::RegisterBenchmark((std::string("BM_TimeStretch/") + name).c_str(),
                                                   [name](benchmark::State& state) { BM_TimeStretch(state, name); });
        for (const int speed : kSpeeds) bench->Arg(speed);
        bench->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
    }
    auto* baseline = benchmark::RegisterBenchmark("BM_TimeStretch_Baseline", BM_TimeStretch_Baseline);
    for (const int speed : kSpeeds) baseline->Arg(speed);
    baseline->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    return true;
}();

}  // namespace
