// Tempo streams keep the pitch while changing the playing time; the pitch-shift effect does the reverse.
#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;

class TempoTest : public AudioTest {};

TEST_F(TempoTest, TempoChangesThePlayingTimeButNotThePitch) {
    struct Case {
        float percent;
        double playSeconds;
    };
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
        heard.resize(static_cast<size_t>(2 * 48000 * c.playSeconds * 0.8));
        EXPECT_NEAR(DominantFrequency(heard, 2, 48000), 440.0, 3.0);
        EXPECT_TRUE(AudioSystem::StreamFree(tempo));  // frees the mixer with it
        EXPECT_FALSE(AudioSystem::StreamFree(mixer));
        AudioSystem::StreamFree(stem);
    }
}

TEST_F(TempoTest, PitchShiftMovesTheFrequencyAndKeepsTheLength) {
    const auto path = Write("guitar.wav", Format::Wav, 48000, 2, Sine(48000, 2, 2.0, 440.0));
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
        EXPECT_NEAR(endedAt - started, 2.0, 0.1);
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
    const auto bent = AudioSystem::CreateFileStream(path, true);
    AudioSystem::MixerAddChannel(mixer, plain);
    AudioSystem::MixerAddChannel(mixer, bent);
    AudioSystem::SetAttribute(plain, AudioAttribute::Pan, -1.0f);
    AudioSystem::SetAttribute(bent, AudioAttribute::Pan, 1.0f);
    AudioSystem::SetPitchShiftFactor(AudioSystem::SetPitchShift(bent), 0.9f);
    AudioSystem::Play(mixer, true);
    Run(1.5);
    const auto heard = AudioSystem::TakeCapturedOutput();
    for (const double click : {0.5, 1.0}) {
        SCOPED_TRACE(click);
        const long from = static_cast<long>((click - 0.1) * 48000);
        const long left = FirstLoudFrame(heard, 0, 0.2f, from);
        const long right = FirstLoudFrame(heard, 1, 0.2f, from);
        EXPECT_NEAR(left / 48000.0, click, 0.001);
        EXPECT_NEAR(right / 48000.0, click, 0.005);
    }
}

}  // namespace
