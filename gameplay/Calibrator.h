#pragma once
// The latency calibration of the "CalTest" scene. The player taps along with a click track (the audio
// run), then along with notes reaching the strike line of a small highway (the video run); each run
// ends with the player's average offset in milliseconds on screen and stored as the `audio` or `video`
// offset of the settings. Either run can be repeated (cancel) before going on (confirm).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "gameplay/CalibrationStats.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class CalVideoRenderer;
class LatencySpreadDisplay;
class PlayerSlot;

enum class CalibratorState { Intro = 0, Audio = 1, AudioFinished = 2, Video = 3, VideoFinished = 4 };

// The click track the audio run plays; the rendered tone stream unless a test puts in its own.
struct CalibrationClicks {
    std::function<void(std::span<const CalNote>)> render;
    std::function<void()> start;
    std::function<void()> stop;
    // Seconds heard so far.
    std::function<double()> position;

    static CalibrationClicks ToneStream();
};

class Calibrator : public engine::Component {
public:
    static constexpr double Tempo = 120.0;  // beats per minute
    static constexpr int BeatsPerBar = 4;
    static constexpr int BarCount = 12;
    static constexpr int NotesPerBar[6] = {4, 4, 4, 4, 4, 4};
    static constexpr double HitWindow = 1.0;   // seconds from the nearest note
    static constexpr double RunMargin = 0.5;   // before the first and after the last note
    static constexpr double CountInBeats = 4;
    static constexpr const char* SceneName = "CalTest";

    // Scene values.
    engine::ui::Text* startText = nullptr;
    LatencySpreadDisplay* latencyGraph = nullptr;
    CalVideoRenderer* videoRenderer = nullptr;
    // Real seconds since start-up, and the click track; tests put in their own.
    std::function<double()> now;
    CalibrationClicks clicks = CalibrationClicks::ToneStream();
    // Loads the main menu; tests put in their own.
    std::function<void()> leaveScene;

    CalibratorState state = CalibratorState::Intro;
    std::vector<CalNote> notes;
    PlayerSlot* calibratingSeat = nullptr;
    double runStart = 0;
    double lastFrame = 0;
    // Seconds since the run started. A double: in single precision a tap 30 ms late at 25 s reads up to
    // 2 microseconds off, enough to turn 30 into 31 when the result is rounded up.
    double currentTime = 0;
    bool waitForAudio = false;
    double endTime = 0;

    static std::vector<CalNote> BuildNotes();
    // The note nearest to the current run time, searched from the first visible note on; none
    // without notes.
    CalNote* NearestNote();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The first joined local seat, in seat order, that pressed the action this frame (any button for -1).
    PlayerSlot* SeatThatPressed(int action) const;
    void StartAudioRun(PlayerSlot* seat);
    void StartVideoRun(PlayerSlot* seat);
    void StartRun(PlayerSlot* seat, CalibratorState runState);
    void UpdateAudio();
    void ClockAndHitTest();
    void FinishRun(bool audio);
    void ShowText(const std::string& text);
    void HideText();
};

}  // namespace zanvel
