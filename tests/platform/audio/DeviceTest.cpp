// The real-device path: SDL's callback thread, the worker filling ahead, and the interpolated clock
// running on real time. SDL's dummy driver stands in for a sound card.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioSystem;

TEST(DeviceTest, SdlOutputPlaysAStreamOnItsOwnThreadsWithAMonotonicPosition) {
    ::unsetenv("ZANVEL_HEADLESS");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir("device");
    const auto path = dir / "song.ogg";
    WriteAudio(path, Format::OggVorbis, 44100, 2, Sine(44100, 2, 3.0, 440.0));
    const bool opened = AudioSystem::Init({.device = -1, .playbackBufferMs = 30, .updatePeriodMs = 5});
    ::setenv("ZANVEL_HEADLESS", "1", 1);
    // Checked only after ZANVEL_HEADLESS is set again, so a failed Init cannot leave later tests
    // in this process without it.
    ASSERT_TRUE(opened);
    if (AudioSystem::IsNullOutput()) {
        AudioSystem::Free();
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    const auto mixer = AudioSystem::CreateMixer(AudioSystem::SampleRate(), false);
    ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true)));
    ASSERT_TRUE(AudioSystem::Play(mixer, true));
    double previous = 0.0, position = 0.0;
    // The deadline ends the loop if the clock is stuck, while a slow machine still gets 30 s to
    // play 0.3 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (position < 0.3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        AudioSystem::Update(0.004);
        position = AudioSystem::Bytes2Seconds(mixer, AudioSystem::GetPosition(mixer));
        ASSERT_GE(position, previous);
        previous = position;
    }
    EXPECT_GE(position, 0.3);
    AudioSystem::Free();
}

}  // namespace
