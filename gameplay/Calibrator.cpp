/*
 * Runs the calibration as a state machine: intro, audio run, audio result, video run, video
 * result. Update dispatches on the state; during a run it advances the clock, matches the player's
 * presses to the nearest note and, past endTime, has FinishRun compute, store and show the offset.
 * StartRun resets what both kinds of run share: notes, clock, seat, first visible note and graph.
 * Start has to come first, since it renders the clicks and sets endTime, which later runs reuse.
 */
#include "gameplay/Calibrator.h"

#include <cmath>

#include "StrikeCore/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gameplay/CalVideoRenderer.h"
#include "gameplay/CalibrationToneStream.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/LatencySpreadDisplay.h"
#include "gameplay/PlayerSlot.h"
#include "input/InputActions.h"
#include "shell/GameSettings.h"
#include "shell/Localizer.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// Replaces the first "{0}" only; a text without one comes back unchanged.
std::string Format(std::string text, int value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

CalibrationClicks CalibrationClicks::ToneStream() {
    return {.render = [](std::span<const CalNote> notes) { CalibrationToneStream::SetNotes(notes); },
            .start = [] { CalibrationToneStream::Start(); },
            .stop = [] { CalibrationToneStream::Stop(); },
            .position = [] { return CalibrationToneStream::Position(); }};
}

std::vector<CalNote> Calibrator::BuildNotes() {
    // Four beats at 120 per minute make 2 s. Bar 0 starts one bar in, so the 48 notes run from 2.0
    // to 25.5 s, half a second apart.
    constexpr double barLength = BeatsPerBar * 60.0 / Tempo;
    std::vector<CalNote> built;
    int entry = 0;
    for (int bar = 0; bar < BarCount; ++bar) {
        const double barStart = (bar + 1) * barLength;
        // The index stays within the six entries: it last rises after bar 10, so bar 11 reads
        // entry 5.
        const int count = NotesPerBar[entry];
        for (int k = 0; k < count; ++k) built.push_back({.time = barStart + k * barLength / count});
        // Bars 0-2 use the first entry, then each entry serves two bars.
        if (bar == 2 || bar == 4 || bar == 6 || bar == 8 || bar == 10) ++entry;
    }
    return built;
}

// Relies on the notes being in time order: the distance falls and then rises, so the first rise
// ends the search. On a tie the later note wins: at 2.25 s, between 2.0 and 2.5, it is 2.5. The
// pointer is valid until the notes are rebuilt.
CalNote* Calibrator::NearestNote() {
    const int from = videoRenderer ? videoRenderer->firstVisibleNote : 0;
    CalNote* best = nullptr;
    double bestDistance = 100.0;
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < notes.size(); ++i) {
        const double distance = std::abs(notes[i].time - currentTime);
        if (distance > bestDistance) break;
        best = &notes[i];
        bestDistance = distance;
    }
    return best;
}

// Fills in only what has not been set beforehand, so a clock or exit put in by a test survives.
// The frame rate call with false has its counterpart with true when the scene is left by
// confirming.
void Calibrator::Start() {
    if (!now) now = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
    if (!leaveScene) leaveScene = [] { engine::SceneManager::LoadScene("Main Menu"); };
    if (GameplaySession* session = GameplaySession::Current(); session && session->applyFrameRate) session->applyFrameRate(false);
    if (!videoRenderer) videoRenderer = gameObject()->GetComponent<CalVideoRenderer>();
    notes = BuildNotes();
    if (clicks.render) clicks.render(notes);
    state = CalibratorState::Intro;
    endTime = notes.back().time + 1.0;
}

void Calibrator::OnDestroy() {
    // Leaving the scene in the middle of the audio run must not leave the clicks playing.
    if (state == CalibratorState::Audio && clicks.stop) clicks.stop();
}

// Empty, unjoined and remote seats are skipped. The returned pointer is borrowed from the session,
// which owns the seats.
PlayerSlot* Calibrator::SeatThatPressed(int action) const {
    const GameplaySession* session = GameplaySession::Current();
    if (!session) return nullptr;
    for (const auto& seat : session->playerSlots) {
        if (!seat || !seat->inputPlayer || seat->IsRemote()) continue;
        const bool pressed = action < 0 ? seat->inputPlayer->GetAnyButtonDown() : seat->inputPlayer->GetButtonDown(action);
        if (pressed) return seat.get();
    }
    return nullptr;
}

void Calibrator::ShowText(const std::string& text) {
    if (!startText) return;
    startText->text = text;
    startText->gameObject()->SetActive(true);
}

void Calibrator::HideText() {
    if (startText) startText->gameObject()->SetActive(false);
}

void Calibrator::StartRun(PlayerSlot* seat, CalibratorState runState) {
    // Rebuilding clears the hits of the previous run. The times come out the same, so the clicks
    // rendered in Start still fit.
    notes = BuildNotes();
    runStart = lastFrame = now();
    currentTime = 0;
    state = runState;
    calibratingSeat = seat;
    // NearestNote starts its search here; a value left from an earlier video run would hide the
    // first notes from it.
    if (videoRenderer) videoRenderer->firstVisibleNote = 0;
    if (latencyGraph) latencyGraph->Clear();
}

