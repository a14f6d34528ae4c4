// The time stretcher: tones keep their pitch and run on without a break or a warble, every click of a
// click track is heard once and exactly where the output count puts it, the source's own pace is a
// plain copy, and a real stem keeps its level without any jump the source does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "audio/AudioDecoder.h"
#include "audio/TimeStretcher.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::TimeStretcher;

constexpr int kRate = 48000;

class FramesSource final : public TimeStretcher::Source {
public:
    FramesSource(const std::vector<float>& frames, int channels) : frames_(frames), channels_(channels) {}
    int Read(float* out, int frames) override {
        const auto total = static_cast<long>(frames_.size()) / channels_;
        const int n = static_cast<int>(std::min<long>(frames, total - position_));
        std::copy_n(frames_.begin() + position_ * channels_, n * channels_, out);
        position_ += n;
        return n;
    }

private:
    const std::vector<float>& frames_;
    const int channels_;
    long position_ = 0;
};

// The whole source stretched, rendered in uneven pieces as a device would ask for them.
std::vector<float> Stretch(const std::vector<float>& source, int channels, double ratio, int rate = kRate) {
    TimeStretcher stretcher(rate, channels);
    stretcher.SetRatio(ratio);
    FramesSource input(source, channels);
    std::vector<float> out;
    std::vector<float> piece(static_cast<size_t>(2048 * channels));
    for (int i = 0;; ++i) {
        const int ask = 97 + (i * 389) % 1500;
        const int n = stretcher.Render(input, piece.data(), ask);
        out.insert(out.end(), piece.begin(), piece.begin() + n * channels);
        if (n < ask) break;
    }
    EXPECT_TRUE(stretcher.Finished());
    return out;
}

double LargestStep(const std::vector<float>& frames, int channels, size_t from, size_t to) {
    double step = 0.0;
    for (size_t i = from + 1; i < to; ++i) {
        for (int c = 0; c < channels; ++c) {
            const size_t k = i * static_cast<size_t>(channels) + static_cast<size_t>(c);
            step = std::max(step, static_cast<double>(std::fabs(frames[k] - frames[k - static_cast<size_t>(channels)])));
        }
    }
    return step;
}

// Root mean square of every `window` frames of the first channel.
std::vector<double> Levels(const std::vector<float>& frames, int channels, size_t window) {
    std::vector<double> levels;
    const size_t count = frames.size() / static_cast<size_t>(channels);
    for (size_t start = 0; start + window <= count; start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            const double v = frames[i * static_cast<size_t>(channels)];
            sum += v * v;
        }
        levels.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return levels;
}

