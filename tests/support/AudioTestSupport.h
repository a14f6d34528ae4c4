#pragma once
// Generated audio for the audio layer's tests: tones and click tracks written with libsndfile in each
// format the game reads, an audio system on the null output for each test, and signal measurements.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "tests/support/TestEnvironment.h"

namespace audiotest {

enum class Format { Wav, OggVorbis, Opus, Mp3 };

struct FormatCase {
    Format format;
    const char* extension;
    int sampleRate;  // Opus always decodes at 48 kHz
};

inline const FormatCase kFormats[] = {
    {Format::Wav, ".wav", 44100},
    {Format::OggVorbis, ".ogg", 44100},
    {Format::Opus, ".opus", 48000},
    {Format::Mp3, ".mp3", 44100},
};

std::vector<float> Sine(int sampleRate, int channels, double seconds, double frequency, float amplitude = 0.5f);
// Short bursts of a 1 kHz tone (5 ms) at the given times; silence elsewhere.
std::vector<float> Clicks(int sampleRate, int channels, double seconds, const std::vector<double>& times);

// Writes interleaved frames; fails the test when libsndfile refuses.
void WriteAudio(const std::filesystem::path& path, Format format, int sampleRate, int channels,
                const std::vector<float>& frames);

// The strongest frequency between 50 and 4000 Hz in a mono or stereo (left channel) signal.
double DominantFrequency(const std::vector<float>& interleaved, int channels, int sampleRate);
// Index of the first frame whose left (or right) sample exceeds `threshold`, or -1.
long FirstLoudFrame(const std::vector<float>& stereo, int channel, float threshold, long from = 0);
// Frames where the left channel turns loud (above `threshold`) after at least `quietFrames` below it.
std::vector<long> Onsets(const std::vector<float>& stereo, float threshold, long quietFrames);
float Peak(const std::vector<float>& stereo, int channel, long fromFrame, long toFrame);
// The first channel of an audio file, with its rate; empty when it cannot be read.
std::vector<float> ReadMono(const std::filesystem::path& file, int& rate);
// The first channel of interleaved stereo frames.
std::vector<float> LeftChannel(const std::vector<float>& stereo);
// The second at which `sound` starts in `mix` within [from, to) seconds: where its first tenth of
// a second correlates best (normalised, so any volume matches); none when nothing reaches 0.9.
std::optional<double> FindSound(const std::vector<float>& mix, int rate, const std::vector<float>& sound, double from, double to);
// One of the game's own sound effects (assets/sounds/NAME.opus), as mono.
std::vector<float> GameSound(const std::string& name, int& rate);

// Each test gets a fresh audio system on the null output and a folder for its files.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the frame loop at `dt` for `seconds`.
    void Run(double seconds, double dt = 1.0 / 60.0);
    // A fresh audio system, capturing, with its clock back at 0 (for each case of a table).
    void RestartAudio();
    std::filesystem::path Write(const std::string& name, Format format, int sampleRate, int channels,
                                const std::vector<float>& frames);

    testsupport::TempDir dir_{"audio"};
    double now_ = 0.0;
};

}  // namespace audiotest
