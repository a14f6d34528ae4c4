// The gameplay driver: the judged and drawn times with the calibration offsets, pausing with the
// rewind, the song end at a changed song speed, seats without a player, the quit record, and whole
// real songs played by bots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Song/SongLibrary.h"
#include "StrikeCore/DefaultLogFormatter.h"
#include "StrikeCore/DelegateFilter.h"
#include "StrikeCore/Log.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/SongResults.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/FadeBehaviour.h"
#include "menus/OfflineServices.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

using engine::InputAction::StrumDown;
using StrikeCore::Difficulty;

// The warnings the gameplay driver logs; registered once, as log outputs stay for the process.
class DriverWarnings final : public StrikeCore::ILogProvider {
public:
    static DriverWarnings& Instance() {
        static const std::shared_ptr<DriverWarnings> instance = [] {
            auto provider = std::make_shared<DriverWarnings>();
            StrikeCore::Log::AddLogProvider(std::make_shared<StrikeCore::DelegateFilter>([](const StrikeCore::LogEntry& entry) {
                return entry.Level == StrikeCore::LogLevel::Warning &&
                       std::string_view(entry.Filename).ends_with("GameManager.cpp");
            }),
                                            std::make_shared<StrikeCore::DefaultLogFormatter>(), provider);
            return provider;
        }();
        return *instance;
    }
    void WriteLog(const StrikeCore::LogTextBuilder& builder, const StrikeCore::LogEntry&) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(fmt::to_string(builder));
    }
    std::vector<std::string> Lines() {
        StrikeCore::Log::Flush();
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The base score of a guitar track summed from the chart's own notes (none of this track has a
// chord of mixed lengths): 50 points a lane, 65 when the chord has an orange or open lane, and one
// point per max(resolution, 25) / 25 ticks of the sustains of at least a third of a beat.
int BaseScoreOfTrack(const zanvel::NoteTrack& track, int resolution) {
    std::map<uint32_t, std::pair<int, bool>> lanes;  // tick -> lane count, has a 65-point lane
    std::map<uint32_t, uint32_t> lengths;
    for (const auto& note : track.notes) {
        auto& [count, high] = lanes[note.tick];
        ++count;
        high = high || note.lane == zanvel::ChartNoteLane::ORANGE || note.lane == zanvel::ChartNoteLane::OPEN;
        lengths[note.tick] = note.length;
    }
    int total = 0;
    for (const auto& [tick, entry] : lanes) total += entry.first * (entry.second ? 65 : 50);
    int64_t sustainTicks = 0;
    for (const auto& [tick, length] : lengths) sustainTicks += length >= static_cast<uint32_t>((resolution + 2) / 3) ? length : 0;
    const int unit = std::max(resolution, 25) / 25;
    return total + static_cast<int>((sustainTicks + unit - 1) / unit);
}

class GameManagerTest : public GameplayTest {
protected:
    // Strums the one note at 2 s `lateBy` late, with the calibration set. A player who listens
    // hears the audio of song time t `audioMs` later; one who watches sees the highway drawn at
    // time t `videoMs` later. Gives the judged offset.
    float HitOffsetWithCalibration(int audioMs, int videoMs, bool watching, double lateBy) {
        zanvel::GameSettings::audioOffset->SetCurrentValue(audioMs);
        zanvel::GameSettings::videoOffset->SetCurrentValue(videoMs);
        StartSong(GuitarChart({"768 = N 0 0"}), 4.0, {SeatSpec{}});
        driver_->InjectInput({.action = 0, .kind = engine::ScriptedInput::Kind::Down});
        const auto notYet = [&] {
            const double dt = driver_->frameDelta();
            if (watching) return manager_->DrawTime() + dt < 2.0 + videoMs / 1000.0 + lateBy;
            return manager_->clock.Time() + dt < 2.0 + audioMs / 1000.0 + lateBy;
        };
        while (notYet()) driver_->Step();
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

    void PressStart() {
        driver_->InjectInput({.action = engine::InputAction::Start, .kind = engine::ScriptedInput::Kind::Down});
        driver_->Step();
        driver_->InjectInput({.action = engine::InputAction::Start, .kind = engine::ScriptedInput::Kind::Up});
        driver_->Step();
    }

    // Steps until the song runs again; gives the song time it runs from.
    double ResumedAt() {
        EXPECT_TRUE(driver_->StepUntil([this] { return !manager_->paused; }, 3000));
        return manager_->songTime;
    }

    // How far the rewind runs back beyond its 1.5 s: the time the audio takes to be heard, so that
    // the restart point is heard when the highway is back there.
    static double AudioLead() {
        return zanvel::BassAudioManager::Instance()->StartDelay() + zanvel::GameManager::AudioStartMargin;
    }
};

TEST_F(GameManagerTest, AHitPlayedLateReadsThatLateWithEitherCalibration) {
    struct Case {
        int audioMs, videoMs;
        bool watching;
    };
    // Note time minus song position: a hit 30 ms late reads -30 ms, whether the player answers the
    // sound (the audio offset comes out of the judged time) or the picture (the video offset moves
    // the drawn time, so the note reaches the strike line that much earlier).
    for (const Case& c : {Case{0, 0, false}, Case{40, 25, false}, Case{0, 60, true}, Case{40, 25, true}}) {
        EXPECT_NEAR(HitOffsetWithCalibration(c.audioMs, c.videoMs, c.watching, 0.030), -0.030f, 0.002f)
            << "audio " << c.audioMs << " video " << c.videoMs << (c.watching ? " watching" : " listening");
    }
}

TEST_F(GameManagerTest, FromTheDarkSceneStartToTheResultsWithFrameRatesAndTheSongFile) {
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
    std::vector<bool> songFileWrites;  // true when emptied
    session_.writeCurrentSongFile = [&](bool clear) { songFileWrites.push_back(clear); };
    std::vector<bool> frameRates;  // true for the menus' rate
    session_.applyFrameRate = [&](bool menus) { frameRates.push_back(menus); };
    int settingsSaves = 0;
    session_.saveSettings = [&] { ++settingsSaves; };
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
    EXPECT_EQ(songFileWrites, (std::vector<bool>{false, true})) << "the file is emptied when the scene ends";
    EXPECT_EQ(settingsSaves, 1) << "the settings are saved when the scene ends";
}

TEST_F(GameManagerTest, TheFirstSongOfARunningSetListPlaysAtTheSpeedStoredWithIt) {
    zanvel::SongLibrary::SetlistSpeeds = {150, 100};
    session_.isSetlist = true;
    session_.setlistIndex = 0;
    StartSong(GuitarChart({"768 = N 0 0"}), 6.0, {SeatSpec{.bot = true}}, 1.0 / 60.0);
    zanvel::SongLibrary::SetlistSpeeds.clear();
    EXPECT_EQ(zanvel::GameSettings::songSpeed->CurrentValue(), 150);
    EXPECT_NEAR(manager_->songLength, 6.0 / 1.5 + 1.0, 0.01);
    EXPECT_NEAR(NoteAt(0).time, 2.0 / 1.5, 0.001);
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
        // The highway runs back at twice the frame time: 1.5 s and the audio's lead in 820 frames.
        driver_->Step(500);
        EXPECT_TRUE(manager_->paused);
        EXPECT_NEAR(manager_->songTime, pausedAt - 1.0, 0.01);
        driver_->Step(400);
        EXPECT_FALSE(manager_->paused);
        const double back = zanvel::GameManager::RewindSeconds + AudioLead();
        EXPECT_NEAR(manager_->songTime, pausedAt - back + (0.9 - back / 2), 0.01) << pause;
        Play({}, pausedAt + 0.5);
    }
    manager_->ReportSongQuit(true);
    ASSERT_EQ(records_, std::vector<std::string>{"SongQuit"});
    EXPECT_TRUE(std::get<bool>(recordData_[0].at("isRestarted")));
    EXPECT_TRUE(std::get<bool>(recordData_[0].at("scoreDisabled")));
    EXPECT_DOUBLE_EQ(std::get<double>(recordData_[0].at("playTime")), manager_->songTime);
}

TEST_F(GameManagerTest, StartPausesAndResumesWithTheRewindAfterAnyPause) {
    StartSong(GuitarChart({"768 = N 0 0", "7680 = N 0 0"}), 24.0, {SeatSpec{}});
    Play({}, 4.0);
    PressStart();
    ASSERT_TRUE(manager_->paused);
    const double pausedAt = manager_->songTime;
    driver_->Step(600);
    EXPECT_TRUE(manager_->paused) << "a pause lasts until the player ends it";
    EXPECT_DOUBLE_EQ(manager_->songTime, pausedAt);
    PressStart();
    EXPECT_NEAR(ResumedAt(), pausedAt - 1.5 - AudioLead(), 0.01)
        << "the highway runs back 1.5 s, and the time the audio takes to be heard, before the song goes on";
    PressStart();
    EXPECT_TRUE(manager_->paused) << "a press while the rewind is replayed pauses again";
    // The pause menu takes input from its third frame on.
    driver_->Step(2);
    PressStart();
    ResumedAt();

    // The pauses that come without a press end with one too.
    Play({}, manager_->songTime + 3.0);
    engine::Application::SetFocused(false);
    driver_->Step();
    engine::Application::SetFocused(true);
    ASSERT_TRUE(manager_->paused);
    const double focusLostAt = manager_->songTime;
    driver_->Step(600);
    EXPECT_TRUE(manager_->paused);
    PressStart();
    EXPECT_NEAR(ResumedAt(), focusLostAt - 1.5 - AudioLead(), 0.01);
    Play({}, manager_->songTime + 1.0);
    EXPECT_FALSE(manager_->paused);
}

TEST_F(GameManagerTest, AQuitRecordCarriesTheStarsOfTheSongSoFar) {
    zanvel::SongResults::groupStars = 6;  // left by an earlier song
    StartSong(GuitarChart({"768 = N 0 0", "1536 = N 0 0"}), 8.0, {SeatSpec{.bot = true}});
    Play({}, 2.5);
    ASSERT_EQ(Player().notesHit, 1);
    manager_->ReportSongQuit(false);
    ASSERT_EQ(records_, std::vector<std::string>{"SongQuit"});
    // 50 of a base score of 100: two stars.
    EXPECT_EQ(std::get<int>(recordData_[0].at("stars")), 2);
}

TEST_F(GameManagerTest, ASeatWithoutAPlayerPlaysNothingAndCountsNowhere) {
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
    DriverWarnings& warnings = DriverWarnings::Instance();
    // An earlier song left results in both seats.
    auto& stats = zanvel::SongResults::playerStats();
    for (auto& entry : stats) {
        entry = {};
        entry.notesHit = 99;
        entry.totalNotes = 120;
        entry.score = 5000;
    }
    StartSong(GuitarChart({"768 = N 0 0"}), 4.0,
              {SeatSpec{.bot = true}, SeatSpec{.noProfile = true}});
    EXPECT_EQ(manager_->Player(1), nullptr);
    EXPECT_EQ(session_.PlayerCount(), 1);
    EXPECT_EQ(manager_->visiblePlayerCount, 1);
    const auto lines = warnings.Lines();
    const bool said = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Seat 2 plays no part in this song") != std::string::npos && line.find("(none)") != std::string::npos;
    });
    EXPECT_TRUE(said) << "the seat says why it plays nothing";
    PlayToEnd();
    ASSERT_TRUE(manager_->finished);
    EXPECT_EQ(stats[1].notesHit, 0) << "no statistics of an older song stay in the seat";
    EXPECT_EQ(stats[1].score, 0);
    EXPECT_TRUE(zanvel::SongResults::AllPlayersFullCombo(session_));
    EXPECT_EQ(zanvel::SongResults::AverageAccuracy(session_), 100);
    EXPECT_EQ(zanvel::SongResults::groupScore, stats[0].score);
    ASSERT_EQ(records_, std::vector<std::string>{"SongFinished"});
    const auto& record = recordData_[0];
    EXPECT_EQ(std::get<int>(record.at("playerCount")), 1);
    EXPECT_EQ(std::get<int>(record.at("groupNotesHit")), 1);
    EXPECT_EQ(std::get<int>(record.at("groupNotesMissed")), 0);
    EXPECT_EQ(std::get<int>(record.at("groupScore")), stats[0].score);
}

