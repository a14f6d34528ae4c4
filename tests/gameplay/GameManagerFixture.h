#pragma once
// The gameplay scene inside a test engine on the null audio output: a chart given as text or a
// file, a silent song stem of a chosen length (or a real song folder's stems), seats with
// profiles, and a scripted player whose inputs are timed in song time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "engine/InputScript.h"
#include "engine/TestDriver.h"
#include "gameplay/GameManager.h"
#include "services/AnalyticsConsent.h"
#include "tests/gameplay/ProfileServicesStub.h"
#include "tests/support/TestEnvironment.h"

namespace gameplaytest {

struct SeatSpec {
    StrikeCore::Instrument instrument = StrikeCore::Instrument::Guitar;
    StrikeCore::Difficulty difficulty = StrikeCore::Difficulty::Expert;
    bool bot = false;
    StrikeCore::ControllerType controller = StrikeCore::ControllerType::Guitar;
    StrikeCore::Modifier modifiers = StrikeCore::Modifier::None;
    bool remote = false;  // a remote player's seat: a remote profile and no input player
    // Drum seats: a MIDI kit (pads then carry velocities), lefty flip and the dynamics threshold.
    int midiDeviceId = -1;
    bool leftyFlip = false;
    int dynamicsThreshold = 100;
    // A joined seat without a profile: no player can be made for it.
    bool noProfile = false;
};

// One input at a song time: a button going down or up.
struct TimedInput {
    double songTime;
    int action;
    bool down = true;
    int player = 0;
    float axis = 0.0f;  // above 0: the press is an axis move to this value (a drum pad's velocity)
};

// A notes.chart at 120 BPM and resolution 192 (a beat is 192 ticks, half a second) with one
// Expert guitar track made of the given lines ("768 = N 0 0"); the resolution can be changed.
std::string GuitarChart(const std::vector<std::string>& trackLines, const std::vector<std::string>& eventLines = {},
                        const std::string& track = "ExpertSingle", int resolution = 192);
// A press and its release 20 ms later.
std::vector<TimedInput> Tap(double songTime, int action, int player = 0);

class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the scene on a chart text with a silent song stem of `audioSeconds`.
    void StartSong(const std::string& chartText, double audioSeconds, const std::vector<SeatSpec>& seats,
                   double frameDelta = 0.001);
    // Starts the scene on a chart file and an audio folder.
    void StartSongFiles(const std::filesystem::path& chartFile, const std::filesystem::path& audioFolder,
                        const std::vector<SeatSpec>& seats, double frameDelta);
    // Steps frames, delivering each scripted input in the first frame whose song time reaches it,
    // until the song time passes `untilSongTime` or the song finishes.
    void Play(std::vector<TimedInput> script, double untilSongTime);
    // A silent song stem of that length in the test folder; gives the folder.
    std::filesystem::path WriteSilence(double seconds);
    // Plays to the end of the song.
    void PlayToEnd(std::vector<TimedInput> script = {});

    zanvel::BasePlayer& Player(int seat = 0) const { return *manager_->Player(seat); }
    zanvel::Note& NoteAt(int index, int seat = 0) const {
        return *Player(seat).Notes()[static_cast<size_t>(index)];
    }

    ScopedProfileServices services_;
    testsupport::TempDir dir_{"gameplay"};
    std::unique_ptr<engine::TestDriver> driver_;
    zanvel::GameplaySession session_;
    // A fader that is dark when the scene starts, as after a scene change; made when this is above 0.
    float darkFadeTime_ = 0.0f;
    // Keep everything the null output hands out from the moment the audio starts (read it with
    // AudioSystem::TakeCapturedOutput): sample k is handed out at k / the output rate.
    bool captureAudio_ = false;
    // Open a headless GL window of this size, for screenshots of the scene.
    bool window_ = false;
    glm::ivec2 windowSize_{320, 180};
    zanvel::GameManager* manager_ = nullptr;
    std::vector<zanvel::SoundEffectId> effects_;
    std::vector<std::string> records_;
    std::vector<zanvel::AnalyticsConsent::EventData> recordData_;

private:
    void Launch(const std::vector<SeatSpec>& seats, double frameDelta);
};

}  // namespace gameplaytest
