// Writes the game's built-in sound effects: short synthesised tones, sweeps and noise bursts as
// 48 kHz mono Ogg Opus files, the fixed effects in the output folder and the freestyle drum kit
// in "FreestyleDrums/<Kind>/<Kind> <layer> <variant>.opus" (three velocity layers of two variants).
// Usage: soundgen <output folder>. The same output comes from every run (fixed noise seeds).
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

// Opus accepts only a few sample rates, and this is its highest. Frame counts and sample times
// both derive from it, so half a second is 24000 frames.
constexpr int kRate = 48000;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::function<double(double t, std::minstd_rand& noise)>;

// The distribution is built anew per sample, so the generator passed in carries all the state and
// its seed fixes the sequence.
double Noise(std::minstd_rand& noise) { return std::uniform_real_distribution<double>(-1.0, 1.0)(noise); }

// Rises linearly to 1 over `attack`, then falls exponentially with `decay` as its time constant.
// With 0.005 and 0.35, the level is 1 at 0.005 s and about 0.37 at 0.355 s. Both halves meet at 1,
// so there is no jump between them.
double Envelope(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A tone whose frequency moves exponentially from `from` to `to` over `seconds`.
Signal Sweep(double from, double to, double seconds, double decay) {
    // Phase is accumulated step by step because the frequency changes; multiplying the current
    // frequency by t would bend the pitch wrongly. The lambda thus has state: it must be called
    // with rising t from 0, and a new rendering needs a fresh copy.
    return [=, phase = 0.0, last = 0.0](double t, std::minstd_rand&) mutable {
        // Equal times give equal pitch ratios: from 300 to 1800 Hz over 0.6 s, the frequency at
        // 0.3 s is about 735 Hz. Past `seconds` it holds at `to`. Both frequencies must be
        // positive.
        const double f = from * std::pow(to / from, std::min(t / seconds, 1.0));
        phase += kTwoPi * f * (t - last);
        last = t;
        return std::sin(phase) * Envelope(t, 0.005, decay);
    };
}

// Notes one after another, each a decaying sine with its octave.
Signal Arpeggio(std::vector<double> notes, double step, double decay) {
    return [=](double t, std::minstd_rand&) {
        double sum = 0.0;
        for (size_t i = 0; i < notes.size(); ++i) {
            const double local = t - static_cast<double>(i) * step;
            // Starts rise with the index, so the first note still to come ends the loop. With a
            // step of 0.08 at t = 0.1, notes 0 and 1 sound together and note 2 is not reached.
            if (local < 0) break;
            const double env = Envelope(local, 0.004, decay);
            sum += env * (std::sin(kTwoPi * notes[i] * local) + 0.3 * std::sin(kTwoPi * 2 * notes[i] * local));
        }
        return 0.5 * sum;
    };
}

// Two sawtooths, the second 6% higher, beat against each other for a rough sound; at 110 Hz their
// fundamentals lie 6.6 Hz apart.
Signal Buzz(double frequency, double decay) {
    return [=](double t, std::minstd_rand&) {
        // Subtracting the nearest whole number leaves -0.5 to 0.5, doubled to span -1 to 1. A
        // product of 0.75 gives 2 * (0.75 - 1) = -0.5.
        const double saw = 2.0 * (t * frequency - std::floor(t * frequency + 0.5));
        const double detuned = 2.0 * (t * frequency * 1.06 - std::floor(t * frequency * 1.06 + 0.5));
        return 0.5 * (saw + detuned) * Envelope(t, 0.003, decay);
    };
}

// Noise through a one-pole filter: `brightness` 0 is dull, 1 keeps every high frequency.
Signal NoiseBurst(double brightness, double decay, double tone = 0.0, double toneLevel = 0.0) {
    // Carries filter state between calls, so samples must be asked for in order and each rendering
    // needs its own copy.
    return [=, low = 0.0, previous = 0.0](double t, std::minstd_rand& noise) mutable {
        const double n = Noise(noise);
        low += (n - low) * (0.05 + 0.9 * brightness);
        const double high = n - previous;
        previous = n;
        // Above 0.8 the filtered noise gives way to the difference of neighbouring samples, which
        // favours high frequencies. That difference can reach 2, hence the 0.6. The hi-hat takes
        // this path in each layer, while the snare peaks at 0.8 and stays on the low-pass side.
        const double body = brightness > 0.8 ? high * 0.6 : low;
        const double pitched = toneLevel * std::sin(kTwoPi * tone * t);
        return (body + pitched) * Envelope(t, 0.001, decay);
    };
}

// The partials are not whole multiples of the base, which makes the tone clang instead of forming
// a clear note. Their weights add up to at most 5 * 0.15 + 0.2 = 0.95, just short of clipping.
Signal Metal(double base, double decay) {
    return [=](double t, std::minstd_rand& noise) {
        const double ratios[] = {1.0, 1.47, 1.98, 2.53, 3.17};
        double sum = 0.0;
        for (const double r : ratios) sum += std::sin(kTwoPi * base * r * t);
        return (0.15 * sum + 0.2 * Noise(noise)) * Envelope(t, 0.001, decay);
    };
}

// Takes the signal by value, so the state that a sweep or noise burst builds up stays in this copy
// and the caller's signal remains at its start.
bool Write(const std::filesystem::path& path, double seconds, double gain, unsigned seed, Signal signal) {
    std::filesystem::create_directories(path.parent_path());
    std::minstd_rand noise(seed);
    const auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> data(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Covers the last 10 ms, or 480 frames: halfway through it is 0.5, and on the final frame
        // about 0.002.
        const double fadeOut = std::min(1.0, (seconds - t) / 0.01);  // no click at the end
        data[i] = static_cast<float>(std::clamp(gain * fadeOut * signal(t, noise), -1.0, 1.0));
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    double compression = 0.6;  // short effects: a low bit rate is plenty
    // Must come before the first write, because the encoder's settings can no longer change once
    // it has audio.
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof(compression));
    const bool ok = sf_writef_float(file, data.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
    sf_close(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    struct Effect {
        const char* name;
        double seconds;
        double gain;
        Signal signal;
    };
    // The length of the file is separate from the timing inside the signal: "star_deployed" sweeps
    // for 0.6 s, then holds its top pitch until 0.8 s.
    const std::vector<Effect> effects{
        {"notes_ripple_up_01", 0.6, 0.5, Arpeggio({523.3, 659.3, 784.0, 1046.5}, 0.08, 0.15)},
        {"sp_awarded", 0.5, 0.6, Arpeggio({880.0, 1318.5}, 0.07, 0.18)},
        {"star_available", 0.7, 0.6, Arpeggio({659.3, 880.0, 1108.7, 1318.5}, 0.06, 0.2)},
        {"star_deployed", 0.8, 0.5, Sweep(300.0, 1800.0, 0.6, 0.35)},
        {"star_release", 0.6, 0.5, Sweep(1200.0, 300.0, 0.5, 0.25)},
        {"bad_note1", 0.25, 0.45, Buzz(110.0, 0.08)},
        {"bad_note2", 0.25, 0.45, Buzz(123.5, 0.08)},
        {"bad_note3", 0.25, 0.45, Buzz(98.0, 0.08)},
        {"bad_note4", 0.25, 0.45, Buzz(130.8, 0.08)},
        {"bad_note5", 0.25, 0.45, Buzz(87.3, 0.08)},
        {"ui_lose_multiplier", 0.5, 0.5, Sweep(600.0, 150.0, 0.4, 0.2)},
        {"ui_rewind_highway_sound", 1.0, 0.4, Sweep(200.0, 2000.0, 1.0, 0.6)},
        {"gh3_sudden_death", 1.5, 0.7, Sweep(180.0, 40.0, 1.2, 0.6)},
        {"UIScrollUp", 0.08, 0.4, Sweep(1200.0, 1500.0, 0.05, 0.03)},
        {"UIScrollDown", 0.08, 0.4, Sweep(1000.0, 800.0, 0.05, 0.03)},
        {"UIConfirm", 0.2, 0.5, Arpeggio({880.0, 1174.7}, 0.05, 0.06)},
        {"UICancel", 0.2, 0.5, Arpeggio({659.3, 440.0}, 0.05, 0.06)},
    };
    // One counter runs through the effects and then the kit, so the first snare gets seed 18.
    // Adding or removing an effect shifts the seeds of the whole kit and changes its noise.
    unsigned seed = 1;
    for (const auto& effect : effects) {
        if (!Write(out / (std::string(effect.name) + ".opus"), effect.seconds, effect.gain, seed++, effect.signal)) return 1;
    }

    // `make` builds a new signal for each file from the velocity. Kinds that ignore it, such as
    // the kick, differ between layers only in gain.
    struct Drum {
        const char* kind;
        double seconds;
        std::function<Signal(double velocity)> make;
    };
    const std::vector<Drum> kit{
        {"Snare", 0.3, [](double v) { return NoiseBurst(0.4 + 0.4 * v, 0.07, 190.0, 0.5); }},
        {"Kick", 0.4, [](double) { return Sweep(130.0, 45.0, 0.12, 0.15); }},
        {"Tom1", 0.5, [](double) { return Sweep(260.0, 200.0, 0.2, 0.18); }},
        {"Tom2", 0.5, [](double) { return Sweep(190.0, 145.0, 0.2, 0.2); }},
        {"Tom3", 0.6, [](double) { return Sweep(130.0, 100.0, 0.25, 0.24); }},
        {"Hihat", 0.15, [](double v) { return NoiseBurst(0.85 + 0.1 * v, 0.03); }},
        {"Ride", 0.9, [](double) { return Metal(420.0, 0.4); }},
        {"Crash", 1.4, [](double v) { return NoiseBurst(0.5 + 0.3 * v, 0.5, 0.0, 0.0); }},
    };
    // Indexed by layer - 1, so it needs as many entries as the loop below has layers.
    const double layerGains[] = {0.35, 0.65, 1.0};
    for (const auto& drum : kit) {
        for (int layer = 1; layer <= 3; ++layer) {
            for (int variant = 1; variant <= 2; ++variant) {
                // Gives 1/3, 2/3 and 1. For the snare this raises the brightness from about 0.53
                // to 0.8, so harder hits are sharper as well as louder.
                const double velocity = layer / 3.0;
                const auto name = std::string(drum.kind) + " " + std::to_string(layer) + " " + std::to_string(variant);
                const auto path = out / "FreestyleDrums" / drum.kind / (name + ".opus");
                // The second variant is a touch quieter and has other noise, so repeats do not sound identical.
                const double gain = 0.8 * layerGains[layer - 1] * (variant == 1 ? 1.0 : 0.92);
                // The softest layer's second variant is written with a gain of 0.8 * 0.35 * 0.92,
                // about 0.26. A failure ends the run with code 1 and leaves the files already
                // written in place.
                if (!Write(path, drum.seconds, gain, seed++, drum.make(velocity))) return 1;
            }
        }
    }
    return 0;
}
