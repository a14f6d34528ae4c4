// The song time against what the player hears. A click track is played through the gameplay scene
// (scene driver, audio manager, song clock) on the null output; the clicks are found in what the
// output handed out, and at every frame the song time is compared with the source time being heard
// then: at several frame rates with jittery frames and hitches, at every song speed, from the first
// click of the song, across one very long frame and after a pause with the rewind.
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
#include "shell/GameSettings.h"
#include "tests/gameplay/BassAudioManagerFixture.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

constexpr int kRate = 48000;
constexpr double kClickSpacing = 0.25;  // source seconds; the first click is the song's first sample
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
    double outputTime;  // on the output's clock, which starts with the audio
    double songTime;
    bool live;  // playing, neither paused nor running the highway back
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

    // A click track long enough for `playSeconds` of playback at `speedPercent`, started with a bot.
    void StartClickSong(double playSeconds, int speedPercent) {
        speed_ = speedPercent / 100.0;
        zanvel::GameSettings::songSpeed->SetCurrentValue(speedPercent);
        // Only the song is heard: the intro and rewind sounds would be found as clicks.
        zanvel::GameSettings::soundsVolume->SetCurrentValue(0);
        const double seconds = (playSeconds + 1.5) * speed_;
        std::vector<double> clicks;
        for (double t = 0.0; t < seconds - 0.1; t += kClickSpacing) clicks.push_back(t);
        WriteAudio(dir_ / "song.wav", StemFormat::Wav, kRate, 1, Clicks(kRate, 1, seconds, clicks));
        const auto chartFile = dir_ / "notes.chart";
        std::ofstream(chartFile, std::ios::binary) << GuitarChart({"768 = N 0 0"});
        captureAudio_ = true;
        StartSongFiles(chartFile, dir_.path(), {SeatSpec{.bot = true}}, 1.0 / 60.0);
    }

    // Steps frames timed by the plan until the song time reaches `until`, recording each.
    void Run(const FramePlan& plan, double until) {
        std::uniform_real_distribution<double> vary(-plan.jitter, plan.jitter);
        bool longFrameDone = false;
        for (int guard = 0; guard < 200000 && !manager_->finished && (manager_->songTime < until || !manager_->running);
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
            driver_->Step(1, dt);
            Record();
        }
        ASSERT_GE(manager_->songTime, until) << "the run reached its end";
    }

    void Record() {
        const bool live = manager_->running && !manager_->paused && manager_->songTime == manager_->clock.VisualTime();
        frames_.push_back({engine::Time::unscaledTimeAsDouble(), manager_->songTime, live});
    }

    // Finds the clicks in the captured output and, at every live frame from output time `from` on,
    // the source time heard then: the last click heard, plus the time since, at the song speed.
    Errors Measure(double from = 0.0) {
        const std::vector<float> out = engine::AudioSystem::TakeCapturedOutput();
        const double latency = engine::AudioSystem::OutputLatencyMs() / 1000.0;
        EXPECT_GE(static_cast<double>(out.size() / 2) / kRate, frames_.back().outputTime - 0.05)
            << "the capture covers the whole run from the start of the output";
        struct Onset {
            double heard;   // output time
            double source;  // source time of the click
        };
        std::vector<Onset> onsets;
        size_t frame = 0;
        for (const long k : audiotest::Onsets(out, kOnsetLevel, static_cast<long>(kOnsetGap * kRate))) {
            const double heard = static_cast<double>(k) / kRate + latency;
            while (frame + 1 < frames_.size() && frames_[frame + 1].outputTime <= heard) ++frame;
            // The click is the one nearest to where the clock was then (run on from the frame before,
            // which may lie a long frame back).
            const double clock = frames_[frame].songTime + std::max(0.0, heard - frames_[frame].outputTime);
            const double source = std::round(clock * speed_ / kClickSpacing) * kClickSpacing;
            onsets.push_back({heard, source});
        }
        EXPECT_FALSE(onsets.empty()) << "clicks were heard";
        Errors errors;
        if (onsets.empty()) return errors;
        const auto firstAfter = std::find_if(onsets.begin(), onsets.end(), [&](const Onset& o) { return o.heard >= from; });
        const double firstHeard = firstAfter == onsets.end() ? from : firstAfter->heard;
        size_t next = 0;
        for (const FrameSample& f : frames_) {
            while (next < onsets.size() && onsets[next].heard <= f.outputTime) ++next;
            if (next == 0 || !f.live || f.outputTime < from) continue;
            const Onset& last = onsets[next - 1];
            if (f.outputTime - last.heard > kClickSpacing / speed_) continue;  // a gap: nothing heard to compare
            const double heard = last.source / speed_ + (f.outputTime - last.heard);
            const double error = f.songTime - heard;
            errors.all.push_back(error);
            if (f.outputTime - firstHeard < 1.0) errors.firstSecond.push_back(error);
        }
        return errors;
    }

    static void Report(const std::string& name, const Errors& e) {
        std::printf("[ probe ] %-36s |clock - heard| p50 %.3f  p99 %.3f  max %.3f  first second max %.3f  median %+.3f ms"
                    "  (%zu frames)\n", name.c_str(), e.P50() * 1e3, e.P99() * 1e3, e.Max() * 1e3, e.FirstSecondMax() * 1e3,
                    e.Median() * 1e3, e.all.size());
    }

    double speed_ = 1.0;
    std::vector<FrameSample> frames_;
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
        frames_.clear();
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
        frames_.clear();
        StartClickSong(8.0, percent);
        Run({144.0, 0.3, 2.0}, 8.0);
        const Errors errors = Measure();
        Report("144 fps, jitter, hitches, " + std::to_string(percent) + " %", errors);
        ExpectWithinGoal(errors);
        driver_.reset();
    }
}

TEST_F(SongClockProbeTest, AfterAPauseAndTheRewindTheSongTimeIsWhatIsHeard) {
    for (const int percent : {50, 75, 100, 150, 200}) {
        SCOPED_TRACE(percent);
        frames_.clear();
        StartClickSong(9.0, percent);
        const FramePlan plan{144.0, 0.3, 2.0};
        Run(plan, 5.0);
        manager_->TogglePause(nullptr);
        driver_->Step(30, 1.0 / 60.0);
        Record();
        const size_t resumedAt = frames_.size();
        manager_->TogglePause(nullptr);
        Run(plan, 8.5);
        ASSERT_FALSE(manager_->paused) << "the song plays on after the rewind";
        // Only what is heard after the resume counts here.
        const Errors after = Measure(frames_[resumedAt].outputTime);
        Report("pause and rewind, " + std::to_string(percent) + " %", after);
        ExpectWithinGoal(after);
        driver_.reset();
    }
}

}  // namespace
}  // namespace gameplaytest
