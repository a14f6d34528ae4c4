// Tempo streams keep the pitch while changing the playing time; the pitch-shift effect does the reverse.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;

// Plays tones and clicks through tempo streams and the pitch-shift effect, then measures captured
// output for frequency, playing time and click positions. A tempo stream sits on top of a decoding
// mixer and is played itself, whereas pitch shift is attached to a single stem inside a mixer that
// is played directly. End syncs record now_, which gives the playing time on the simulated clock.
class TempoTest : public AudioTest {};

TEST_F(TempoTest, TempoChangesThePlayingTimeButNotThePitch) {
    struct Case {
        float percent;
        double playSeconds;
    };
    // Playing time is source length over rate: 2.0 / 0.5 = 4.0 s at -50 percent, and 2.0 / 1.5,
    // about 1.33 s, at +50.
    for (const Case c : {Case{-50.0f, 4.0}, Case{50.0f, 2.0 / 1.5}}) {
        SCOPED_TRACE(c.percent);
        const auto path = Write("tone.ogg", Format::OggVorbis, 44100, 2, Sine(44100, 2, 2.0, 440.0));
        const auto mixer = AudioSystem::CreateMixer(48000, true);
        const auto stem = AudioSystem::CreateFileStream(path, true);
        ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, stem));
        const auto tempo = AudioSystem::CreateTempoStream(mixer);
        ASSERT_NE(tempo, 0u);
        ASSERT_TRUE(AudioSystem::SetAttribute(tempo, AudioAttribute::Tempo, c.percent));
        double endedAt = -1.0;
        int ends = 0;
        AudioSystem::SetSync(tempo, engine::SyncKind::End, 0, [&](AudioHandle, AudioHandle) { endedAt = now_, ++ends; });
        const double started = now_;
        AudioSystem::TakeCapturedOutput();
        ASSERT_TRUE(AudioSystem::Play(tempo, true));
        Run(c.playSeconds + 1.0);
        EXPECT_EQ(ends, 1);
        EXPECT_NEAR(endedAt - started, c.playSeconds, 0.08);
        // The whole source was played.
        EXPECT_NEAR(AudioSystem::Bytes2Seconds(tempo, AudioSystem::GetPosition(tempo)), 2.0, 0.03);
        auto heard = AudioSystem::TakeCapturedOutput();
        // Keeps the first 80 percent of the playing time, 3.2 s in the slow case, so the silence
        // after the end does not enter the frequency measurement.
        heard.resize(static_cast<size_t>(2 * 48000 * c.playSeconds * 0.8));
        EXPECT_NEAR(DominantFrequency(heard, 2, 48000), 440.0, 3.0);
        EXPECT_TRUE(AudioSystem::StreamFree(tempo));  // frees the mixer with it
        EXPECT_FALSE(AudioSystem::StreamFree(mixer));
        AudioSystem::StreamFree(stem);
    }
}

TEST_F(TempoTest, ThePositionIsTheSourceTimeOfTheClicksHeardAtEveryTempo) {
    // Clicks at uneven distances, so that none keeps falling on the same place of the stretcher's
    // pieces.
    std::vector<double> clicks;
    for (double t = 0.1; t < 7.5; t += 0.1373) clicks.push_back(t);
    const auto path = Write("clicks.wav", Format::Wav, 48000, 1, Clicks(48000, 1, 8.0, clicks));
    for (const float percent : {-50.0f, -25.0f, 50.0f, 100.0f}) {
        SCOPED_TRACE(percent);
        const double ratio = 1.0 + percent / 100.0;
        RestartAudio();
        const auto mixer = AudioSystem::CreateMixer(48000, true);
        ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true)));
        const auto tempo = AudioSystem::CreateTempoStream(mixer);
        AudioSystem::SetAttribute(tempo, AudioAttribute::Tempo, percent);
        ASSERT_TRUE(AudioSystem::Play(tempo, true));
        std::vector<std::pair<double, double>> positions;  // output time, position
        // Dividing by the ratio makes each tempo cover about 7 s of source, 14 s of play at -50
        // percent, and stops short of the 8 s end.
        while (now_ < 7.0 / ratio) {
            Run(1.0 / 240.0, 1.0 / 240.0);
            positions.emplace_back(now_, AudioSystem::Bytes2Seconds(tempo, AudioSystem::GetPosition(tempo)));
        }
        const double latency = AudioSystem::OutputLatencyMs() / 1000.0;
        std::vector<double> errors;  // position when a click is heard minus the click, in playing time
        // Index of the last polled position at or before the current onset. It only moves forward,
        // which relies on the onsets coming in rising order.
        size_t at = 0;
        double lastClick = -1.0;
        for (const long k : Onsets(AudioSystem::TakeCapturedOutput(), 0.05f, 1440)) {
            const double heard = static_cast<double>(k) / 48000 + latency;
            while (at + 1 < positions.size() && positions[at + 1].first <= heard) ++at;
            // An onset outside the polled times has no position on both sides to interpolate
            // between, so it is left out.
            if (at + 1 >= positions.size() || positions[at].first > heard) continue;
            const auto& [t0, p0] = positions[at];
            const auto& [t1, p1] = positions[at + 1];
            // Straight line between two polls: from (1.000, 0.500) to (1.004, 0.502), a click
            // heard at 1.001 gets position 0.5005.
            const double position = p0 + (p1 - p0) * (heard - t0) / (t1 - t0);
            const double click = *std::min_element(clicks.begin(), clicks.end(), [&](double a, double b) {
                return std::fabs(a - position) < std::fabs(b - position);
            });
            // Two onsets in a row that map to the same click would mean the stretcher had repeated
            // it.
            EXPECT_NE(click, lastClick) << "each click is heard once";
            lastClick = click;
            // Divides source seconds by the ratio to get playing time: at +100 percent, 1 ms of
            // source is 0.5 ms for the listener.
            errors.push_back((position - click) / ratio);
        }
        // Without a minimum count, a silent capture would leave nothing to judge, and front and
        // back below need a vector that is not empty.
        ASSERT_GT(errors.size(), 20u);
        std::sort(errors.begin(), errors.end());
        // After sorting, the front holds the most negative error and the back the most positive,
        // so this is the largest error in either direction.
        EXPECT_LT(std::max(-errors.front(), errors.back()), 0.001) << "every click is heard at its position";
    }
}

