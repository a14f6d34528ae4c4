// Latency calibration: the click track and its rendered samples, the statistics of a run's hits, the
// clicks played through the audio layer, and the procedure driven by an injected clock and scripted
// presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/CalibrationStats.h"
#include "gameplay/CalibrationToneStream.h"
#include "gameplay/Calibrator.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/LatencySpreadDisplay.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "shell/GameSettings.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/GameSettingsForTest.h"
#include "ui/RectTransform.h"

namespace {

using zanvel::CalibrationStats;
using zanvel::CalibrationToneStream;
using zanvel::Calibrator;
using zanvel::CalibratorState;
using zanvel::CalNote;
using zanvel::GameSettings;

// Notes at 0.5 s steps from 2 s, hit `offsets` seconds late (0: not hit).
std::vector<CalNote> Hits(const std::vector<double>& offsets) {
    std::vector<CalNote> notes;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const double time = 2.0 + 0.5 * static_cast<double>(i);
        notes.push_back({.time = time, .hitTime = offsets[i] == 0 ? 0.0 : time + offsets[i], .hit = offsets[i] != 0});
    }
    return notes;
}

TEST(CalibrationTrack, FortyEightQuarterNotesAfterOneEmptyBar) {
    const std::vector<CalNote> notes = Calibrator::BuildNotes();
    ASSERT_EQ(notes.size(), 48u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].time, 2.0 + 0.5 * static_cast<double>(i)) << i;
        EXPECT_FALSE(notes[i].hit);
    }
    EXPECT_DOUBLE_EQ(notes.back().time, 25.5);
}

TEST(CalibrationTrack, ClicksAreThreeBurstsAnOctaveUpAtEachNoteAndSilenceBetween) {
    CalibrationToneStream::SetNotes(Calibrator::BuildNotes());
    const std::vector<float>& samples = CalibrationToneStream::Samples();
    // The buffer covers the last note and one second more: ceil(26.5 * 44100) stereo frames.
    ASSERT_EQ(samples.size(), 1168650u * 2);

    auto left = [&](std::size_t frame) { return samples[frame * 2]; };
    auto expected = [](std::size_t start, std::size_t frame) {
        double sum = 0;
        for (const double f : CalibrationToneStream::Frequencies) {
            sum += std::sin(2.0 * std::numbers::pi * f * static_cast<double>(start + 2 * (frame - start)) / 44100.0);
        }
        return 0.15 * sum;
    };
    struct Case {
        std::size_t start;  // first frame of the click
        std::size_t frame;
    };
    // The first click (2.0 s), one inside it, the first click of the second bar (4.0 s) and the last (25.5 s).
    for (const Case& c : {Case{88200, 88200}, Case{88200, 88200 + 1234}, Case{176400, 176400 + 17}, Case{1124550, 1124550 + 3000}}) {
        EXPECT_NEAR(left(c.frame), expected(c.start, c.frame), 1e-5) << c.frame;
        EXPECT_EQ(samples[c.frame * 2], samples[c.frame * 2 + 1]) << "both channels carry the click";
    }
    // Silence before the first click, between clicks and after the last one.
    for (const std::size_t frame : {0ul, 88199ul, 88200ul + 4410ul, 110249ul, 1124550ul + 4410ul, 1168649ul}) {
        EXPECT_EQ(left(frame), 0.0f) << frame;
    }
    // The last eighth fades out: the click's final frame is all but silent.
    EXPECT_LT(std::abs(left(88200 + 4409)), 0.0005f);
    EXPECT_GT(std::abs(left(88200 + 3000)), std::abs(left(88200 + 4400)));
}

