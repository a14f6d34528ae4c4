/*
 * Turns a chart and an audio folder into a running gameplay scene and drives it with inputs timed
 * in song time. StartSong writes both into the temp folder and passes them to StartSongFiles,
 * which stores loader callbacks in session_; Launch then creates the engine, fills the seats,
 * builds the scene and steps until it has loaded. manager_ is null until Launch finds it, so Play
 * and PlayToEnd need a started song. TearDown drops the engine and clears the global hooks that
 * point into the fixture.
 */
#include "tests/gameplay/GameManagerFixture.h"

#include <algorithm>

#include <fstream>
#include "audio/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameplayScenes.h"
#include "input/Input.h"
#include "menus/FadeBehaviour.h"
#include "services/AnalyticsConsent.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/BassAudioManagerFixture.h"

namespace gameplaytest {

// Event lines keep the order given, while track lines are sorted. At the default resolution tick
// 768 is 4 beats or 2.0 s; at resolution 480 the same tick is 1.6 beats or 0.8 s.
std::string GuitarChart(const std::vector<std::string>& trackLines, const std::vector<std::string>& eventLines,
                        const std::string& track, int resolution) {
    std::string text = "[Song]\n{\n  Name = \"Fixture\"\n  Resolution = " + std::to_string(resolution) +
                       "\n  Offset = 0\n}\n"
        "[SyncTrack]\n{\n  0 = TS 4\n  0 = B 120000\n}\n[Events]\n{\n";
    for (const auto& line : eventLines) text += "  " + line + "\n";
    text += "}\n[" + track + "]\n{\n";
    // The reader takes a track's lines in tick order.
    std::vector<std::string> sorted = trackLines;
    // stoul reads the leading tick number and throws if a line has none. A plain string sort would
    // put "1152" before "768". Being stable, the sort keeps lines on the same tick, such as a
    // chord's, in the order given.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return std::stoul(a) < std::stoul(b); });
    for (const auto& line : sorted) text += "  " + line + "\n";
    return text + "}\n";
}

std::vector<TimedInput> Tap(double songTime, int action, int player) {
    return {{songTime, action, true, player}, {songTime + 0.02, action, false, player}};
}

void GameplayTest::SetUp() {
    RegisterSettingsOnce();
    // Both lists grow together, so records_[i] and recordData_[i] describe the same event.
    zanvel::AnalyticsConsent::observer = [this](const std::string& name, const zanvel::AnalyticsConsent::EventData& data) {
        records_.push_back(name);
        recordData_.push_back(data);
    };
}

void GameplayTest::TearDown() {
    // The engine goes first, while the session and observer are still set, so scene code that runs
    // during its destruction can still reach them.
    driver_.reset();
    // The observer captures this, and the current session is a member of the fixture; either would
    // dangle once the test object is gone.
    zanvel::AnalyticsConsent::observer = nullptr;
    zanvel::GameplaySession::SetCurrent(nullptr);
    // Settings outlive the test. One that is changed but not listed here has to be reset by the
    // test itself.
    for (auto* setting : {zanvel::GameSettings::audioOffset, zanvel::GameSettings::videoOffset,
                          zanvel::GameSettings::songSpeed, zanvel::GameSettings::noFail,
                          zanvel::GameSettings::practiceDelay, zanvel::GameSettings::pauseOnFocusLost,
                          zanvel::GameSettings::muteOnMiss, zanvel::GameSettings::muteVolume,
                          zanvel::GameSettings::stemVolumes[0]}) {
        setting->Reset();
    }
}

void GameplayTest::StartSong(const std::string& chartText, double audioSeconds, const std::vector<SeatSpec>& seats,
                             double frameDelta) {
    const auto chartFile = dir_ / "notes.chart";
    std::ofstream(chartFile, std::ios::binary) << chartText;
    StartSongFiles(chartFile, WriteSilence(audioSeconds), seats, frameDelta);
}

std::filesystem::path GameplayTest::WriteSilence(double seconds) {
    constexpr int rate = 8000;
    // Mono at 8000 Hz keeps the file small: 7.0 s is 56000 zero samples.
    WriteAudio(dir_ / "song.wav", StemFormat::Wav, rate, 1, std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
    return dir_.path();
}

void GameplayTest::StartSongFiles(const std::filesystem::path& chartFile, const std::filesystem::path& audioFolder,
                                  const std::vector<SeatSpec>& seats, double frameDelta) {
    // The chart is read at the song speed, as the game state's provider hands it to the readers.
    session_.loadChart = [chartFile] {
        zanvel::ChartSongContext song = zanvel::ChartSongContext::Current();
        song.songSpeed = static_cast<float>(zanvel::GameSettings::songSpeed->CurrentValue()) / 100.0f;
        return zanvel::Chart::ChartFromFolder(chartFile.parent_path(), false, song);
    };
    session_.audioFiles = [audioFolder] { return zanvel::SongAudioFiles{audioFolder, false, {}, -1}; };
    // A reader that the test installed beforehand is kept; the default leaves the options
    // untouched.
    if (!session_.readSongOptions) session_.readSongOptions = [](zanvel::SongIniOptions&) {};
    Launch(seats, frameDelta);
}

void GameplayTest::Launch(const std::vector<SeatSpec>& seats, double frameDelta) {
    // Window settings are read here, so a test must set them before it starts a song.
    driver_ = std::make_unique<engine::TestDriver>(engine::TestDriverOptions{
        .window = window_, .width = windowSize_.x, .height = windowSize_.y, .frameDelta = frameDelta});
    for (size_t i = 0; i < seats.size(); ++i) {
        auto& slot = session_.playerSlots[i];
        slot->profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        slot->profile->controllerType.SetCurrentValue(static_cast<int>(seats[i].controller));
        slot->profile->SetInstrumentAndDifficulty(seats[i].instrument, seats[i].difficulty);
        slot->profile->noteModifier = seats[i].modifiers;
        slot->profile->isBot.SetCurrentValue(seats[i].bot ? 1 : 0);
        slot->profile->isRemotePlayer = seats[i].remote;
        slot->profile->midiDeviceId.SetCurrentValue(seats[i].midiDeviceId);
        slot->profile->leftyFlip.SetCurrentValue(seats[i].leftyFlip ? 1 : 0);
        slot->profile->dynamicsThreshold.SetCurrentValue(seats[i].dynamicsThreshold);
        slot->inputPlayer = seats[i].remote ? nullptr : &engine::Input::GetPlayer(static_cast<int>(i));
        // Comes last because the lines above write through the profile. The slot keeps its input
        // player, which leaves a joined seat with no profile.
        if (seats[i].noProfile) slot->profile = nullptr;
    }
    if (darkFadeTime_ > 0.0f) {
        auto* fader = engine::GameObject::Create("Fader")->AddComponent<zanvel::FadeBehaviour>();
        fader->fadeTime = darkFadeTime_;
        fader->StartRoutine(fader->FadeOut());
    }
    // Set before the build, so that code asking for the current session while the scene is made
    // gets this one.
    zanvel::GameplaySession::SetCurrent(&session_);
    zanvel::GameplayScenes::BuildGameplayScene();
    if (captureAudio_) engine::AudioSystem::SetCaptureOutput(true);
    manager_ = zanvel::GameManager::Find();
    ASSERT_NE(manager_, nullptr);
    // Hooked up before the first step, so effects played during loading are recorded too.
    manager_->effectPlayed = [this](zanvel::SoundEffectId effect) { effects_.push_back(effect); };
    // Waits for either outcome, so a failed load ends the wait early and is then reported by the
    // next check.
    ASSERT_TRUE(driver_->StepUntil([this] { return manager_->loaded || manager_->loadFailed; }, 100));
    ASSERT_TRUE(manager_->loaded);
}

void GameplayTest::Play(std::vector<TimedInput> script, double untilSongTime) {
    std::stable_sort(script.begin(), script.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.songTime < b.songTime; });
    // Inputs before the current song time were delivered by an earlier call with the same script.
    size_t next = 0;
    // A repeated call at song time 3.0 skips entries up to and including 3.0. Before the song runs
    // nothing is skipped, so early entries still go out.
    if (manager_->running) {
        while (next < script.size() && script[next].songTime <= manager_->songTime) ++next;
    }
    const double dt = driver_->frameDelta();
    // Bounds the loop if song time stops advancing, as in a pause that no input ends.
    int guard = 0;
    while (!manager_->finished && (manager_->songTime < untilSongTime || !manager_->running) && guard++ < 2000000) {
        // An input is injected before the frame whose song time first reaches its time.
        const double coming = manager_->running && !manager_->paused ? manager_->songTime + dt : manager_->songTime;
        while (next < script.size() && script[next].songTime <= coming + 1e-9) {
            const TimedInput& input = script[next++];
            // A release wins over an axis value. A press with axis 0.5 is sent as an axis move of
            // 0.5, a plain press as 1.0 and a plain release as 0.0.
            const auto kind = !input.down        ? engine::ScriptedInput::Kind::Up
                              : input.axis > 0.0f ? engine::ScriptedInput::Kind::Axis
                                                  : engine::ScriptedInput::Kind::Down;
            driver_->InjectInput({.player = input.player, .action = input.action, .kind = kind,
                                  .value = input.axis > 0.0f ? input.axis : (input.down ? 1.0f : 0.0f)});
        }
        driver_->Step();
    }
}

// The target lies a second past the end, so the loop normally stops on the finished flag and not
// on the time.
void GameplayTest::PlayToEnd(std::vector<TimedInput> script) { Play(std::move(script), manager_->songLength + 1.0); }

}  // namespace gameplaytest
