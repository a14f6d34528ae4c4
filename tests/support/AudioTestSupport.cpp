/*
 * Makes interleaved float signals, stores them as audio files, measures signals, and steps the
 * audio system along a test's own clock. Sample c of frame i sits at i * channels + c; the
 * measures that take `stereo` fix channels at 2 and drop a trailing half frame. The fixture starts
 * a capturing system before each test, Run moves it forward by adding to now_, and TearDown frees
 * it.
 */
#include "tests/support/AudioTestSupport.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace audiotest {

std::vector<float> Sine(int sampleRate, int channels, double seconds, double frequency, float amplitude) {
    const auto frames = static_cast<size_t>(seconds * sampleRate);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const auto value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c) out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<float>(value);
    }
    return out;
}

std::vector<float> Clicks(int sampleRate, int channels, double seconds, const std::vector<double>& times) {
    const auto frames = static_cast<size_t>(seconds * sampleRate);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    // At 44100 Hz this is 220 frames (220.5 cut off). A click that reaches past the end is clipped
    // by the loop below, and where two overlap the later one in `times` overwrites the earlier
    // instead of adding to it.
    const auto length = static_cast<size_t>(0.005 * sampleRate);
    for (const double t : times) {
        const auto start = static_cast<size_t>(t * sampleRate);
        for (size_t i = 0; i < length && start + i < frames; ++i) {
            const auto value = 0.8 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / sampleRate);
            for (int c = 0; c < channels; ++c) {
                out[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<float>(value);
            }
        }
    }
    return out;
}

void WriteAudio(const std::filesystem::path& path, Format format, int sampleRate, int channels,
                const std::vector<float>& frames) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    switch (format) {
        case Format::Wav: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; break;
        case Format::OggVorbis: info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS; break;
        case Format::Opus: info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS; break;
        case Format::Mp3: info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; break;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT returns only from this helper, so a caller runs on after a failure unless it checks
    // for one itself.
    ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    const auto count = static_cast<sf_count_t>(frames.size() / static_cast<size_t>(channels));
    EXPECT_EQ(sf_writef_float(file, frames.data(), count), count);
    sf_close(file);
}

double DominantFrequency(const std::vector<float>& interleaved, int channels, int sampleRate) {
    // Goertzel power over a 1 Hz grid; the signals are pure tones, so the peak is unambiguous.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    double bestFrequency = 0.0, bestPower = -1.0;
    for (double f = 50.0; f <= 4000.0; f += 1.0) {
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * f / sampleRate);
        double s1 = 0.0, s2 = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            // The recurrence keeps two past values per tested frequency; only the first channel
            // enters it.
            const double s = interleaved[i * static_cast<size_t>(channels)] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        // Strictly greater, so the lowest of equal peaks wins; silent or empty input scores 0
        // everywhere and gives the first grid step, 50 Hz.
        if (power > bestPower) bestPower = power, bestFrequency = f;
    }
    return bestFrequency;
}

long FirstLoudFrame(const std::vector<float>& stereo, int channel, float threshold, long from) {
    for (size_t i = static_cast<size_t>(from); 2 * i + 1 < stereo.size(); ++i) {
        if (std::fabs(stereo[2 * i + static_cast<size_t>(channel)]) > threshold) return static_cast<long>(i);
    }
    return -1;
}

std::vector<long> Onsets(const std::vector<float>& stereo, float threshold, long quietFrames) {
    std::vector<long> onsets;
    // Puts the last loud frame far enough back that a loud frame 0 counts as an onset. With
    // quietFrames 100 and loud frames 10, 50 and 151, the onsets are 10 and 151: 50 - 10 is within
    // the gap, 151 - 50 = 101 exceeds it.
    long lastLoud = -quietFrames - 1;
    for (long i = 0; 2 * static_cast<size_t>(i) + 1 < stereo.size(); ++i) {
        if (std::fabs(stereo[2 * static_cast<size_t>(i)]) <= threshold) continue;
        if (i - lastLoud > quietFrames) onsets.push_back(i);
        lastLoud = i;
    }
    return onsets;
}