TEST(CalibrationTrack, TheStreamCallbackCopiesTheClicksThenAnswersSilenceForAsLongAsItIsAsked) {
    CalibrationToneStream::SetNotes(Calibrator::BuildNotes());
    const std::vector<float>& samples = CalibrationToneStream::Samples();
    std::vector<float> out(4410 * 2, 1.0f);
    // Twenty blocks of silence lead up to the first click at 2 s, which the next block carries.
    for (int block = 0; block < 20; ++block) ASSERT_EQ(CalibrationToneStream::Fill(out.data(), 4410), 4410);
    EXPECT_EQ(out[0], 0.0f);
    ASSERT_EQ(CalibrationToneStream::Fill(out.data(), 4410), 4410);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), samples.begin() + 88200 * 2));
    // Past the rendered clicks every request is answered in full, with silence.
    std::vector<float> big(500000 * 2, 1.0f);
    for (int block = 0; block < 4; ++block) ASSERT_EQ(CalibrationToneStream::Fill(big.data(), 500000), 500000);
    EXPECT_TRUE(std::all_of(big.begin(), big.end(), [](float v) { return v == 0.0f; }));
}

TEST(CalibrationStatistics, StoredOffsetsOfTypicalRuns) {
    struct Case {
        const char* what;
        std::vector<double> offsets;
        int stored;
    };
    const Case cases[] = {
        {"no hit", {0, 0, 0}, 0},
        {"a single hit", {0.080, 0, 0}, 0},
        {"every click 30 ms late", std::vector<double>(48, 0.030), 30},
        {"every click 12.4 ms early, rounded up", std::vector<double>(48, -0.0124), -12},
        {"a wild outlier is left out", {0.020, 0.021, 0.019, 0.020, 0.020, 0.900}, 20},
        {"misses count nowhere", {0.040, 0, 0.040, 0, 0.040}, 40},
    };
    for (const Case& c : cases) EXPECT_EQ(CalibrationStats::ResultMs(Hits(c.offsets)), c.stored) << c.what;
}

TEST(CalibrationStatistics, MeanAndDeviationOfTheHits) {
    const std::vector<CalNote> notes = Hits({0.010, 0.030, 0, 0.020});
    EXPECT_NEAR(CalibrationStats::Mean(notes), 0.020, 1e-12);
    EXPECT_NEAR(CalibrationStats::StdDev(notes), 0.010, 1e-12);
    EXPECT_EQ(CalibrationStats::StdDev(Hits({0.010})), 0.0);
    EXPECT_EQ(CalibrationStats::Mean({}), 0.0);
}

class CalibrationClicksTest : public audiotest::AudioTest {};

TEST_F(CalibrationClicksTest, TheClicksPlayThroughTheAudioLayerAtTheirNoteTimes) {
    std::vector<CalNote> notes = {{.time = 0.5}, {.time = 1.0}, {.time = 1.5}};
    CalibrationToneStream::SetNotes(notes);
    CalibrationToneStream::Start();
    ASSERT_TRUE(CalibrationToneStream::IsRunning());
    Run(2.5);
    const double heard = CalibrationToneStream::Position();
    const std::vector<float> output = engine::AudioSystem::TakeCapturedOutput();
    CalibrationToneStream::Stop();
    EXPECT_FALSE(CalibrationToneStream::IsRunning());
    EXPECT_EQ(CalibrationToneStream::Position(), 0.0);

    const int rate = engine::AudioSystem::SampleRate();
    const std::vector<long> onsets = audiotest::Onsets(output, 0.02f, rate / 10);
    ASSERT_EQ(onsets.size(), 3u);
    // Each click sits half a second after the one before it, and the reported position runs with the output.
    EXPECT_NEAR(static_cast<double>(onsets[1] - onsets[0]) / rate, 0.5, 0.002);
    EXPECT_NEAR(static_cast<double>(onsets[2] - onsets[1]) / rate, 0.5, 0.002);
    const double firstHeard = static_cast<double>(onsets[0]) / rate;
    EXPECT_NEAR(firstHeard + (heard - 0.5) - static_cast<double>(output.size() / 2) / rate, 0.0, 0.03)
        << "the position names what is heard";
}

