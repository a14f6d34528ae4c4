// The playing position: smooth, monotonic, what is audible now; and the syncs on it.
#include <cmath>
#include <thread>

#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;
using engine::SyncKind;

// Checks the reported position against a simulated clock: Run advances now_, and expected values
// are worked out from elapsed time, output latency and tempo. The same clock dates sync callbacks
// and the onsets found in captured output. Further fixtures cover a tempo change during play and a
// stream freed inside its own callback. Tests that compare against absolute time restart the audio
// system first, so that device and clock start together.
class PositionTest : public AudioTest {
protected:
    // For a tempo stream this gives source time, not playing time: at tempo 1.25 it advances 1.25
    // s per second played.
    double PositionSeconds(AudioHandle channel) {
        return AudioSystem::Bytes2Seconds(channel, AudioSystem::GetPosition(channel));
    }
};

TEST_F(PositionTest, PositionFollowsTheAudibleSampleClockAtEveryFrame) {
    const auto path = Write("song.ogg", Format::OggVorbis, 44100, 2, Sine(44100, 2, 8.0, 220.0));
    struct Case {
        const char* name;
        double rate;  // source seconds per second
    };
    for (const Case c : {Case{"mixer", 1.0}, Case{"tempo 1.25", 1.25}, Case{"generator", 1.0}}) {
        SCOPED_TRACE(c.name);
        // Each case starts a new device and sets the clock to 0, because the expected position
        // below is computed from the frame number alone.
        AudioSystem::Free();
        AudioSystem::Init();
        now_ = 0.0;
        AudioHandle output = 0;
        if (std::string(c.name) == "generator") {
            output = AudioSystem::CreateGeneratorStream(44100, 2, [](float* out, int frames) {
                // The buffer is interleaved stereo, hence two floats per frame, while the return
                // value counts frames. Returning the full request keeps the generator from ending.
                std::fill(out, out + 2 * frames, 0.1f);
                return frames;
            });
        } else {
            // The flag also goes to CreateMixer, since a mixer under a tempo stream only decodes
            // and the tempo stream is what gets played.
            const bool tempo = c.rate != 1.0;
            const auto mixer = AudioSystem::CreateMixer(48000, tempo);
            ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true)));
            output = tempo ? AudioSystem::CreateTempoStream(mixer) : mixer;
            // The attribute is a change in percent: 25 means a rate of 1.25.
            if (tempo) AudioSystem::SetAttribute(output, AudioAttribute::Tempo, 25.0f);
        }
        ASSERT_TRUE(AudioSystem::Play(output, true));
        // The null output's first device period starts at time 0; what it hands out is heard one
        // device buffer later.
        const double latency = AudioSystem::OutputLatencyMs() / 1000.0;
        double previous = 0.0;
        // 300 frames are 5 s of play, which at 1.25 uses 6.25 s of the 8 s song, so the end is
        // never reached.
        for (int frame = 1; frame <= 300; ++frame) {
            Run(1.0 / 60.0);
            const double position = PositionSeconds(output);
            // With a latency of 20 ms, for example, frame 60 at rate 1.25 expects (1.0 - 0.02) *
            // 1.25 = 1.225 s. The lower bound of 0 covers the first frames, before anything is
            // audible.
            const double audible = std::max(0.0, frame / 60.0 - latency) * c.rate;
            ASSERT_GE(position, previous) << "frame " << frame;
            ASSERT_NEAR(position, audible, 0.002) << "frame " << frame;
            previous = position;
        }
    }
}