void Calibrator::StartAudioRun(PlayerSlot* seat) {
    StartRun(seat, CalibratorState::Audio);
    waitForAudio = true;
    if (clicks.start) clicks.start();
    HideText();
}

void Calibrator::StartVideoRun(PlayerSlot* seat) {
    StartRun(seat, CalibratorState::Video);
    HideText();
}

void Calibrator::Update() {
    switch (state) {
    case CalibratorState::Intro:
        // The seat that presses first becomes the one being calibrated. Starting the run does no
        // hit test in this frame, so that press is not taken as a tap.
        if (PlayerSlot* seat = SeatThatPressed(-1)) StartAudioRun(seat);
        return;
    case CalibratorState::Audio:
        UpdateAudio();
        return;
    case CalibratorState::AudioFinished:
        // Any local seat may answer, but the run stays with the calibrated seat. Cancel is tested
        // first and wins if both are pressed in one frame.
        if (SeatThatPressed(engine::InputAction::Cancel)) {
            StartAudioRun(calibratingSeat);
        } else if (SeatThatPressed(engine::InputAction::Confirm)) {
            StartVideoRun(calibratingSeat);
        }
        return;
    case CalibratorState::Video:
        // Clock and hits come before UpdateNotes, so the renderer is called with this frame's
        // state.
        ClockAndHitTest();
        if (endTime < currentTime) {
            FinishRun(false);
            return;
        }
        if (videoRenderer) videoRenderer->UpdateNotes();
        return;
    case CalibratorState::VideoFinished:
        if (SeatThatPressed(engine::InputAction::Cancel)) {
            StartVideoRun(calibratingSeat);
        } else if (SeatThatPressed(engine::InputAction::Confirm)) {
            if (GameplaySession* session = GameplaySession::Current(); session && session->applyFrameRate) session->applyFrameRate(true);
            if (leaveScene) leaveScene();
        }
        return;
    }
}

void Calibrator::UpdateAudio() {
    const double heard = clicks.position ? clicks.position() : 0.0;
    if (waitForAudio) {
        // The run's clock starts from what the output has played, so the output's delay is part of
        // what is measured.
        if (heard <= 0) return;
        // If 0.05 s have been heard when the clock reads 105.30, the run began at 105.25. From
        // here on the run follows the real clock and is not adjusted to the stream again.
        runStart = now() - heard;
        waitForAudio = false;
    }
    if (heard > 0) {
        // Half a second is one beat, so the count-in lasts 2 s and clears as the first note is
        // due. At 1.2 s the text shows 2, from 1.2 / 0.5 = 2.4 cut down.
        if (heard > CountInBeats * 0.5) {
            HideText();
        } else {
            ShowText(Format("<size=75>{0}</size>", static_cast<int>(heard / 0.5)));
        }
    }
    ClockAndHitTest();
    if (endTime < currentTime) FinishRun(true);
}

void Calibrator::ClockAndHitTest() {
    lastFrame = now();
    currentTime = lastFrame - runStart;
    if (notes.empty()) return;
    // Presses count from 1.5 to 26.0 s, which leaves the count-in out.
    if (currentTime < notes.front().time - RunMargin || currentTime > notes.back().time + RunMargin) return;
    CalNote* nearest = NearestNote();
    // Each note takes one hit, and later presses nearest to it are ignored. A press at 2.3 s
    // belongs to the note at 2.5 as 0.2 s early, not to the one at 2.0 as 0.3 s late.
    if (!nearest || nearest->hit || std::abs(currentTime - nearest->time) > HitWindow) return;
    if (!calibratingSeat || !calibratingSeat->inputPlayer || !calibratingSeat->inputPlayer->GetAnyButtonDown()) return;
    nearest->hit = true;
    nearest->hitTime = currentTime;
    if (latencyGraph) latencyGraph->AddSample(static_cast<float>(currentTime - nearest->time));
}

// With fewer than two hits the result is 0, and that is stored too, replacing the earlier offset.
void Calibrator::FinishRun(bool audio) {
    const int result = CalibrationStats::ResultMs(notes);
    StrikeCore::GameSetting* setting = audio ? GameSettings::audioOffset : GameSettings::videoOffset;
    if (setting) {
        setting->SetCurrentValue(result);
        // Written at once, so a measured offset is kept even if the game is closed from here.
        try {
            // A failed save is logged and goes no further, so the run still ends and shows its
            // result.
            StrikeCore::Settings::Commit(false);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("The calibrated offset could not be saved: ") + error.what());
        }
    }
    engine::Debug::Log(std::string(audio ? "Audio" : "Video") + " calibration: " + std::to_string(result) + " ms");
    if (audio) {
        // Has to happen here, because OnDestroy stops the clicks only while the state is still
        // Audio.
        if (clicks.stop) clicks.stop();
        state = CalibratorState::AudioFinished;
        ShowText(Format(Localizer::Instance().Translate("calaudioresult"), result));
    } else {
        state = CalibratorState::VideoFinished;
        ShowText(Format(Localizer::Instance().Translate("calvideoresult"), result));
    }
}

}  // namespace zanvel
