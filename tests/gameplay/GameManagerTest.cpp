// The gameplay driver: the note time with the calibration offsets, pausing with the rewind, the
// song end at a changed song speed, and whole real songs played by bots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/SongResults.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/FadeBehaviour.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

using engine::InputAction::StrumDown;
using StrikeCore::Difficulty;

class GameManagerTest : public GameplayTest {
protected:
    // Strums the one note at 2 s when the player hears it `lateBy` late, with the calibration set.
    float HitOffsetWithCalibration(int audioMs, int videoMs, double lateBy) {
        zanvel::GameSettings::audioOffset->SetCurrentValue(audioMs);
        zanvel::GameSettings::videoOffset->SetCurrentValue(videoMs);
        StartSong(GuitarChart({"768 = N 0 0"}), 4.0, {SeatSpec{}});
        driver_->InjectInput({.action = 0, .kind = engine::ScriptedInput::Kind::Down});
        // The audio of song time t leaves the speakers audioMs later: a player who hears the note
        // lateBy late presses at clock time 2 + audio offset + lateBy.
        const double pressAt = 2.0 + audioMs / 1000.0 + lateBy;
        while (manager_->clock.Time() + driver_->frameDelta() < pressAt) driver_->Step();
        driver_->InjectInput({.action = StrumDown, .kind = engine::ScriptedInput::Kind::Down});
        driver_->Step(50);
        EXPECT_TRUE(NoteAt(0).hit);
        const float offset = Player().lastHitOffset;
        for (int action : {0, static_cast<int>(StrumDown)}) {
            driver_->InjectInput({.action = action, .kind = engine::ScriptedInput::Kind::Up});
        }
        driver_->Step();
        driver_.reset();
        return offset;
    }
};

TEST_F(GameManagerTest, ALateHitReadsLateWhateverTheCalibration) {
    const float plain = HitOffsetWithCalibration(0, 0, 0.030);
    const float calibrated = HitOffsetWithCalibration(40, 25, 0.030);
    // Note time minus song position: a late hit is negative; the audio offset is taken out of the
    // song position and the video offset only moves what is drawn.
    EXPECT_NEAR(plain, -0.030f, 0.002f);
    EXPECT_NEAR(calibrated, -0.030f, 0.002f);
}

TEST_F(GameManagerTest, FromTheDarkSceneStartToTheResultsWithFrameRatesAndTheSongFile) {
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
    std::vector<bool> songFileWrites;  // true when emptied
    session_.writeCurrentSongFile = [&](bool clear) { songFileWrites.push_back(clear); };
    std::vector<bool> frameRates;  // true for the menus' rate
    session_.applyFrameRate = [&](bool menus) { frameRates.push_back(menus); };
    darkFadeTime_ = 0.5f;
    StartSong(GuitarChart({"768 = N 0 0"}), 4.0, {SeatSpec{.bot = true}}, 0.01);
    auto* fader = zanvel::FadeBehaviour::Instance;
    ASSERT_NE(fader, nullptr);
    EXPECT_GT(fader->alpha(), 0.8f) << "the intro starts from the dark screen";
    const double loadedAt = engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(driver_->StepUntil([this] { return manager_->running; }, 1000));
    EXPECT_FALSE(fader->isDark());
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
    // The fade-in with its wait, then the quarter second of the intro.
    EXPECT_GE(engine::Time::unscaledTimeAsDouble() - loadedAt, 0.5 + 0.25 - 0.02);
    EXPECT_EQ(frameRates, std::vector<bool>{false}) << "the song runs at the frame-rate setting";
    EXPECT_EQ(songFileWrites, std::vector<bool>{false}) << "streamers see the song from its start";

    manager_->TogglePause(nullptr);
    manager_->TogglePause(nullptr);
    EXPECT_EQ(frameRates, (std::vector<bool>{false, true, false}));

    PlayToEnd({});
    EXPECT_TRUE(fader->sceneChanging);
    EXPECT_EQ(frameRates.back(), true);
    ASSERT_TRUE(driver_->StepUntil([] { return engine::SceneManager::GetActiveScene().name == "EndOfSong"; }, 1000));
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f) << "the results are entered dark";
    EXPECT_EQ(std::count(records_.begin(), records_.end(), "SongFinished"), 1);
}

