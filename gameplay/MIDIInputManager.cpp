/*
 * Carries note-ons from opened MIDI ports to custom controllers. Pump has each routed port process
 * its messages; the notes arrive through OnNoteOn, wait in the queue of the binding with that port
 * name, and Matches decides which pads they set. The list of bindings is the shared state:
 * BindPlayer and UnbindPlayer change it and attach or detach the pump as it fills or empties.
 * Update creates the MIDI system on its first frame and afterwards looks for port changes while
 * the pump is attached.
 */
#include "gameplay/MIDIInputManager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "StrikeCore/Log.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileServices.h"
#include "input/DefaultMaps.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace {
// The controller element each pad action sets, and whether it carries the velocity.
struct PadElement {
    const char* pad;
    int element;
    bool velocity;
};
// Pump walks this table once to zero the elements and again for each event. The pad names are the
// keys looked up in a profile's noteMap, so renaming one cuts it off from saved maps.
constexpr std::array<PadElement, 10> PadElements{{
    {"Red Pad", 0, true},       {"Yellow Pad", 1, true},  {"Blue Pad", 2, true},   {"Green Pad", 3, true},
    {"Yellow Cymbal", 4, true}, {"Blue Cymbal", 5, true}, {"Green Cymbal", 6, true}, {"Kick Pad", 7, false},
    {"Start", 8, false},        {"Select", 9, false},
}};

// Velocity 0 gives 0.5, 64 about 0.752 and 127 gives 1, so a struck pad stays well apart from the
// resting value 0.
float VelocityAxis(int velocity) { return static_cast<float>(velocity) / 127.0f * 0.5f + 0.5f; }

void ClearDeviceChoice(PlayerSlot& slot) {
    if (slot.profile) slot.profile->midiDeviceId.Reset();
}
}  // namespace

void MIDIInputManager::Awake() {
    // A second manager leaves the first in charge.
    if (!instance) instance = this;
}

void MIDIInputManager::Update() {
    if (instance != this) return;
    if (!initialized) {
        std::unique_ptr<MidiSystem> made;
        try {
            made = CreateSystem();
        } catch (const std::exception& e) {
            StrikeCore::Log::LogWarning(std::string("MIDI drum kits are unavailable: ") + e.what());
        }
        // Runs even when creation failed and `made` is null, because it sets `initialized`;
        // otherwise the attempt and its warning would repeat every frame.
        Initialize(std::move(made), GameUtils::GetDataFolder() / ProfilesFolderName);
    }
    if (updateHooked) WatchDevices();
}

void MIDIInputManager::OnDestroy() {
    if (instance != this) return;
    while (!bindings.empty()) UnbindPlayer(*bindings.back()->slot);
    // The hook captures this manager and must not outlive it. Unbinding the last kit has already
    // detached it, in which case this returns at once.
    DetachPump();
    probe.reset();
    instance = nullptr;
}

void MIDIInputManager::Initialize(std::unique_ptr<MidiSystem> midi, std::filesystem::path profilesFolder) {
    initialized = true;
    system = std::move(midi);
    profiles = std::make_unique<MidiProfileStore>(std::move(profilesFolder));
    // Without a system the probe stays null, which is what IsAvailable, GetDeviceCount and
    // BindPlayer go by.
    if (!system) return;
    try {
        probe = system->CreateProbe();
        knownPortCount = probe->GetPortCount();
    } catch (const std::exception& e) {
        probe.reset();
        StrikeCore::Log::LogWarning(std::string("MIDI drum kits are unavailable: ") + e.what());
    }
}

MidiDeviceBinding* MIDIInputManager::Find(const PlayerSlot& slot) const {
    for (const auto& binding : bindings) {
        if (binding->slot == &slot) return binding.get();
    }
    return nullptr;
}

