// The song time against what the player hears. A click track is played through the gameplay scene
// (scene driver, audio manager, song clock) on the null output; the clicks are found in what the
// output handed out, and at every frame the song time is compared with the source time being heard
// then: at several frame rates with jittery frames and hitches, at every song speed, from a first
// click anywhere near the start of the song, across one very long frame, after pauses with the
// rewind, and with the output's clock running a little fast against the frame clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/BassAudioManagerFixture.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

constexpr int kRate = 48000;
constexpr double kClickSpacing = 0.25;  // source seconds
constexpr float kOnsetLevel = 0.05f;
constexpr double kOnsetGap = 0.03;  // output seconds of quiet before a click counts as a new one
constexpr double kGoal = 0.001;

// How the frames of a run are timed.
struct FramePlan {
    double fps = 60.0;
    double jitter = 0.0;         // each frame is up to this fraction longer or shorter
    double hitchEvery = 0.0;     // output seconds between 50 ms frames; 0 for none
    double longFrameAt = -1.0;   // song time of one 0.5 s frame; negative for none
};

struct FrameSample {
    double time;  // on the frame clock, which starts with the audio
    double songTime;
    bool live;  // playing, neither paused nor running the highway back
};

// A click found in the output: when it was heard (on the frame clock) and which click of the track
// it is (its source time), as told by where the song time stood then.
struct Heard {
    double time;
    double source;
    double songTime;  // the song time at that moment, run on from the frame before
    bool live;
};

// Song time minus heard time in seconds, over frames (positive: the song time is ahead).
struct Errors {
    std::vector<double> all;
    std::vector<double> firstSecond;  // frames in the first second after the first click is heard

    static double Quantile(std::vector<double> values, double q, bool absolute = true) {
        if (values.empty()) return 0.0;
        if (absolute) {
            for (double& v : values) v = std::fabs(v);
        }
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())))];
    }
    double P50() const { return Quantile(all, 0.5); }
    double P99() const { return Quantile(all, 0.99); }
    double Max() const { return Quantile(all, 1.0); }
    double Median() const { return Quantile(all, 0.5, false); }
    double FirstSecondMax() const { return Quantile(firstSecond, 1.0); }
};

class SongClockProbeTest : public GameplayTest {
protected:
    void TearDown() override {
        zanvel::GameSettings::soundsVolume->Reset();
        GameplayTest::TearDown();
    }

    // A click track long enough for `playSeconds` of playback at `speedPercent`, its first click
    // `firstClick` source seconds in, started with a bot. The output's clock runs `clockRate` times
    // as fast as the frame clock from the start of the scene.
    void StartClickSong(double playSeconds, int speedPercent, double firstClick = 0.0, int stemRate = kRate,
                        double clockRate = 1.0) {
        frames_.clear();
        heard_.clear();
        capturedFrames_ = 0;
        lastLoud_ = -1000000;
        speed_ = speedPercent / 100.0;
        firstClick_ = firstClick;
        clockRate_ = clockRate;
        zanvel::GameSettings::songSpeed->SetCurrentValue(speedPercent);
        // Only the song is heard: the intro and rewind sounds would be found as clicks.
        zanvel::GameSettings::soundsVolume->SetCurrentValue(0);
        const double seconds = (playSeconds + 1.5) * speed_;
        std::vector<double> clicks;
        for (double t = firstClick; t < seconds - 0.1; t += kClickSpacing) clicks.push_back(t);
        WriteAudio(dir_ / "song.wav", StemFormat::Wav, stemRate, 1, Clicks(stemRate, 1, seconds, clicks));
        const auto chartFile = dir_ / "notes.chart";
        std::ofstream(chartFile, std::ios::binary) << GuitarChart({"768 = N 0 0"});
        captureAudio_ = true;
        StartSongFiles(chartFile, dir_.path(), {SeatSpec{.bot = true}}, 1.0 / 60.0);
        clockFrom_ = engine::Time::unscaledTimeAsDouble();
        engine::AudioSystem::SetNullClockRate(clockRate);
    }