TEST_F(GameManagerTest, NoSongEndWhileTheFaderIsChangingTheScene) {
    engine::SceneManager::RegisterScene("Main Menu", [] {});
    darkFadeTime_ = 0.5f;
    StartSong(GuitarChart({"768 = N 0 0"}), 4.0, {SeatSpec{.bot = true}}, 0.01);
    ASSERT_TRUE(driver_->StepUntil([this] { return manager_->running; }, 1000));
    // The player leaves for the menu just before the end: the song is not finished on the way out.
    Play({}, manager_->songLength - 0.05);
    zanvel::FadeBehaviour::Instance->LoadScene("Main Menu");
    driver_->Step(20);
    EXPECT_GE(manager_->songTime, manager_->songLength);
    EXPECT_FALSE(manager_->finished);
    EXPECT_EQ(std::count(records_.begin(), records_.end(), "SongFinished"), 0);
}

TEST_F(GameManagerTest, LosingTheFocusPausesASongInProgressWhenTheSettingAsks) {
    StartSong(GuitarChart({"768 = N 0 0"}), 6.0, {SeatSpec{}}, 0.01);
    Play({}, 0.5);
    ASSERT_FALSE(manager_->paused);
    engine::Application::SetFocused(false);
    driver_->Step();
    EXPECT_TRUE(manager_->paused);
    engine::Application::SetFocused(true);
    driver_->Step();
    EXPECT_TRUE(manager_->paused) << "coming back leaves the pause to the player";

    manager_->TogglePause(nullptr);
    zanvel::GameSettings::pauseOnFocusLost->SetCurrentValue(0);
    Play({}, 1.0);
    engine::Application::SetFocused(false);
    driver_->Step();
    EXPECT_FALSE(manager_->paused);
    engine::Application::SetFocused(true);
}

TEST_F(GameManagerTest, AControllerAboutToGoAwayPausesTheSong) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const auto pump = [] {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) engine::Input::ProcessEvent(event);
    };
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    StartSong(GuitarChart({"768 = N 0 0"}), 6.0, {SeatSpec{}}, 0.01);
    pump();
    Play({}, 0.5);
    ASSERT_FALSE(manager_->paused);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_TRUE(manager_->paused);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST_F(GameManagerTest, PausingRewindsOnResumeAndTheFourthQuickPauseBlocksTheScore) {
    StartSong(GuitarChart({"768 = N 0 0", "7680 = N 0 0"}), 24.0, {SeatSpec{}});
    Play({}, 6.0);
    for (int pause = 1; pause <= 4; ++pause) {
        manager_->TogglePause(session_.playerSlots[0].get());
        EXPECT_TRUE(manager_->paused);
        driver_->Step(10);
        EXPECT_EQ(session_.scoreNotSavedReason,
                  pause < 4 ? zanvel::OverlayIconKind::None : zanvel::OverlayIconKind::Pause)
            << pause;
        const double pausedAt = manager_->songTime;
        manager_->TogglePause(session_.playerSlots[0].get());
        driver_->Step(500);  // the highway runs back at twice the frame time: 1.5 s in 750 frames
        EXPECT_TRUE(manager_->paused);
        EXPECT_NEAR(manager_->songTime, pausedAt - 1.0, 0.01);
        driver_->Step(300);
        EXPECT_FALSE(manager_->paused);
        EXPECT_NEAR(manager_->songTime, pausedAt - 1.5 + 0.05, 0.01) << pause;
        Play({}, pausedAt + 0.5);
    }
    manager_->ReportSongQuit(true);
    ASSERT_EQ(records_, std::vector<std::string>{"SongQuit"});
    EXPECT_TRUE(std::get<bool>(recordData_[0].at("isRestarted")));
    EXPECT_TRUE(std::get<bool>(recordData_[0].at("scoreDisabled")));
    EXPECT_DOUBLE_EQ(std::get<double>(recordData_[0].at("playTime")), manager_->songTime);
}