// The calibration scene's procedure without its screen: the clock, the click position and the seat's
// presses come from the test.
class CalibratorTest : public ::testing::Test {
protected:
    CalibratorTest() {
        testsupport::RegisterGameSettingsOnce();
        zanvel::GameplaySession::SetCurrent(&session);
        for (int action = 0; action < engine::InputAction::Count; ++action) engine::Input::GetPlayer(0).SetInjectedAction(action, 0);
        session.playerSlots[0]->inputPlayer = &engine::Input::GetPlayer(0);
        driver.Step();
        engine::GameObject* object = engine::GameObject::Create("Calibrator");
        engine::GameObject* markers = engine::GameObject::Create("Markers", object->transform());
        spread = markers->AddComponent<zanvel::LatencySpreadDisplay>();
        spread->markerTemplate = engine::GameObject::Create("Marker", markers->transform());
        spread->markerTemplate->AddComponent<engine::ui::RectTransform>();
        calibrator = object->AddComponent<Calibrator>();
        calibrator->latencyGraph = spread;
        calibrator->now = [this] { return now; };
        calibrator->clicks = {.render = [](std::span<const CalNote>) {},
                              .start = [this] { ++clickStarts; },
                              .stop = [this] { ++clickStops; },
                              .position = [this] { return clickPosition; }};
        calibrator->leaveScene = [this] { ++leaves; };
        Frame();
    }
    ~CalibratorTest() override { zanvel::GameplaySession::SetCurrent(nullptr); }

    void Frame() { driver.Step(); }
    // A press of the action in a frame at `time`, released in the next frame.
    void Press(int action, double time) {
        now = time;
        driver.InjectInput({0, 0, action, engine::ScriptedInput::Kind::Down, 1});
        Frame();
        driver.InjectInput({0, 0, action, engine::ScriptedInput::Kind::Up, 0});
        Frame();
    }
    // Hits every note `late` seconds after it, then lets the run end.
    void PlayRun(double late) {
        for (const CalNote& note : Calibrator::BuildNotes()) Press(engine::InputAction::Yellow, calibrator->runStart + note.time + late);
        now = calibrator->runStart + 27.0;
        Frame();
    }

    engine::TestDriver driver;
    zanvel::GameplaySession session;
    Calibrator* calibrator = nullptr;
    zanvel::LatencySpreadDisplay* spread = nullptr;
    double now = 100.0;
    double clickPosition = 0.0;
    int clickStarts = 0, clickStops = 0, leaves = 0;
};

TEST_F(CalibratorTest, AudioRunWaitsForTheClicksThenStoresHowLateThePlayerWas) {
    ASSERT_EQ(calibrator->state, CalibratorState::Intro);
    Press(engine::InputAction::Blue, 100.0);
    ASSERT_EQ(calibrator->state, CalibratorState::Audio);
    EXPECT_EQ(clickStarts, 1);

    // Until the output has played something the run's clock does not start.
    now = 101.0;
    Frame();
    EXPECT_TRUE(calibrator->waitForAudio);
    now = 101.5;
    clickPosition = 0.25;
    Frame();
    EXPECT_FALSE(calibrator->waitForAudio);
    EXPECT_DOUBLE_EQ(calibrator->runStart, 101.25);

    PlayRun(0.030);
    ASSERT_EQ(calibrator->state, CalibratorState::AudioFinished);
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 30);
    EXPECT_EQ(clickStops, 1);
    EXPECT_EQ(spread->markers().size(), 48u);
}

TEST_F(CalibratorTest, CancelRepeatsTheRunWithClearedMarksAndConfirmGoesOnToTheVideoRun) {
    Press(engine::InputAction::Green, 100.0);
    clickPosition = 0.1;
    now = 100.2;
    Frame();
    // One hit only: nothing to average, 0 is stored.
    Press(engine::InputAction::Yellow, calibrator->runStart + 2.0 + 0.050);
    now = calibrator->runStart + 27.0;
    Frame();
    ASSERT_EQ(calibrator->state, CalibratorState::AudioFinished);
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 0);
    EXPECT_EQ(spread->markers().size(), 1u);

    clickPosition = 0.0;
    Press(engine::InputAction::Cancel, now + 1);
    ASSERT_EQ(calibrator->state, CalibratorState::Audio);
    EXPECT_EQ(clickStarts, 2);
    driver.Step();  // destroyed markers go at the end of the frame
    EXPECT_TRUE(spread->markers().empty());
    for (const CalNote& note : calibrator->notes) EXPECT_FALSE(note.hit);

    now = calibrator->runStart + 40.0;
    Frame();
    // Output that never plays: the run does not advance.
    EXPECT_EQ(calibrator->state, CalibratorState::Audio);
}

