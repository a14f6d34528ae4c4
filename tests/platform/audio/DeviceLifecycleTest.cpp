// Setting the device up, tearing it down and setting it up again.
#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioError;
using engine::AudioSystem;

// Takes the audio system through uninitialised, running, freed and running again, checking which
// calls work in each state and which error a refused call leaves. It calls Init and Free itself
// instead of using the AudioTest fixture, because the first check needs a system that is not yet
// set up.
TEST(DeviceLifecycleTest, ReinitialisingStartsCleanAndOldHandlesFail) {
    EXPECT_EQ(AudioSystem::CreateMixer(48000, false), 0u);
    EXPECT_EQ(AudioSystem::LastError(), AudioError::NotInitialized);

    ASSERT_TRUE(AudioSystem::Init());
    EXPECT_TRUE(AudioSystem::IsNullOutput());  // tests run with ZANVEL_HEADLESS=1
    EXPECT_FALSE(AudioSystem::Init());
    EXPECT_EQ(AudioSystem::LastError(), AudioError::AlreadyInitialized);
    const auto old = AudioSystem::CreateMixer(48000, false);
    ASSERT_NE(old, 0u);
    // The mixer is left playing, so Free has to tear down an active channel.
    AudioSystem::Play(old, true);
    AudioSystem::Free();

    ASSERT_TRUE(AudioSystem::Init({.sampleRate = 44100, .deviceBufferMs = 10, .devicePeriodMs = 5,
                                   .playbackBufferMs = 30, .updatePeriodMs = 5}));
    EXPECT_EQ(AudioSystem::SampleRate(), 44100);
    // The latency follows deviceBufferMs (10), not the 30 ms playback buffer.
    EXPECT_DOUBLE_EQ(AudioSystem::OutputLatencyMs(), 10.0);
    // The handle from the first session must not reach anything in the second.
    EXPECT_FALSE(AudioSystem::Play(old, true));
    EXPECT_EQ(AudioSystem::LastError(), AudioError::BadHandle);
    EXPECT_NE(AudioSystem::Versions().find("libsndfile"), std::string::npos);
    AudioSystem::Free();
}

}  // namespace
