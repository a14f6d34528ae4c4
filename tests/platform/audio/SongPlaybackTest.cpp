// The whole road a song player takes through the layer: stems into a decoding mixer under a tempo
// stream, seek by resetting the output count and setting every stem, position = output + seek base,
// and a fade-out whose completion arrives on the main thread.
#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;

class SongPlaybackTest : public AudioTest {};

TEST_F(SongPlaybackTest, SeekPlayAndFadeOutAtNinetyPercentSpeed) {
    const std::vector<double> clicks{1.0, 2.0, 3.0, 4.0, 5.0};
    const std::vector<AudioHandle> stems{
        AudioSystem::CreateFileStream(Write("guitar.ogg", Format::OggVorbis, 44100, 2, Clicks(44100, 2, 6.0, clicks)), true),
        AudioSystem::CreateFileStream(Write("bass.mp3", Format::Mp3, 44100, 2, Clicks(44100, 2, 6.0, clicks)), true),
        AudioSystem::CreateFileStream(Write("drums.opus", Format::Opus, 48000, 2, Clicks(48000, 2, 3.0, {1.0, 2.0})), true),
    };
    const auto mixer = AudioSystem::CreateMixer(48000, true);
    for (const auto stem : stems) ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, stem)) << AudioSystem::LastErrorText();
    const auto output = AudioSystem::CreateTempoStream(mixer);
    AudioSystem::SetAttribute(output, AudioAttribute::Tempo, -10.0f);
    const double latency = AudioSystem::OutputLatencyMs() / 1000.0;

    double positionBase = 0.0;
    auto position = [&] { return AudioSystem::Bytes2Seconds(output, AudioSystem::GetPosition(output)) + positionBase; };
    auto seek = [&](double t) {
        AudioSystem::Pause(output);
        AudioSystem::SetPosition(output, 0);
        positionBase = t;
        for (const auto stem : stems) AudioSystem::SetPosition(stem, AudioSystem::Seconds2Bytes(stem, t));
    };

    seek(3.5);  // past the drums' end
    AudioSystem::Play(output, true);
    AudioSystem::TakeCapturedOutput();
    Run(1.0);
    // 1 s of play at 90 % covers 0.9 s of the song, less what is still on its way to the speaker.
    EXPECT_NEAR(position(), 3.5 + 0.9 * (1.0 - latency), 0.02);
    const auto heard = AudioSystem::TakeCapturedOutput();
    // The 4 s click of guitar and bass, 0.5 s of song after the seek = 0.5 / 0.9 s of play.
    EXPECT_NEAR(FirstLoudFrame(heard, 0, 0.3f) / 48000.0, 0.5 / 0.9, 0.02);

    int faded = 0;
    const auto sync = AudioSystem::SetSync(output, engine::SyncKind::SlideDone, 0, [&](AudioHandle s, AudioHandle channel) {
        float volume = 1.0f;
        AudioSystem::GetAttribute(channel, AudioAttribute::Volume, volume);
        if (volume != 0.0f) return;
        ++faded;
        AudioSystem::Stop(channel);
        AudioSystem::RemoveSync(channel, s);
    });
    ASSERT_NE(sync, 0u);
    AudioSystem::SlideAttribute(output, AudioAttribute::Volume, 0.0f, 1000);
    Run(1.5);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(AudioSystem::IsActive(output), engine::ChannelActivity::Stopped);
    EXPECT_FALSE(AudioSystem::RemoveSync(output, sync));
}

}  // namespace