TEST_F(PositionTest, AScheduledStartIsHeardWhenAskedAndItsPositionIsTrueFromTheRequest) {
    const auto path = Write("clicks.wav", Format::Wav, 48000, 1, Clicks(48000, 1, 3.0, {0.0, 1.0}));
    struct Case {
        const char* name;
        double heardIn;
        double firstClickHeard;  // source time of the first click that is heard
    };
    // With 0.3 s of notice the click at source time 0 is heard. With none, the start of the song
    // is already too late for the device, so the first audible click is the one at 1.0 s.
    for (const Case c : {Case{"later than the output can start", 0.3, 0.0},
                         Case{"at once: what the output cannot play in time is skipped", 0.0, 1.0}}) {
        SCOPED_TRACE(c.name);
        RestartAudio();
        const auto mixer = AudioSystem::CreateMixer(48000, false);
        ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true)));
        Run(0.105, 0.035);  // the request falls between two device periods
        const double asked = now_;
        ASSERT_TRUE(AudioSystem::PlayScheduled(mixer, c.heardIn));
        for (int frame = 0; frame < 120; ++frame) {
            Run(1.0 / 60.0);
            // The position is negative until the scheduled moment: one frame after asking for 0.3
            // s it is 1/60 - 0.3, about -0.283 s.
            ASSERT_NEAR(PositionSeconds(mixer), now_ - asked - c.heardIn, 0.0002) << "frame " << frame;
        }
        const auto onsets = Onsets(AudioSystem::TakeCapturedOutput(), 0.05f, 4800);
        ASSERT_FALSE(onsets.empty());
        // A captured frame is dated by its index and reaches the listener one device latency
        // later, so the latency is added before comparing.
        const double heard = static_cast<double>(onsets.front()) / 48000 + AudioSystem::OutputLatencyMs() / 1000.0;
        // If asked is 0.105, the two cases expect clicks at 0.405 s and 1.105 s. The tolerance is
        // under 5 frames at 48000 Hz.
        EXPECT_NEAR(heard, asked + c.heardIn + c.firstClickHeard, 0.0001);
    }
}

TEST_F(PositionTest, PausedPositionHoldsAndNeverGoesBackOnResume) {
    const auto path = Write("song.wav", Format::Wav, 48000, 2, Sine(48000, 2, 4.0, 220.0));
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true));
    AudioSystem::Play(mixer, true);
    Run(1.0);
    AudioSystem::Pause(mixer);
    const double paused = PositionSeconds(mixer);
    Run(0.5);
    EXPECT_EQ(AudioSystem::IsActive(mixer), engine::ChannelActivity::Paused);
    EXPECT_DOUBLE_EQ(PositionSeconds(mixer), paused);
    // Passing false resumes from the paused place; the tests pass true where play is to start
    // afresh.
    AudioSystem::Play(mixer, false);
    double previous = paused;
    for (int frame = 0; frame < 30; ++frame) {
        Run(1.0 / 60.0);
        const double position = PositionSeconds(mixer);
        EXPECT_GE(position, previous);
        previous = position;
    }
    // 30 frames are 0.5 s of play, so 0.4 leaves 0.1 s for the output to get going again.
    EXPECT_GT(previous, paused + 0.4);
}

TEST_F(PositionTest, EndAndPositionSyncsFireOnceOnTheMainThread) {
    const auto path = Write("short.opus", Format::Opus, 48000, 2, Sine(48000, 2, 0.5, 440.0));
    // Opened with false because the stream is played directly; the streams that feed a mixer are
    // opened with true.
    const auto stream = AudioSystem::CreateFileStream(path, false);
    ASSERT_NE(stream, 0u);
    const auto mainThread = std::this_thread::get_id();
    int ends = 0, passes = 0;
    double passedAt = 0.0;
    AudioSystem::SetSync(stream, SyncKind::End, 0, [&](AudioHandle, AudioHandle channel) {
        EXPECT_EQ(channel, stream);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++ends;
    });
    AudioSystem::SetSync(stream, SyncKind::Position, 0.25, [&](AudioHandle, AudioHandle) {
        ++passes;
        passedAt = PositionSeconds(stream);
    });
    AudioSystem::Play(stream, true);
    Run(2.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(passes, 1);
    // The callback may come up to one 60 Hz frame after the mark is crossed, so passedAt can reach
    // about 0.268 s.
    EXPECT_NEAR(passedAt, 0.25, 1.0 / 60.0 + 0.001);
    EXPECT_EQ(AudioSystem::IsActive(stream), engine::ChannelActivity::Stopped);
    EXPECT_NEAR(PositionSeconds(stream), 0.5, 0.001);

    // Played again from the start, both fire again, once each.
    AudioSystem::SetPosition(stream, 0);
    // The rewind before this is needed because a finished stream keeps its end position. The syncs
    // stay registered after firing, so the totals rise to 2 without a new SetSync.
    AudioSystem::Play(stream, true);
    Run(2.0);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(passes, 2);
}

TEST_F(PositionTest, VolumeSlideReachesItsTargetAndReportsOnce) {
    const auto path = Write("song.wav", Format::Wav, 48000, 2, std::vector<float>(48000 * 2 * 4, 0.5f));
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true));
    AudioSystem::Play(mixer, true);
    int done = 0;
    AudioSystem::SetSync(mixer, SyncKind::SlideDone, 0, [&](AudioHandle, AudioHandle) { ++done; });
    ASSERT_TRUE(AudioSystem::SlideAttribute(mixer, AudioAttribute::Volume, 0.0f, 1000));
    Run(0.5);
    // Starts at a value no volume has, so a GetAttribute that writes nothing fails the check.
    float volume = -1.0f;
    AudioSystem::GetAttribute(mixer, AudioAttribute::Volume, volume);
    // The slide is linear: 500 ms into a 1000 ms slide from 1 to 0 leaves 0.5, and 0.02 allows 20
    // ms of timing error.
    EXPECT_NEAR(volume, 0.5f, 0.02f);
    EXPECT_TRUE(AudioSystem::IsSliding(mixer, AudioAttribute::Volume));
    Run(1.0);
    AudioSystem::GetAttribute(mixer, AudioAttribute::Volume, volume);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(AudioSystem::IsSliding(mixer, AudioAttribute::Volume));
    const auto heard = AudioSystem::TakeCapturedOutput();
    // Half the sample count is the number of stereo frames, so this looks at the last 4800 frames,
    // or 0.1 s. The run ends 0.5 s after the slide does, and the output must be exactly silent by
    // then.
    EXPECT_EQ(Peak(heard, 0, static_cast<long>(heard.size() / 2) - 4800, static_cast<long>(heard.size() / 2)), 0.0f);
}

}  // namespace

