// Short sounds: the low-latency path and the limit on simultaneous plays.
#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioHandle;
using engine::AudioSystem;

// Loads short sounds with SampleLoad, takes a channel per play from SampleGetChannel, and checks
// how soon a hit reaches the output and how many can sound together. A channel counts against the
// limit while it plays and becomes available again when the sound ends.
class SampleTest : public AudioTest {};

TEST_F(SampleTest, ASampleIsHeardInTheNextDevicePeriodWhileASongIsBuffered) {
    // The song is kept at 0.05 so that the 0.3 threshold used below can be crossed only by the
    // hit, which is written at 0.5.
    const auto song = Write("song.wav", Format::Wav, 48000, 2, Sine(48000, 2, 4.0, 220.0, 0.05f));
    const auto hit = Write("Snare 1 1.opus", Format::Opus, 48000, 2, std::vector<float>(2 * 4800, 0.5f));
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(song, true));
    AudioSystem::Play(mixer, true);
    Run(0.5);
    const auto sample = AudioSystem::SampleLoad(hit, 4);
    ASSERT_NE(sample, 0u) << AudioSystem::LastErrorText();
    const auto channel = AudioSystem::SampleGetChannel(sample);
    ASSERT_NE(channel, 0u);
    AudioSystem::TakeCapturedOutput();
    ASSERT_TRUE(AudioSystem::Play(channel, false));
    Run(1.0 / 60.0);
    const auto heard = AudioSystem::TakeCapturedOutput();
    const long onset = FirstLoudFrame(heard, 0, 0.3f);
    ASSERT_GE(onset, 0);
    // The hit must start within one device latency of captured output: at 20 ms that is 960
    // frames. Waiting behind the song's buffered audio would push it later.
    EXPECT_LT(onset, 48000 * AudioSystem::OutputLatencyMs() / 1000.0);
}

TEST_F(SampleTest, AtMostMaxPlaysChannelsPlayAtOnce) {
    const auto path = Write("bad_note1.opus", Format::Opus, 48000, 1, Sine(48000, 1, 0.2, 880.0));
    const auto sample = AudioSystem::SampleLoad(path, 2);
    ASSERT_NE(sample, 0u);
    const auto first = AudioSystem::SampleGetChannel(sample);
    AudioSystem::Play(first, false);
    const auto second = AudioSystem::SampleGetChannel(sample);
    AudioSystem::Play(second, false);
    EXPECT_NE(first, second);
    // Both of the 2 allowed plays are still sounding, so a third request gets 0 rather than
    // cutting one off.
    EXPECT_EQ(AudioSystem::SampleGetChannel(sample), 0u);
    EXPECT_EQ(AudioSystem::LastError(), engine::AudioError::NoFreeChannel);
    Run(0.5);
    EXPECT_EQ(AudioSystem::IsActive(first), engine::ChannelActivity::Stopped);
    // The 0.2 s sounds ended during the 0.5 s run, so a channel can be had again.
    EXPECT_NE(AudioSystem::SampleGetChannel(sample), 0u);
    EXPECT_TRUE(AudioSystem::SampleFree(sample));
    // Stopped alone proves little here, as the channel had already finished. The BadHandle error
    // that follows shows that freeing the sample also invalidated its channels.
    EXPECT_EQ(AudioSystem::IsActive(first), engine::ChannelActivity::Stopped);
    EXPECT_EQ(AudioSystem::LastError(), engine::AudioError::BadHandle);

    EXPECT_EQ(AudioSystem::SampleLoad(dir_ / "missing.opus", 1), 0u);
    EXPECT_EQ(AudioSystem::LastError(), engine::AudioError::FileMissing);
}

}  // namespace
