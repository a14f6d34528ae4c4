#pragma once
// A drummer's MIDI set-up, opened from the profile panel: choosing the kit, a quick set-up that
// teaches the eight pads one after the other by two hits of the same note, the note mappings of
// each pad (added by detection, with their velocity and over-hit thresholds, or removed), the
// dynamics threshold and a ten-second velocity test. Detection and the velocity test block the
// menu until they end; while they run the seat's pads do not play.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/MIDIInputManager.h"
#include "menus/BaseMenu.h"

namespace StrikeCore {
class GameSetting;
}

namespace zanvel {

class MIDISetupMenu final : public BaseMenu {
public:
    enum class State { Main, PadList, PadMappings, MappingDetails };

    static constexpr float detectionSeconds = 5.0f;
    static constexpr float velocityTestSeconds = 10.0f;
    static constexpr int quickSetupPads = 8;
    // The over-hit threshold moves in 5 ms steps from 0 to 50 ms.
    static constexpr int overHitStepMs = 5;
    static constexpr int overHitMaximumMs = 50;

    engine::GameObject* NoteDetectionPanel = nullptr;
    engine::ui::Text* NoteDetectionInstructions = nullptr;
    engine::ui::Text* DetectedNoteDisplay = nullptr;
    BaseMenu* profileMenu = nullptr;

    // Builds it hidden on the canvas over the profile panel that opens it, with the detection panel.
    static MIDISetupMenu* Build(engine::Transform* canvas, BaseMenu& profilePanel);

    // Opens the menu for the seat (from its profile panel).
    void Open(PlayerSlot& slot);

    void Confirm() override;
    void Cancel() override;
    void MoveUp() override;
    void MoveDown() override;
    void OnFrame() override;
    // The detection or velocity test step of one frame.
    void DetectionStep(float deltaTime);

    State state() const { return state_; }
    bool detecting() const { return detecting_; }
    bool velocityTest() const { return velocityTest_; }
    bool quickSetupRunning() const { return quickSetup_; }
    int quickSetupPad() const { return quickSetupPad_; }
    bool promptShown() const { return promptShown_; }
    const std::string& padName() const { return padName_; }
    const std::vector<MidiNoteMapping>& padMappings() const { return mappings_; }
    float timer() const { return timer_; }

private:
    std::string Translate(const char* key) const;
    MIDIInputManager* Manager() const { return MIDIInputManager::Instance(); }
    void ShowRows(std::vector<std::string> rows, State state, int select);
    void ShowMainRows(int select = 0);
    void ShowPadList(int select = 0);
    void ShowPadMappings(int select = 0);
    void ShowDetails();
    void ShowDeviceValue();
    void EndMainEdit();
    void StartDetection(const std::string& pad);
    void StopDetection();
    void StartVelocityTest();
    void NextQuickSetupPad();
    void SaveMappings(const std::string& pad, std::vector<MidiNoteMapping> mappings);
    // Up (+1) or down (-1) on an open edit; false when no edit is open.
    bool StepEdit(int by);
    void StepByte(int by);
    void StepOverHit(int by);
    void StoreDetailsEdit();

    State state_ = State::Main;
    StrikeCore::GameSetting* boundSetting_ = nullptr;
    bool promptShown_ = false;
    bool quickSetup_ = false;
    int quickSetupPad_ = 0;
    bool detecting_ = false;
    bool velocityTest_ = false;
    std::string padName_;
    std::vector<MidiNoteMapping> mappings_;
    int selectedMapping_ = 0;
    bool byteEdit_ = false;
    int byteValue_ = 0;
    bool floatEdit_ = false;
    int overHitMs_ = 0;
    std::optional<MidiNoteEvent> lastEvent_;
    float timer_ = 0.0f;
    int shownSeconds_ = 0;
    int lastVelocity_ = -1;
    std::string instruction_;
};

}  // namespace zanvel
