// The song clock against a scripted audio position (its correction rules) and against the audio
// manager on the null output over a whole song at several frame rates with jittery frames.
#include <algorithm>
#include <cmath>
#include <random>

#include "audio/AudioSystem.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/SongClock.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/BassAudioManagerFixture.h"

namespace {

using namespace gameplaytest;
using zanvel::SongClock;

// Audio that plays at `speed` source seconds per frame second, `offset` ahead of where it started.
struct ScriptedAudio final : zanvel::ISongClockAudio {
    double position = 0.0;
    double speed = 1.0;
    double length = 300.0;
    bool playing = true;
    double Position() override { return position; }
    bool IsPlaying() const override { return playing; }
    double SongLength() const override { return length; }
};

constexpr float kFrame = 1.0f / 60.0f;

// Runs both for `seconds` and gives the clock's time minus the audio time at the end.
double RunTogether(SongClock& clock, ScriptedAudio& audio, double seconds, float dt = kFrame) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) {
        audio.position += dt * audio.speed;
        clock.Advance(dt);
    }
    return clock.Time() - audio.position / clock.speedFactor;
}

TEST(SongClockTest, DriftBelowTheThresholdStartsNoCorrectionAndIsTakenOutGently) {
    ScriptedAudio audio;
    audio.position = 10.002;
    SongClock clock(&audio);
    clock.SetTime(10.0);
    double largestStep = 0.0;
    for (int i = 0; i < 300; ++i) {
        const double before = clock.Time();
        RunTogether(clock, audio, kFrame);
        largestStep = std::max(largestStep, std::fabs(clock.Time() - before - kFrame));
        EXPECT_FLOAT_EQ(clock.correction, 0.0f);
    }
    EXPECT_NEAR(clock.Time() - audio.position, 0.0, 0.0002) << "gone after five seconds";
    EXPECT_LT(largestStep, 0.00002) << "no frame moves by more than a few hundredths of a millisecond";
}

// A real device's clock runs some parts per million fast or slow against the frame clock, so the
// audio slowly walks away from the frame time; the clock follows without ever reaching the threshold.
TEST(SongClockTest, AudioAFewPartsPerMillionOffTheFrameClockIsFollowedWithinAMillisecond) {
    for (const double ppm : {20.0, -20.0, 100.0, -100.0}) {
        SCOPED_TRACE(ppm);
        ScriptedAudio audio;
        audio.length = 700.0;
        audio.speed = 1.0 + ppm * 1e-6;
        audio.position = 1.0;
        SongClock clock(&audio);
        clock.SetTime(1.0);
        double worst = 0.0;
        for (int second = 0; second < 600; ++second) worst = std::max(worst, std::fabs(RunTogether(clock, audio, 1.0)));
        EXPECT_LT(worst, 0.001) << "over ten minutes";
        EXPECT_FLOAT_EQ(clock.correction, 0.0f) << "the threshold's correction never had to start";
    }
}

TEST(SongClockTest, DriftAboveTheThresholdIsRemovedOverAboutOneSecond) {
    for (const double drift : {0.004, -0.004, 0.050}) {
        SCOPED_TRACE(drift);
        ScriptedAudio audio;
        audio.position = 10.0 + drift;
        SongClock clock(&audio);
        clock.SetTime(10.0);
        const double halfway = RunTogether(clock, audio, 0.5);
        EXPECT_NEAR(halfway, -drift / 2, std::fabs(drift) * 0.1) << "spread over the second, no jump";
        EXPECT_NEAR(RunTogether(clock, audio, 0.55), 0.0, 1e-6) << "the last step stops at no error";
        EXPECT_TRUE(clock.correctionReady);
        EXPECT_NEAR(RunTogether(clock, audio, 3.0), 0.0, 1e-6) << "and none comes back";
    }
}

TEST(SongClockTest, AFrameLongerThanTheEngineCapMovesTheClockByAllOfIt) {
    // The audio plays through a stall whole; the engine's scaled frame time stops at its cap.
    engine::Time::Reset();
    ScriptedAudio audio;
    audio.playing = false;
    SongClock clock(&audio);
    clock.SetTime(1.0);
    engine::Time::BeginFrame(0.5);
    ASSERT_LT(engine::Time::deltaTime(), 0.5f);
    clock.Advance();
    EXPECT_NEAR(clock.Time(), 1.5, 1e-6);
    engine::Time::SetTimeScale(0.0f);
    engine::Time::BeginFrame(0.5);
    clock.Advance();
    EXPECT_NEAR(clock.Time(), 1.5, 1e-6) << "nothing moves while the game is paused";
    engine::Time::Reset();
}