    // Steps frames timed by the plan until the song time reaches `until`, recording each.
    void Run(const FramePlan& plan, double until) {
        std::uniform_real_distribution<double> vary(-plan.jitter, plan.jitter);
        bool longFrameDone = false;
        for (int guard = 0; guard < 400000 && !manager_->finished && (manager_->songTime < until || !manager_->running);
             ++guard) {
            double dt = (1.0 + vary(random_)) / plan.fps;
            const double now = engine::Time::unscaledTimeAsDouble();
            if (plan.hitchEvery > 0.0 && std::floor((now + dt) / plan.hitchEvery) > std::floor(now / plan.hitchEvery)) {
                dt = 0.050;
            }
            if (!longFrameDone && plan.longFrameAt >= 0.0 && manager_->songTime >= plan.longFrameAt) {
                dt = 0.5;
                longFrameDone = true;
            }
            // Land on `until` exactly, so a pause there pauses where the caller asked.
            if (manager_->running && !manager_->paused && manager_->songTime < until) {
                dt = std::min(dt, std::max(until - manager_->songTime, 0.0001));
            }
            driver_->Step(1, dt);
            Record();
        }
        ASSERT_GE(manager_->songTime, until) << "the run reached its end";
    }

    void Step(int frames, double dt) {
        for (int i = 0; i < frames; ++i) {
            driver_->Step(1, dt);
            Record();
        }
    }

    void Record() {
        const bool live = manager_->running && !manager_->paused && manager_->songTime == manager_->clock.VisualTime();
        frames_.push_back({engine::Time::unscaledTimeAsDouble(), manager_->songTime, live});
        Collect();
    }

    // Finds the clicks in what the output handed out since the last call: sample k was handed out
    // at k / the rate on the output's clock and is heard one output latency later.
    void Collect() {
        const std::vector<float> out = engine::AudioSystem::TakeCapturedOutput();
        const double latency = engine::AudioSystem::OutputLatencyMs() / 1000.0;
        const long quiet = static_cast<long>(kOnsetGap * kRate);
        for (size_t i = 0; i < out.size() / 2; ++i) {
            const long k = capturedFrames_ + static_cast<long>(i);
            if (std::fabs(out[2 * i]) <= kOnsetLevel) continue;
            if (k - lastLoud_ > quiet) Identify(static_cast<double>(k) / kRate + latency);
            lastLoud_ = k;
        }
        capturedFrames_ += static_cast<long>(out.size() / 2);
    }

    // Tells which click was heard at `outputTime` from the song time then (run on from the frame
    // before, which may lie a long frame back).
    void Identify(double outputTime) {
        const double heard = clockFrom_ + (outputTime - clockFrom_) / clockRate_;
        auto frame = std::upper_bound(frames_.begin(), frames_.end(), heard,
                                      [](double t, const FrameSample& f) { return t < f.time; });
        if (frame == frames_.begin()) {
            heard_.push_back({heard, -1.0, 0.0, false});
            return;
        }
        --frame;
        const double clock = frame->songTime + std::max(0.0, heard - frame->time);
        const double source = firstClick_ + std::round((clock * speed_ - firstClick_) / kClickSpacing) * kClickSpacing;
        heard_.push_back({heard, source, clock, frame->live});
    }