// The song record tells a song of an online game, and one watched as a spectator, from one played here.
TEST_F(GameManagerTest, TheSongRecordSaysWhetherItWasPlayedOnlineAndWhetherAsASpectator) {
    struct OnlineState : zanvel::OnlineGame {
        bool IsConnected() const override { return connected; }
        bool IsSpectator() const override { return spectator; }
        bool connected = false, spectator = false;
    };
    const struct {
        bool connected, spectator;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
    for (const auto& c : cases) {
        auto online = std::make_shared<OnlineState>();
        online->connected = c.connected;
        online->spectator = c.spectator;
        zanvel::OnlineGame::Install(online);
        records_.clear();
        recordData_.clear();
        StartSong(GuitarChart({"768 = N 0 0"}), 3.0, {SeatSpec{.bot = true}});
        PlayToEnd();
        zanvel::OnlineGame::Install(nullptr);
        ASSERT_EQ(records_, std::vector<std::string>{"SongFinished"});
        EXPECT_EQ(std::get<bool>(recordData_[0].at("isOnline")), c.connected) << c.connected << c.spectator;
        EXPECT_EQ(std::get<bool>(recordData_[0].at("isSpectator")), c.spectator) << c.connected << c.spectator;
    }
}

TEST_F(GameManagerTest, AtSongSpeed150TheSongEndsAtTheAudioLengthOverTheSpeed) {
    zanvel::GameSettings::songSpeed->SetCurrentValue(150);
    StartSong(GuitarChart({"768 = N 0 0"}), 6.0, {SeatSpec{.bot = true}}, 1.0 / 60.0);
    EXPECT_NEAR(manager_->songLength, 6.0 / 1.5 + 1.0, 0.01);
    EXPECT_NEAR(NoteAt(0).time, 2.0 / 1.5, 0.001) << "note times are playback seconds at the song speed";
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
        const auto& profile = Player(seat).Profile();
        EXPECT_EQ(stats.chartBaseScore,
                  BaseScoreOfTrack(manager_->chart->GetTrack(profile.chartInstrument, profile.chartDifficulty),
                                   static_cast<int>(manager_->chart->resolution)))
            << seat;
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