namespace {

using namespace audiotest;
using engine::AudioSystem;

class TempoChangeTest : public AudioTest {};

TEST_F(TempoChangeTest, ALiveTempoChangeBendsThePositionWithoutAJump) {
    const auto path = Write("song.wav", Format::Wav, 48000, 2, Sine(48000, 2, 6.0, 220.0));
    const auto mixer = AudioSystem::CreateMixer(48000, true);
    AudioSystem::MixerAddChannel(mixer, AudioSystem::CreateFileStream(path, true));
    const auto tempo = AudioSystem::CreateTempoStream(mixer);
    auto position = [&] { return AudioSystem::Bytes2Seconds(tempo, AudioSystem::GetPosition(tempo)); };
    AudioSystem::Play(tempo, true);
    Run(1.0);
    AudioSystem::SetAttribute(tempo, engine::AudioAttribute::Tempo, -50.0f);
    double previous = position();
    for (int frame = 0; frame < 30; ++frame) {
        Run(1.0 / 60.0);
        ASSERT_GE(position(), previous);
        // Even at the old tempo a frame covers only 1/60 s of source, so a larger step would be a
        // jump.
        ASSERT_LT(position() - previous, 1.0 / 60.0 + 0.001);
        previous = position();
    }
    // Once the frames mixed ahead at the old tempo have played, a second of play covers half a second.
    const double before = position();
    Run(1.0);
    EXPECT_NEAR(position() - before, 0.5, 0.002);
}

}  // namespace

namespace {

using namespace audiotest;
using engine::AudioHandle;
using engine::AudioSystem;

class SyncTest : public AudioTest {};

TEST_F(SyncTest, FreeingAStreamInASyncDropsItsOtherPendingSyncs) {
    const auto path = Write("short.wav", Format::Wav, 48000, 2, Sine(48000, 2, 0.2, 440.0));
    const auto stream = AudioSystem::CreateFileStream(path, false);
    int calls = 0;
    auto freeIt = [&](AudioHandle, AudioHandle channel) {
        ++calls;
        EXPECT_TRUE(AudioSystem::StreamFree(channel));
    };
    AudioSystem::SetSync(stream, engine::SyncKind::End, 0, freeIt);
    // The second End sync is due at the same moment as the first. The first call frees the stream,
    // so the second must be dropped, and calls stays at 1.
    AudioSystem::SetSync(stream, engine::SyncKind::End, 0, freeIt);
    AudioSystem::Play(stream, true);
    Run(1.0);
    EXPECT_EQ(calls, 1);
    // On a freed handle IsActive answers Stopped and also sets the BadHandle error checked next.
    EXPECT_EQ(AudioSystem::IsActive(stream), engine::ChannelActivity::Stopped);
    EXPECT_EQ(AudioSystem::LastError(), engine::AudioError::BadHandle);
}

}  // namespace