    // At every live frame from frame time `from` on, the song time against the source time heard
    // then: the last click heard, plus the time since, at the song speed.
    Errors Measure(double from = 0.0) {
        Collect();
        EXPECT_GE(static_cast<double>(capturedFrames_) / kRate, (frames_.back().time - clockFrom_) * clockRate_ + clockFrom_ - 0.05)
            << "the capture covers the whole run from the start of the output";
        EXPECT_FALSE(heard_.empty()) << "clicks were heard";
        Errors errors;
        const auto firstAfter = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.time >= from; });
        const double firstHeard = firstAfter == heard_.end() ? from : firstAfter->time;
        size_t next = 0;
        for (const FrameSample& f : frames_) {
            while (next < heard_.size() && heard_[next].time <= f.time) ++next;
            if (next == 0 || !f.live || f.time < from) continue;
            const Heard& last = heard_[next - 1];
            if (f.time - last.time > kClickSpacing / speed_) continue;  // a gap: nothing heard to compare
            const double error = f.songTime - (last.source / speed_ + (f.time - last.time));
            errors.all.push_back(error);
            if (f.time - firstHeard < 1.0) errors.firstSecond.push_back(error);
        }
        return errors;
    }

    // Every click heard between frame times `from` and `to` is the one after the click heard before
    // it, starting with the click at `firstSource`, and was heard within the goal of the song time.
    void ExpectEachClickOnceOnTime(double from, double to, double firstSource) {
        Collect();
        double expected = firstSource;
        int count = 0;
        for (const Heard& h : heard_) {
            if (h.time < from || h.time >= to) continue;
            SCOPED_TRACE(testing::Message() << "click of source time " << expected << " s");
            ASSERT_TRUE(h.live) << "heard while the song plays";
            ASSERT_NEAR(h.source, expected, kClickSpacing / 4) << "the next click, none lost or heard twice";
            EXPECT_NEAR(h.songTime, h.source / speed_, kGoal) << "heard when the song time reaches it";
            expected += kClickSpacing;
            ++count;
        }
        EXPECT_GE(count, 3) << "clicks were heard";
    }

    static void Report(const std::string& name, const Errors& e) {
        std::printf("[ probe ] %-36s |clock - heard| p50 %.3f  p99 %.3f  max %.3f  first second max %.3f  median %+.3f ms"
                    "  (%zu frames)\n", name.c_str(), e.P50() * 1e3, e.P99() * 1e3, e.Max() * 1e3, e.FirstSecondMax() * 1e3,
                    e.Median() * 1e3, e.all.size());
    }

    double speed_ = 1.0;
    double firstClick_ = 0.0;
    double clockRate_ = 1.0;
    double clockFrom_ = 0.0;
    std::vector<FrameSample> frames_;
    std::vector<Heard> heard_;
    long capturedFrames_ = 0;
    long lastLoud_ = 0;
    std::mt19937 random_{36};
};

void ExpectWithinGoal(const Errors& errors) {
    EXPECT_LE(errors.P99(), kGoal);
    EXPECT_LE(errors.FirstSecondMax(), kGoal) << "in step from the first click";
}

TEST_F(SongClockProbeTest, AtEveryFrameRateWithJitterAndHitchesTheSongTimeIsWhatIsHeardFromTheFirstClick) {
    struct Case {
        const char* name;
        FramePlan plan;
    };
    for (const Case& c : {Case{"60 fps", {60.0}}, Case{"144 fps", {144.0}}, Case{"240 fps", {240.0}},
                          Case{"60 fps, jitter, hitches", {60.0, 0.3, 2.0}},
                          Case{"144 fps, jitter, hitches", {144.0, 0.3, 2.0}},
                          Case{"240 fps, jitter, hitches", {240.0, 0.3, 2.0}}}) {
        SCOPED_TRACE(c.name);
        StartClickSong(8.0, 100);
        Run(c.plan, 8.0);
        const Errors errors = Measure();
        Report(c.name, errors);
        ExpectWithinGoal(errors);
        driver_.reset();
    }
}

TEST_F(SongClockProbeTest, AHalfSecondFrameLeavesTheSongTimeWithTheMusic) {
    StartClickSong(8.0, 100);
    Run({60.0, 0.0, 0.0, 4.0}, 8.0);
    const Errors errors = Measure();
    Report("60 fps, one 0.5 s frame", errors);
    EXPECT_LE(errors.Max(), kGoal) << "not even the frame after it is behind";
}

TEST_F(SongClockProbeTest, AtEverySongSpeedTheSongTimeIsTheSourceTimeHeard) {
    for (const int percent : {50, 75, 100, 150, 200}) {
        SCOPED_TRACE(percent);
        StartClickSong(8.0, percent);
        Run({144.0, 0.3, 2.0}, 8.0);
        const Errors errors = Measure();
        Report("144 fps, jitter, hitches, " + std::to_string(percent) + " %", errors);
        ExpectWithinGoal(errors);
        driver_.reset();
    }
}