TEST(SongClockTest, PausedClockFreezesTimeAndTheRunningCorrection) {
    ScriptedAudio audio;
    audio.position = 10.02;
    SongClock clock(&audio);
    clock.SetTime(10.0);
    RunTogether(clock, audio, 0.25);
    const double time = clock.Time();
    const float applied = clock.correctionApplied;
    ASSERT_NE(applied, 0.0f);
    for (int i = 0; i < 120; ++i) clock.Advance(0.0f);
    EXPECT_DOUBLE_EQ(clock.Time(), time);
    EXPECT_FLOAT_EQ(clock.correctionApplied, applied);
    EXPECT_FALSE(clock.correctionReady);
}

TEST(SongClockTest, LastSecondRunsFreeAndNeverCorrectsAgain) {
    ScriptedAudio audio;
    audio.length = 60.0;
    audio.position = 59.2 + 0.010;
    SongClock clock(&audio);
    clock.SetTime(59.2);
    EXPECT_NEAR(RunTogether(clock, audio, 0.5), -0.010, 1e-5) << "no correction in the last second";
    EXPECT_TRUE(clock.nearEnd);
    // Even a large difference later is left alone.
    audio.position = 30.0;
    const double before = clock.Time();
    clock.Advance(kFrame);
    EXPECT_NEAR(clock.Time() - before, kFrame, 1e-6);
}

TEST(SongClockTest, PracticeRateHalvesTheClockAndCorrectsAgainstTheScaledAudio) {
    struct Case {
        float rate;
        float speedFactor;
    };
    for (const Case c : {Case{0.5f, 1.0f}, Case{0.5f, 1.5f}, Case{1.0f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.speedFactor);
        ScriptedAudio audio;
        audio.speed = c.rate * c.speedFactor;  // source seconds per frame second
        audio.position = (20.0 + 0.008) * c.speedFactor;
        SongClock clock(&audio);
        clock.speedFactor = c.speedFactor;
        clock.SetRate(c.rate);
        clock.SetTime(20.0);
        const double start = clock.Time();
        EXPECT_NEAR(RunTogether(clock, audio, 2.0), 0.0, 0.0005);
        EXPECT_NEAR(clock.Time() - start, 2.0 * c.rate + 0.008, 0.0005);
    }
}

TEST(SongClockTest, DerivedTimesApplyTheOffsets) {
    ScriptedAudio audio;
    SongClock clock(&audio);
    clock.SetTime(-1.0);
    EXPECT_FALSE(clock.HasStarted());
    clock.SetTime(2.0);
    clock.songOffset = 0.5;
    clock.audioOffset = 0.03;
    clock.visualMinusAudioOffset = -0.01;
    EXPECT_TRUE(clock.HasStarted());
    EXPECT_DOUBLE_EQ(clock.VisualTime(), 2.47);
    EXPECT_DOUBLE_EQ(clock.InputTime(), 2.49);
}

// Plays the song once the clock has started, as the gameplay driver does, and records how far the
// clock strays from the audio after it has settled.
class ClockDriver final : public engine::Component {
public:
    void Update() override {
        auto* audio = zanvel::BassAudioManager::Instance();
        const bool wasStarted = clock.HasStarted();
        clock.Advance();
        if (!wasStarted && clock.HasStarted()) audio->Play(true);
        if (!audio->IsPlaying() || clock.nearEnd) return;
        const double audioTime = audio->Position() / clock.speedFactor;
        if (audioTime > 2.0) maxDrift = std::max(maxDrift, std::fabs(clock.Time() - audioTime));
        lastAudioTime = audioTime;
    }
    SongClock clock;
    double maxDrift = 0.0;
    double lastAudioTime = 0.0;
};

class SongClockWithAudioTest : public AudioManagerTest, public testing::WithParamInterface<int> {};

TEST_P(SongClockWithAudioTest, StaysWithinFiveMillisecondsOfTheAudioOverFiveMinutes) {
    const int fps = GetParam();
    constexpr double kSongSeconds = 300.0;
    WriteAudio(dir_ / "song.wav", StemFormat::Wav, 8000, 1, std::vector<float>(static_cast<size_t>(kSongSeconds * 8000)));
    engine::AudioSystem::SetCaptureOutput(false);
    manager_->LoadSong(FolderSong(), false, zanvel::ChartInstrument::None, zanvel::ChartInstrument::None);
    ASSERT_NEAR(manager_->SongLength(), kSongSeconds, 0.01);

    auto* driver = engine::GameObject::Create("Driver")->AddComponent<ClockDriver>();
    driver->clock.SetTime(-1.0);
    std::mt19937 random(static_cast<unsigned>(fps));
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    const double frame = 1.0 / fps;
    while (engine::Time::unscaledTimeAsDouble() < kSongSeconds + 2.0) driver_->Step(1, frame * (1.0 + jitter(random)));

    EXPECT_TRUE(driver->clock.nearEnd);
    EXPECT_GT(driver->lastAudioTime, kSongSeconds - 1.5);
    EXPECT_LT(driver->maxDrift, 0.005);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SongClockWithAudioTest, testing::Values(60, 144, 30));

}  // namespace