TEST_F(GameManagerTest, AtSongSpeed150TheSongEndsAtTheAudioLengthOverTheSpeed) {
    zanvel::GameSettings::songSpeed->SetCurrentValue(150);
    StartSong(GuitarChart({"768 = N 0 0"}), 6.0, {SeatSpec{.bot = true}}, 1.0 / 60.0);
    EXPECT_NEAR(manager_->songLength, 6.0 / 1.5 + 1.0, 0.01);
    EXPECT_EQ(manager_->currentSection, -1);  // a chart without sections
    PlayToEnd();
    EXPECT_TRUE(manager_->finished);
    EXPECT_TRUE(NoteAt(0).hit);
}

TEST_F(GameManagerTest, SustainTicksAreConsumedInWholeUnitsAndNothingWhileTimeStands) {
    StartSong(GuitarChart({"768 = N 0 0"}), 4.0, {SeatSpec{.bot = true}});
    manager_->sustainTickUnit = 7;
    manager_->newTimeReached = true;
    int ticks = 20;
    EXPECT_EQ(manager_->ConsumeTicks(ticks, false), 2);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(manager_->ConsumeTicks(ticks, true), 1);
    EXPECT_EQ(ticks, 0);
    manager_->newTimeReached = false;
    ticks = 20;
    EXPECT_EQ(manager_->ConsumeTicks(ticks, true), 0);
    EXPECT_EQ(ticks, 20);
    // A tick that went back (a seek) advances nothing instead of wrapping around.
    manager_->newTimeReached = true;
    manager_->previousTick = 500;
    manager_->currentTick = 100;
    EXPECT_EQ(manager_->GetTickAdvanceRatio(), 0.0f);
    EXPECT_EQ(manager_->GetTickAdvanceRatioSecondary(), 0.0f);
}

TEST_F(GameManagerTest, PracticeRangeWithoutSectionsStartsNoEarlierThanFiveSecondsAndLoops) {
    session_.isPractice = true;
    session_.gameMode = StrikeCore::GameMode::Practice;
    // A song.ini delay of -2 s puts the song start 2 s after the audio start.
    session_.readSongOptions = [](zanvel::SongIniOptions& options) { options.delay = -2000; };
    zanvel::GameSettings::practiceDelay->SetCurrentValue(5000);
    StartSong(GuitarChart({"768 = N 0 0", "960 = N 0 0"}), 8.0, {SeatSpec{.bot = true}}, 1.0 / 60.0);
    ASSERT_EQ(manager_->practicePlayer, &Player());
    manager_->SetPracticeRange(-2, 0, true);  // before a section is picked, on a chart without any
    EXPECT_DOUBLE_EQ(manager_->furthestTime, -5.0);
    EXPECT_EQ(Player().Notes().size(), 2u);
    Play({}, 2.8);
    EXPECT_EQ(Player().notesHit, 2);
    manager_->RestartPracticeLoop();
    EXPECT_EQ(records_, std::vector<std::string>{"PracticeReset"});
    EXPECT_EQ(Player().notesHit, 0);
}

TEST_F(GameManagerTest, BotsPlayARealSongOnEveryDifficultyWithAFullCombo) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const auto folder = testsupport::TestDataDir() / "real-songs/donnaken15-charts/pony-canyon-boxxle";
    std::vector<SeatSpec> seats;
    for (auto difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::Expert}) {
        seats.push_back({.difficulty = difficulty, .bot = true});
    }
    StartSongFiles(folder / "notes.chart", folder, seats, 1.0 / 60.0);
    PlayToEnd();
    ASSERT_TRUE(manager_->finished);
    for (int seat = 0; seat < 4; ++seat) {
        const auto& stats = zanvel::SongResults::playerStats()[static_cast<size_t>(seat)];
        int counted = 0;
        int missed = 0;
        for (const auto& note : Player(seat).Notes()) {
            counted += note->IsDisjoint() && note->IsSlave() ? 0 : 1;
            missed += note->missed ? 1 : 0;
        }
        EXPECT_GT(counted, 0) << seat;
        EXPECT_EQ(stats.notesHit, counted) << seat;
        EXPECT_EQ(stats.totalNotes, counted) << seat;
        EXPECT_EQ(missed, 0) << seat;
        EXPECT_TRUE(stats.IsFC()) << seat;
        EXPECT_EQ(stats.overstrums, 0) << seat;
    }
    EXPECT_TRUE(zanvel::SongResults::AllPlayersFullCombo(session_));
}

}  // namespace
}  // namespace gameplaytest
