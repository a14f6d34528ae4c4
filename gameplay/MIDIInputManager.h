#pragma once
// MIDI drum kits played like any other controller: a kit's input port is opened for a drums seat,
// its notes are matched against the device's note map and every matching note-on becomes a value of
// a custom controller on the seat's input player, which the drums player then reads as it reads a
// gamepad (pads carry velocity / 127 x 0.5 + 0.5, the kick, start and select 1).
//
// One manager per run. Without a MIDI system (no sequencer device) it says so once in the log and
// every binding is refused; the rest of the game runs as before. The pump runs on the input layer's
// source update, on the main thread, while at least one kit is bound.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "gameplay/MidiPorts.h"
#include "gameplay/MidiProfile.h"
#include "input/Input.h"

namespace zanvel {

class PlayerSlot;

struct MidiNoteEvent {
    std::string source;
    std::uint8_t note = 0;
    std::uint8_t velocity = 0;
    double time = 0.0;
};

struct MidiDeviceBinding {
    PlayerSlot* slot = nullptr;
    std::unique_ptr<MidiInputPort> port;
    MidiProfile profile;
    engine::Controller* controller = nullptr;
    std::vector<MidiNoteEvent> pendingEvents;
    bool routeToController = true;
    int deviceIndex = -1;
};

class MIDIInputManager final : public engine::Component {
public:
    // Events kept for a binding between two reads; older ones are dropped.
    static constexpr size_t PendingLimit = 256;
    // The data folder's folder of device note maps.
    static constexpr const char* ProfilesFolderName = "MIDI Profiles";

    static MIDIInputManager* Instance() { return instance; }
    // Makes the MIDI system at the first frame; tests put fake ports here.
    static inline std::function<std::unique_ptr<MidiSystem>()> CreateSystem = [] { return std::make_unique<RtMidiSystem>(); };

    // Starts the manager on a MIDI system and a profiles folder (the first frame does this with the
    // real system and the data folder's "MIDI Profiles").
    void Initialize(std::unique_ptr<MidiSystem> system, std::filesystem::path profilesFolder);
    bool IsAvailable() const { return probe != nullptr; }

    void BindPlayer(PlayerSlot& slot, int deviceIndex);
    void UnbindPlayer(PlayerSlot& slot);
    int GetDeviceCount();
    std::string GetDeviceLabel(const PlayerSlot& slot, int deviceIndex);
    std::string GetDeviceInUseText() const;
    // Reads the seat's port and gives the newest event, clearing the rest; an empty event when
    // nothing was struck.
    MidiNoteEvent GetLastEvent(PlayerSlot& slot);
    void SetBindingMode(PlayerSlot& slot, bool routeToController);
    const std::vector<MidiNoteMapping>* GetMappings(const PlayerSlot& slot, const std::string& padAction) const;
    void SetMappings(PlayerSlot& slot, const std::string& padAction, std::vector<MidiNoteMapping> mappings);

    // One input update: every kit's elements are cleared, then set from its matching notes.
    void Pump();
    // Notices kits unplugged (the seat is unbound and its device choice cleared) or moved to
    // another port number (bound again there).
    void WatchDevices();

    const std::vector<std::unique_ptr<MidiDeviceBinding>>& Bindings() const { return bindings; }
    bool PumpAttached() const { return updateHooked; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    MidiDeviceBinding* Find(const PlayerSlot& slot) const;
    bool Matches(MidiDeviceBinding& binding, const MidiNoteEvent& event, const std::string& padAction);
    void OnNoteOn(const std::string& source, double time, int note, int velocity);
    void AttachPump();
    void DetachPump();
    void Release(MidiDeviceBinding& binding);

    static inline MIDIInputManager* instance = nullptr;

    std::unique_ptr<MidiSystem> system;
    std::unique_ptr<MidiPortProbe> probe;
    bool initialized = false;
    bool updateHooked = false;
    engine::Input::ListenerId hookId = 0;
    int knownPortCount = 0;
    std::vector<std::unique_ptr<MidiDeviceBinding>> bindings;
    std::unique_ptr<MidiProfileStore> profiles;
    bool wrongDeviceLogged = false;
};

}  // namespace zanvel