TEST_F(CalibratorTest, VideoRunStoresItsOffsetAndIgnoresHitsOutsideTheTrack) {
    Press(engine::InputAction::Green, 100.0);
    clickPosition = 0.1;
    now = 100.2;
    Frame();
    PlayRun(0.0);
    ASSERT_EQ(calibrator->state, CalibratorState::AudioFinished);

    const double pressed = now + 1;
    Press(engine::InputAction::Confirm, pressed);
    ASSERT_EQ(calibrator->state, CalibratorState::Video);
    const double start = calibrator->runStart;
    EXPECT_DOUBLE_EQ(start, pressed) << "the video run starts at the press";
    // Taps before the first note less half a second and after the last plus half a second count nowhere.
    Press(engine::InputAction::Yellow, start + 1.2);
    Press(engine::InputAction::Yellow, start + 26.2);
    EXPECT_TRUE(spread->markers().empty());
    for (const CalNote& note : Calibrator::BuildNotes()) {
        Press(engine::InputAction::Blue, start + note.time - 0.0124);
    }
    now = start + 27.0;
    Frame();
    ASSERT_EQ(calibrator->state, CalibratorState::VideoFinished);
    EXPECT_EQ(GameSettings::videoOffset->CurrentValue(), -12);

    Press(engine::InputAction::Confirm, now + 1);
    EXPECT_EQ(leaves, 1);
}

TEST_F(CalibratorTest, TheAudioRunsClockFollowsTheClicksHeardThroughTheAudioLayer) {
    engine::GameObject::Create("Audio")->AddComponent<zanvel::BassAudioManager>();
    ASSERT_TRUE(engine::AudioSystem::IsNullOutput());
    CalibrationToneStream::SetNotes(Calibrator::BuildNotes());
    calibrator->clicks = zanvel::CalibrationClicks::ToneStream();
    calibrator->now = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
    driver.InjectInput({0, 0, engine::InputAction::Green, engine::ScriptedInput::Kind::Down, 1});
    Frame();
    driver.InjectInput({0, 0, engine::InputAction::Green, engine::ScriptedInput::Kind::Up, 0});
    ASSERT_EQ(calibrator->state, CalibratorState::Audio);
    const double pressed = engine::Time::realtimeSinceStartupAsDouble();
    ASSERT_TRUE(driver.StepUntil([this] { return !calibrator->waitForAudio; }, 600));
    // The clock starts once the output has played the first frames, so its start carries the output's delay.
    EXPECT_GT(calibrator->runStart, pressed);
    EXPECT_LT(calibrator->runStart, pressed + 0.5);

    // Each tap in a frame 30 ms after its click is heard.
    auto stepTo = [this](double time) { driver.Step(1, time - engine::Time::realtimeSinceStartupAsDouble()); };
    for (const CalNote& note : Calibrator::BuildNotes()) {
        const double tap = calibrator->runStart + note.time + 0.030;
        stepTo(tap - 0.2);
        driver.InjectInput({0, 0, engine::InputAction::Yellow, engine::ScriptedInput::Kind::Down, 1});
        stepTo(tap);
        driver.InjectInput({0, 0, engine::InputAction::Yellow, engine::ScriptedInput::Kind::Up, 0});
        Frame();
    }
    stepTo(calibrator->runStart + 27.0);
    Frame();
    ASSERT_EQ(calibrator->state, CalibratorState::AudioFinished);
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 30);
    EXPECT_FALSE(CalibrationToneStream::IsRunning()) << "the clicks stop with the run";
}

}  // namespace