float Peak(const std::vector<float>& stereo, int channel, long fromFrame, long toFrame) {
    float peak = 0.0f;
    // The range is half open and is cut at the signal's end; an empty one gives 0.
    for (long i = fromFrame; i < toFrame && 2 * static_cast<size_t>(i) + 1 < stereo.size(); ++i) {
        peak = std::max(peak, std::fabs(stereo[2 * static_cast<size_t>(i) + static_cast<size_t>(channel)]));
    }
    return peak;
}

std::vector<float> ReadMono(const std::filesystem::path& file, int& rate) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    // `rate` keeps its old value on this path.
    if (!handle) return {};
    std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(handle, frames.data(), info.frames);
    sf_close(handle);
    rate = info.samplerate;
    std::vector<float> mono(static_cast<size_t>(info.frames));
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = frames[i * static_cast<size_t>(info.channels)];
    return mono;
}

std::vector<float> LeftChannel(const std::vector<float>& stereo) {
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
}

std::optional<double> FindSound(const std::vector<float>& mix, int rate, const std::vector<float>& sound, double from, double to) {
    // At 48000 Hz at most 4800 samples are compared.
    const size_t length = std::min(sound.size(), static_cast<size_t>(rate / 10));
    if (length == 0 || mix.size() <= length) return std::nullopt;
    double soundEnergy = 0;
    for (size_t i = 0; i < length; ++i) soundEnergy += double(sound[i]) * sound[i];
    double best = 0;
    size_t bestAt = 0;
    // A window starting below `end` never reads past the mix, however large `to` is.
    const size_t end = std::min(mix.size() - length, static_cast<size_t>(std::max(0.0, to) * rate));
    for (size_t at = static_cast<size_t>(std::max(0.0, from) * rate); at < end; ++at) {
        if (std::abs(mix[at]) < 1e-4f && std::abs(mix[at + length / 2]) < 1e-4f) continue;  // silence
        double dot = 0, energy = 0;
        for (size_t i = 0; i < length; ++i) {
            dot += double(mix[at + i]) * sound[i];
            energy += double(mix[at + i]) * mix[at + i];
        }
        // Dividing by both energies cancels volume: a copy at half volume has dot 0.5 E and energy
        // 0.25 E, so 0.5 E / sqrt(0.25 E * E) = 1. An inverted copy scores -1 and never beats the
        // starting 0.
        const double score = energy > 0 ? dot / std::sqrt(energy * soundEnergy) : 0;
        if (score > best) best = score, bestAt = at;
    }
    if (best < 0.9) return std::nullopt;
    return static_cast<double>(bestAt) / rate;
}

std::vector<float> GameSound(const std::string& name, int& rate) {
    return ReadMono(testsupport::FixturesDir() / ".." / ".." / "assets" / "sounds" / (name + ".opus"), rate);
}

void AudioTest::SetUp() {
    ASSERT_TRUE(engine::AudioSystem::Init());
    ASSERT_TRUE(engine::AudioSystem::IsNullOutput());
    engine::AudioSystem::SetCaptureOutput(true);
}

// GoogleTest runs this even when SetUp or the test body failed, so the next test starts from a
// freed system.
void AudioTest::TearDown() { engine::AudioSystem::Free(); }

void AudioTest::RestartAudio() {
    engine::AudioSystem::Free();
    ASSERT_TRUE(engine::AudioSystem::Init());
    engine::AudioSystem::SetCaptureOutput(true);
    now_ = 0.0;
}

void AudioTest::Run(double seconds, double dt) {
    // The half step absorbs rounding in the repeated sum: 0.1 s at 1/60 makes 6 updates, where a
    // sum just short of 0.1 would otherwise add a seventh. Time that is no multiple of `dt` goes
    // to the nearest count, so 1 s at 0.3 makes 3.
    for (double end = now_ + seconds; now_ + dt / 2 < end; now_ += dt) engine::AudioSystem::Update(dt);
}

std::filesystem::path AudioTest::Write(const std::string& name, Format format, int sampleRate, int channels,
                                       const std::vector<float>& frames) {
    auto path = dir_ / name;
    WriteAudio(path, format, sampleRate, channels, frames);
    return path;
}

}  // namespace audiotest