// The stretcher has only just started when the first onsets of a song come: each is heard once,
// when the song time reaches it, however near the start it lies. The stem is at 44.1 kHz, as most
// songs are, so the mixer resamples it on the way to the stretcher.
TEST_F(SongClockProbeTest, AtEverySongSpeedEveryClickNearTheStartIsHeardOnceOnTime) {
    for (const double firstClick : {0.0, 0.020, 0.050, 0.100, 0.150}) {
        for (const int percent : {50, 75, 100, 150, 200}) {
            SCOPED_TRACE(testing::Message() << "first click " << firstClick * 1e3 << " ms in, " << percent << " %");
            StartClickSong(2.5, percent, firstClick, 44100);
            Run({144.0, 0.3}, 2.5);
            ExpectEachClickOnceOnTime(0.0, frames_.back().time, firstClick);
            const Errors errors = Measure();
            Report("first click " + std::to_string(static_cast<int>(firstClick * 1e3)) + " ms, " + std::to_string(percent) + " %",
                   errors);
            ExpectWithinGoal(errors);
            driver_.reset();
        }
    }
}

TEST_F(SongClockProbeTest, AfterAPauseAndTheRewindTheSongTimeIsWhatIsHeard) {
    for (const int percent : {50, 75, 100, 150, 200}) {
        SCOPED_TRACE(percent);
        StartClickSong(9.0, percent);
        const FramePlan plan{144.0, 0.3, 2.0};
        Run(plan, 5.0);
        manager_->TogglePause(nullptr);
        Step(30, 1.0 / 60.0);
        const size_t resumedAt = frames_.size();
        manager_->TogglePause(nullptr);
        Run(plan, 8.5);
        ASSERT_FALSE(manager_->paused) << "the song plays on after the rewind";
        // Only what is heard after the resume counts here.
        const Errors after = Measure(frames_[resumedAt].time);
        Report("pause and rewind, " + std::to_string(percent) + " %", after);
        ExpectWithinGoal(after);
        driver_.reset();
    }
}

// After the rewind the audio starts again from the restart point: a click just after it is heard
// as surely as one further on, once, when the song time reaches it.
TEST_F(SongClockProbeTest, AtEverySongSpeedAClickJustAfterTheRestartPointIsHeardOnceOnTime) {
    const std::vector<double> before = {0.0, 0.010, 0.020, 0.030, 0.050, 0.080, 0.120};  // heard seconds
    for (const int percent : {50, 75, 100, 150, 200}) {
        SCOPED_TRACE(testing::Message() << percent << " %");
        const double speed = percent / 100.0;
        // One pause for each distance, each restart point `d` before a click one source second
        // further on than the last.
        const auto click = [&](size_t i) { return 3.0 + static_cast<double>(i) * 1.0; };
        const auto pauseAt = [&](size_t i) { return click(i) / speed + zanvel::GameManager::RewindSeconds - before[i]; };
        StartClickSong(pauseAt(before.size() - 1) + 1.5, percent);
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "restart point " << before[i] * 1e3 << " ms before a click");
            Run({144.0, 0.3}, pauseAt(i));
            manager_->TogglePause(nullptr);
            Step(30, 1.0 / 60.0);
            manager_->TogglePause(nullptr);
            const double restart = zanvel::BassAudioManager::Instance()->SeekPlace();
            ASSERT_NEAR(restart, click(i) - before[i] * speed, 0.0005 * speed) << "the case is the one named";
            const double resumed = frames_.back().time;
            Run({144.0, 0.3}, i + 1 < before.size() ? std::min(pauseAt(i + 1), pauseAt(i) + 1.0) : pauseAt(i) + 1.0);
            ExpectEachClickOnceOnTime(resumed, frames_.back().time, click(i));
        }
        driver_.reset();
    }
}

// A real device's clock runs some parts per million off the frame clock: over ten minutes the song
// time stays with what is heard instead of climbing to the correction threshold and jumping back.
TEST_F(SongClockProbeTest, WithTheOutputClockAHundredPartsPerMillionFastTheSongTimeStaysWithTheMusic) {
    constexpr double kMinutes = 10.0;
    StartClickSong(kMinutes * 60.0, 100, 0.0, 8000, 1.0 + 100e-6);
    Run({60.0, 0.3}, kMinutes * 60.0);
    const Errors errors = Measure();
    Report("60 fps, jitter, output clock +100 ppm", errors);
    EXPECT_LE(errors.P99(), kGoal);
    EXPECT_FLOAT_EQ(manager_->clock.correction, 0.0f) << "the threshold's correction is only a backstop";
}

}  // namespace
}  // namespace gameplaytest