TEST(TimeStretchTest, ASustainedToneKeepsItsPitchLevelAndLengthWithoutABreakAtEverySpeed) {
    // 400 Hz: the 5 ms windows below hold whole periods, so a steady tone reads a steady level.
    const std::vector<float> tone = audiotest::Sine(kRate, 2, 3.0, 400.0);
    const double toneStep = 2.0 * std::numbers::pi * 400.0 * 0.5 / kRate;
    for (const double ratio : {0.5, 0.75, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const std::vector<float> out = Stretch(tone, 2, ratio);
        const size_t frames = out.size() / 2;
        EXPECT_NEAR(static_cast<double>(frames), 3.0 * kRate / ratio, 2.0) << "the length follows the speed";
        const std::vector<float> second(out.begin(), out.begin() + 2 * kRate);
        EXPECT_NEAR(audiotest::DominantFrequency(second, 2, kRate), 400.0, 1.0) << "the pitch stays";
        // No splice shows as a jump or as a dip or swell of the level (5 ms windows).
        EXPECT_LE(LargestStep(out, 2, 0, frames), 1.05 * toneStep);
        for (const double level : Levels(out, 2, kRate / 200)) EXPECT_NEAR(level, 0.5 / std::sqrt(2.0), 0.004);
    }
}

// Three notes that share no short period cannot all line up at a splice; the level over 20 ms
// windows still keeps the spread of the source's own beating, with no warble added.
TEST(TimeStretchTest, AChordOfUnrelatedNotesKeepsTheSpreadOfItsLevelAtEverySpeed) {
    std::vector<float> chord(static_cast<size_t>(2 * 6 * kRate));
    for (size_t i = 0; i < chord.size() / 2; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (const double f : {311.13, 400.0, 523.25}) v += 0.2 * std::sin(2.0 * std::numbers::pi * f * t);
        chord[2 * i] = chord[2 * i + 1] = static_cast<float>(v);
    }
    const auto spread = [](const std::vector<float>& frames) {
        std::vector<double> levels = Levels(frames, 2, kRate / 50);
        std::sort(levels.begin(), levels.end());
        return std::pair{levels[levels.size() / 100], levels[levels.size() * 99 / 100]};
    };
    const auto [low, high] = spread(chord);
    for (const double ratio : {0.5, 0.75, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto [outLow, outHigh] = spread(Stretch(chord, 2, ratio));
        EXPECT_NEAR(outLow, low, 0.006);
        EXPECT_NEAR(outHigh, high, 0.006);
    }
}

TEST(TimeStretchTest, EveryClickIsHeardOnceWhereTheOutputCountPutsItAtEverySpeed) {
    // Uneven distances, so no click keeps falling on the same place of a piece.
    std::vector<double> clicks;
    for (double t = 0.0; t < 5.8; t += 0.1373) clicks.push_back(t);
    const std::vector<float> track = audiotest::Clicks(kRate, 2, 6.0, clicks);
    for (const double ratio : {0.5, 0.75, 1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const std::vector<long> heard = audiotest::Onsets(Stretch(track, 2, ratio), 0.05f, kRate / 50);
        ASSERT_EQ(heard.size(), clicks.size()) << "each click once, none doubled or lost";
        for (size_t i = 0; i < clicks.size(); ++i) {
            SCOPED_TRACE(clicks[i]);
            // The click's first loud frame is its second frame in the source.
            const double due = (std::floor(clicks[i] * kRate) + 1.0) / ratio;
            EXPECT_NEAR(static_cast<double>(heard[i]), due, 1.0 / ratio + 1.0);
        }
    }
}

TEST(TimeStretchTest, AtTheSourcesOwnPaceTheOutputIsTheSource) {
    std::vector<float> music = audiotest::Sine(kRate, 2, 2.0, 330.0);
    const std::vector<float> clicks = audiotest::Clicks(kRate, 2, 2.0, {0.2, 0.55, 1.3});
    for (size_t i = 0; i < music.size(); ++i) music[i] = 0.5f * music[i] + 0.5f * clicks[i];
    EXPECT_EQ(Stretch(music, 2, 1.0), music);
}

TEST(TimeStretchTest, ARealStemKeepsItsLevelAndHasNoJumpOfItsOwn) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    auto opened = engine::AudioDecoder::OpenFile(testsupport::TestDataDir() /
                                                 "real-songs/donnaken15-charts/pony-canyon-boxxle/guitar.ogg");
    ASSERT_TRUE(opened.decoder) << opened.message;
    auto& decoder = *opened.decoder;
    const int channels = decoder.Channels();
    const int rate = decoder.SampleRate();
    // Ten seconds from the middle of the song.
    decoder.Seek(decoder.Frames() / 2);
    std::vector<float> stem(static_cast<size_t>(10 * rate * channels));
    stem.resize(static_cast<size_t>(decoder.Read(stem.data(), 10 * rate) * channels));
    ASSERT_GT(stem.size(), static_cast<size_t>(5 * rate * channels));
    const size_t window = static_cast<size_t>(rate);
    const std::vector<double> sourceLevels = Levels(stem, channels, window);
    const double sourceStep = LargestStep(stem, channels, 0, stem.size() / static_cast<size_t>(channels));
    const double sourceLevel = *std::max_element(sourceLevels.begin(), sourceLevels.end());
    for (const double ratio : {0.75, 1.5}) {
        SCOPED_TRACE(ratio);
        const std::vector<float> out = Stretch(stem, channels, ratio, rate);
        EXPECT_LE(LargestStep(out, channels, 0, out.size() / static_cast<size_t>(channels)), sourceStep * 1.1);
        // Over whole seconds the level stays within 1.5 dB of the loudest second of the source.
        const std::vector<double> levels = Levels(out, channels, window);
        EXPECT_LE(*std::max_element(levels.begin(), levels.end()), sourceLevel * 1.19);
        const double mean = [&] {
            double sum = 0.0;
            for (const double l : levels) sum += l * l;
            return std::sqrt(sum / static_cast<double>(levels.size()));
        }();
        const double sourceMean = [&] {
            double sum = 0.0;
            for (const double l : sourceLevels) sum += l * l;
            return std::sqrt(sum / static_cast<double>(sourceLevels.size()));
        }();
        EXPECT_NEAR(mean / sourceMean, 1.0, 0.16);
    }
}

}  // namespace