TEST_F(TempoTest, PitchShiftMovesTheFrequencyAndKeepsTheLength) {
    const auto path = Write("guitar.wav", Format::Wav, 48000, 2, Sine(48000, 2, 2.0, 440.0));
    // The factor multiplies the frequency: 0.5 turns 440 Hz into 220, and 0.943874 into about
    // 415.3.
    for (const float factor : {0.5f, 0.943874f /* one semitone down */}) {
        SCOPED_TRACE(factor);
        const auto mixer = AudioSystem::CreateMixer(48000, false);
        const auto stem = AudioSystem::CreateFileStream(path, true);
        ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, stem));
        const auto fx = AudioSystem::SetPitchShift(stem);
        ASSERT_NE(fx, 0u);
        ASSERT_TRUE(AudioSystem::SetPitchShiftFactor(fx, factor));
        int ends = 0;
        double endedAt = 0.0;
        const double started = now_;
        AudioSystem::SetSync(mixer, engine::SyncKind::End, 0, [&](AudioHandle, AudioHandle) { endedAt = now_, ++ends; });
        AudioSystem::TakeCapturedOutput();
        AudioSystem::Play(mixer, true);
        Run(3.0);
        auto heard = AudioSystem::TakeCapturedOutput();
        heard.resize(2 * 48000);
        EXPECT_NEAR(DominantFrequency(heard, 2, 48000), 440.0 * factor, 3.0);
        EXPECT_EQ(ends, 1);
        // Lowering the pitch by simply playing slower would take 4 s at factor 0.5; the effect
        // must still end at 2 s.
        EXPECT_NEAR(endedAt - started, 2.0, 0.1);
        // Removed while the stem still exists, since the call needs both handles.
        EXPECT_TRUE(AudioSystem::RemoveFx(stem, fx));
        AudioSystem::StreamFree(mixer);
        AudioSystem::StreamFree(stem);
    }
}

}  // namespace

namespace {

using namespace audiotest;
using engine::AudioAttribute;
using engine::AudioSystem;

class PitchAlignmentTest : public AudioTest {};

TEST_F(PitchAlignmentTest, APitchShiftedStemStaysInStepWithTheOthers) {
    const auto path = Write("clicks.wav", Format::Wav, 48000, 1, Clicks(48000, 1, 2.0, {0.5, 1.0}));
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    const auto plain = AudioSystem::CreateFileStream(path, true);
    // A second stream on the same file with its own position, so the effect on one leaves the
    // other as a reference.
    const auto bent = AudioSystem::CreateFileStream(path, true);
    AudioSystem::MixerAddChannel(mixer, plain);
    AudioSystem::MixerAddChannel(mixer, bent);
    // Hard left and hard right keep the stems apart in the capture: channel 0 holds the plain one,
    // channel 1 the shifted one.
    AudioSystem::SetAttribute(plain, AudioAttribute::Pan, -1.0f);
    AudioSystem::SetAttribute(bent, AudioAttribute::Pan, 1.0f);
    AudioSystem::SetPitchShiftFactor(AudioSystem::SetPitchShift(bent), 0.9f);
    AudioSystem::Play(mixer, true);
    Run(1.5);
    const auto heard = AudioSystem::TakeCapturedOutput();
    for (const double click : {0.5, 1.0}) {
        SCOPED_TRACE(click);
        // Starting 0.1 s early allows for a click that comes too soon. For the click at 1.0 s the
        // search begins at frame 43200, well past the one at 0.5 s.
        const long from = static_cast<long>((click - 0.1) * 48000);
        const long left = FirstLoudFrame(heard, 0, 0.2f, from);
        const long right = FirstLoudFrame(heard, 1, 0.2f, from);
        EXPECT_NEAR(left / 48000.0, click, 0.001);
        // 1 ms is 48 frames, so any delay the pitch shifter adds must be made up for before the
        // stem is mixed.
        EXPECT_NEAR(right / 48000.0, click, 0.001);
    }
}

}  // namespace