void MIDIInputManager::BindPlayer(PlayerSlot& slot, int deviceIndex) {
    if (!slot.inputPlayer || slot.IsRemotePlayer() || !slot.profile || !slot.profile->IsAnyDrumsController()) return;
    UnbindPlayer(slot);
    // Comes after the unbind, so an index of -1 means "release the kit and take no other".
    if (deviceIndex == -1) return;
    try {
        // A null probe or an index out of range leaves `raw` empty, so OpenInput below is not
        // reached without a system.
        const std::optional<std::string> raw =
            probe && deviceIndex >= 0 && deviceIndex < probe->GetPortCount() ? probe->GetPortName(deviceIndex) : std::nullopt;
        const std::string name = MidiPortNames::Trim(raw.value_or(""));
        // The seat's own binding is already gone, so a match belongs to another seat. One binding
        // per port name is also what lets OnNoteOn find its target by name.
        const bool taken = std::any_of(bindings.begin(), bindings.end(), [&](const auto& b) { return b->port->name() == name; });
        if (!raw || taken) {
            ClearDeviceChoice(slot);
        } else {
            auto binding = std::make_unique<MidiDeviceBinding>();
            binding->slot = &slot;
            binding->deviceIndex = deviceIndex;
            binding->port = system->OpenInput(deviceIndex);
            // Only the manager is captured; the binding is looked up by source name when a note
            // comes in.
            binding->port->onNoteOn = [this](const std::string& source, double time, int, int note, int velocity) {
                OnNoteOn(source, time, note, velocity);
            };
            binding->profile = profiles->Load(binding->port->name(), {MidiPortNames::LegacyTrim(*raw)});
            binding->controller = &engine::Input::CreateCustomController(binding->port->name(), engine::DefaultMaps::DrumKitElementNames(),
                                                                         engine::DefaultMaps::DrumKit());
            slot.inputPlayer->AddController(binding->controller);
            // Only a fully built binding joins the list. An exception in an earlier step skips
            // this and clears the seat's device choice.
            bindings.push_back(std::move(binding));
        }
    } catch (const std::exception& e) {
        StrikeCore::Log::LogError(e.what());
        ClearDeviceChoice(slot);
    }
    if (!bindings.empty()) AttachPump();
}

void MIDIInputManager::Release(MidiDeviceBinding& binding) {
    if (binding.controller) {
        // The player lets go of the controller before it is destroyed, so it is not left holding a
        // dead pointer.
        if (binding.slot && binding.slot->inputPlayer) binding.slot->inputPlayer->RemoveController(binding.controller);
        engine::Input::DestroyCustomController(*binding.controller);
        binding.controller = nullptr;
    }
    binding.port.reset();
}

void MIDIInputManager::UnbindPlayer(PlayerSlot& slot) {
    MidiDeviceBinding* binding = Find(slot);
    if (!binding) return;
    Release(*binding);
    // This frees the binding, so the pointer must not be used afterwards.
    std::erase_if(bindings, [binding](const auto& b) { return b.get() == binding; });
    if (bindings.empty()) DetachPump();
}

void MIDIInputManager::AttachPump() {
    // hookId means something only while updateHooked is true. The check lets BindPlayer call this
    // after each bind without adding a second hook.
    if (updateHooked) return;
    hookId = engine::Input::AddInputSourceUpdateHook([this] { Pump(); });
    updateHooked = true;
}

void MIDIInputManager::DetachPump() {
    if (!updateHooked) return;
    engine::Input::RemoveInputSourceUpdateHook(hookId);
    updateHooked = false;
}

int MIDIInputManager::GetDeviceCount() { return probe ? probe->GetPortCount() : 0; }

std::string MIDIInputManager::GetDeviceInUseText() const { return ProfileServices::Current().Translate("Device in use by "); }

std::string MIDIInputManager::GetDeviceLabel(const PlayerSlot& slot, int deviceIndex) {
    const std::optional<std::string> raw = probe ? probe->GetPortName(deviceIndex) : std::nullopt;
    if (!raw) return ProfileServices::Current().Translate("Device not available.");
    const std::string name = MidiPortNames::Trim(*raw);
    for (const auto& binding : bindings) {
        // The seat's own kit keeps its plain name; a kit held by another seat is shown by that
        // player's name instead of the device's.
        if (binding->slot != &slot && binding->port->name() == name) {
            const std::string other = binding->slot->profile ? binding->slot->profile->playerName.CurrentValue() : "";
            return GetDeviceInUseText() + other;
        }
    }
    return name;
}

void MIDIInputManager::OnNoteOn(const std::string& source, double time, int note, int velocity) {
    for (const auto& binding : bindings) {
        if (binding->port->name() != source) continue;
        auto& pending = binding->pendingEvents;
        // With 256 events waiting, the oldest makes room for the new one, so the queue never grows
        // past the limit.
        if (pending.size() >= PendingLimit) pending.erase(pending.begin());
        pending.push_back({source, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity), time});
    }
}

// Not a pure test: an accepted hit is stamped with its time, so call it once per event and pad.
// The first mapping with the event's note decides, and later mappings of the same note are not
// tried after a refusal.
bool MIDIInputManager::Matches(MidiDeviceBinding& binding, const MidiNoteEvent& event, const std::string& padAction) {
    if (binding.profile.deviceName != event.source) {
        // Once per run: the check runs for every event and pad.
        if (!wrongDeviceLogged) StrikeCore::Log::LogWarning("Wrong midi device detected skipping check");
        wrongDeviceLogged = true;
        return false;
    }
    auto found = binding.profile.noteMap.find(padAction);
    if (found == binding.profile.noteMap.end()) return false;
    for (MidiNoteMapping& mapping : found->second) {
        if (mapping.note != event.note) continue;
        // Only an accepted hit starts the retrigger interval; a soft one does not block the next.
        if (event.time <= mapping.NextAllowedTime() || event.velocity < mapping.minVelocity) return false;
        mapping.lastTriggerTime = event.time;
        return true;
    }
    return false;
}

