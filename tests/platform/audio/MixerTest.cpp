// Mixing stems in step: seeking them together, stems of different lengths, failed stems.
#include <fstream>

#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;

class MixerTest : public AudioTest {
protected:
    // Seeks every stem to `seconds` the way the song player does: pause, reset the output count,
    // set each stem, play from there.
    void SeekAll(AudioHandle mixer, const std::vector<AudioHandle>& stems, double seconds) {
        AudioSystem::Pause(mixer);
        AudioSystem::SetPosition(mixer, 0);
        for (const auto stem : stems) AudioSystem::SetPosition(stem, AudioSystem::Seconds2Bytes(stem, seconds));
        AudioSystem::Play(mixer, true);
        AudioSystem::TakeCapturedOutput();
    }
};

TEST_F(MixerTest, StemsOfDifferentLengthsSeekTogether) {
    // Clicks every 0.5 s in both; the short stem is heard on the left only, the long one on the right.
    const auto shortPath = Write("short.wav", Format::Wav, 44100, 1, Clicks(44100, 1, 2.0, {0.5, 1.0, 1.5}));
    const auto longPath = Write("long.ogg", Format::OggVorbis, 48000, 2,
                                Clicks(48000, 2, 4.0, {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}));
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    const auto shortStem = AudioSystem::CreateFileStream(shortPath, true);
    const auto longStem = AudioSystem::CreateFileStream(longPath, true);
    ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, shortStem));
    ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, longStem));
    AudioSystem::SetAttribute(shortStem, AudioAttribute::Pan, -1.0f);
    AudioSystem::SetAttribute(longStem, AudioAttribute::Pan, 1.0f);

    // Beyond the short stem's end: it sits at its end and stays silent; the long one plays from 3 s.
    SeekAll(mixer, {shortStem, longStem}, 3.2);
    EXPECT_EQ(AudioSystem::GetPosition(shortStem), AudioSystem::GetLength(shortStem));
    Run(0.5);
    auto heard = AudioSystem::TakeCapturedOutput();
    EXPECT_EQ(FirstLoudFrame(heard, 0, 0.1f), -1);
    const long click = FirstLoudFrame(heard, 1, 0.1f);
    EXPECT_NEAR(click / 48000.0, 0.3, 0.025);  // the click at 3.5 s, 0.3 s after the seek

    // Back inside both: their clicks line up again.
    SeekAll(mixer, {shortStem, longStem}, 1.25);
    Run(0.5);
    heard = AudioSystem::TakeCapturedOutput();
    const long left = FirstLoudFrame(heard, 0, 0.1f);
    const long right = FirstLoudFrame(heard, 1, 0.1f);
    ASSERT_GE(left, 0);
    EXPECT_NEAR(left / 48000.0, 0.25, 0.025);
    EXPECT_LE(std::abs(left - right), 2);
}

TEST_F(MixerTest, AFailedStemLeavesTheOthersPlaying) {
    const auto good = Write("guitar.wav", Format::Wav, 48000, 2, Sine(48000, 2, 2.0, 330.0));
    const auto bad = dir_ / "drums.ogg";
    std::ofstream(bad) << "OggS but then nothing sensible follows in this file at all, really nothing";
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    const auto goodStem = AudioSystem::CreateFileStream(good, true);
    EXPECT_EQ(AudioSystem::CreateFileStream(bad, true), 0u);
    EXPECT_NE(AudioSystem::LastError(), engine::AudioError::Ok);
    ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, goodStem));
    ASSERT_TRUE(AudioSystem::Play(mixer, true));
    Run(0.5);
    const auto heard = AudioSystem::TakeCapturedOutput();
    EXPECT_NEAR(DominantFrequency(heard, 2, 48000), 330.0, 2.0);
}

TEST_F(MixerTest, StemVolumeAndStreamVolumeScaleTheMix) {
    const auto path = Write("song.wav", Format::Wav, 48000, 1, std::vector<float>(48000 * 2, 0.5f));
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    const auto stem = AudioSystem::CreateFileStream(path, true);
    ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, stem));
    AudioSystem::SetAttribute(stem, AudioAttribute::Volume, 0.5f);
    AudioSystem::SetStreamVolume(0.8f);
    AudioSystem::Play(mixer, true);
    Run(0.5);
    const auto heard = AudioSystem::TakeCapturedOutput();
    EXPECT_NEAR(heard[2 * 20000], 0.5f * 0.5f * 0.8f, 0.001f);
    EXPECT_NEAR(heard[2 * 20000 + 1], 0.5f * 0.5f * 0.8f, 0.001f);
}

}  // namespace