void MIDIInputManager::Pump() {
    // Zeroing is a pass of its own, so a hit lasts one input update, and kits with routing turned
    // off rest at 0 too.
    for (const auto& binding : bindings) {
        for (const PadElement& pad : PadElements) binding->controller->SetElementValue(pad.element, 0.0f);
    }
    for (const auto& binding : bindings) {
        // Such a kit's messages are left for GetLastEvent, which reads the same queue and would
        // otherwise find it emptied.
        if (!binding->routeToController) continue;
        binding->port->ProcessMessages();
        for (const MidiNoteEvent& event : binding->pendingEvents) {
            // The loop does not stop at the first match, so one note can set several pads.
            for (const PadElement& pad : PadElements) {
                if (!Matches(*binding, event, pad.pad)) continue;
                // The last matching hit in an update wins: velocity 100 followed by 40 on the same
                // pad leaves about 0.657.
                binding->controller->SetElementValue(pad.element, pad.velocity ? VelocityAxis(event.velocity) : 1.0f);
            }
        }
        binding->pendingEvents.clear();
    }
}

MidiNoteEvent MIDIInputManager::GetLastEvent(PlayerSlot& slot) {
    MidiDeviceBinding* binding = Find(slot);
    // An unbound seat and a kit that was not struck both give the same default event.
    if (!binding) return {};
    binding->port->ProcessMessages();
    if (binding->pendingEvents.empty()) return {};
    MidiNoteEvent last = binding->pendingEvents.back();
    binding->pendingEvents.clear();
    return last;
}

void MIDIInputManager::SetBindingMode(PlayerSlot& slot, bool routeToController) {
    if (MidiDeviceBinding* binding = Find(slot)) binding->routeToController = routeToController;
}

// Gives null for an unbound seat and for an unmapped pad alike. The pointer leads into the
// binding's profile and dies with the binding.
const std::vector<MidiNoteMapping>* MIDIInputManager::GetMappings(const PlayerSlot& slot, const std::string& padAction) const {
    const MidiDeviceBinding* binding = Find(slot);
    if (!binding) return nullptr;
    auto found = binding->profile.noteMap.find(padAction);
    return found == binding->profile.noteMap.end() ? nullptr : &found->second;
}

void MIDIInputManager::SetMappings(PlayerSlot& slot, const std::string& padAction, std::vector<MidiNoteMapping> mappings) {
    MidiDeviceBinding* binding = Find(slot);
    if (!binding) return;
    // Replaces the pad's whole list, then the profile is saved at once.
    binding->profile.noteMap[padAction] = std::move(mappings);
    profiles->Save(binding->profile);
}

void MIDIInputManager::WatchDevices() {
    if (!probe) return;
    const int count = probe->GetPortCount();
    // Port names are read only after the count has changed, not on every frame.
    if (count == knownPortCount) return;
    knownPortCount = count;
    std::vector<std::string> names;
    // A port without a name still takes a place, so positions in the list stay equal to port
    // numbers.
    for (int i = 0; i < count; ++i) names.push_back(MidiPortNames::Trim(probe->GetPortName(i).value_or("")));
    // Changes are collected first, because unbinding and binding edit `bindings` and would
    // invalidate the loop over it.
    std::vector<std::pair<PlayerSlot*, int>> moved;
    std::vector<PlayerSlot*> gone;
    for (const auto& binding : bindings) {
        // If port 0 disappears, a kit bound at port 1 is now found at 0 and goes on the moved
        // list.
        const auto at = std::find(names.begin(), names.end(), binding->port->name());
        if (at == names.end()) {
            StrikeCore::Log::LogWarning(binding->port->name() + " was disconnected");
            gone.push_back(binding->slot);
        } else if (const int index = static_cast<int>(at - names.begin()); index != binding->deviceIndex) {
            moved.emplace_back(binding->slot, index);
        }
    }
    for (PlayerSlot* slot : gone) {
        ClearDeviceChoice(*slot);
        UnbindPlayer(*slot);
    }
    for (auto [slot, index] : moved) {
        auto& setting = slot->profile->midiDeviceId;
        // The range is widened first, so the new index lies within it when it is set.
        if (setting.MaxValue() < index) setting.SetMaxValue(index);
        setting.SetCurrentValue(index);
        BindPlayer(*slot, index);
    }
}

}  // namespace zanvel
