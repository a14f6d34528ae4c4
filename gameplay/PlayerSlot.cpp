/*
 * Works out who sits in a seat from two independent pointers: the profile, which tells a remote
 * player or bot, and the input player, which marks a local person. Queries fall back to a default
 * when their pointer is null, so an empty seat can be asked too.
 */
#include "gameplay/PlayerSlot.h"

#include <stdexcept>

#include "input/Input.h"

namespace zanvel {

std::vector<std::shared_ptr<PlayerSlot>> PlayerSlot::CreateSeats() {
    std::vector<std::shared_ptr<PlayerSlot>> seats;
    for (int i = 0; i < SeatCount; ++i) seats.push_back(std::make_shared<PlayerSlot>(i));
    return seats;
}

StrikeCore::ControllerType PlayerSlot::GetControllerType() const {
    return profile ? profile->controllerType.GetControllerType() : StrikeCore::ControllerType::Guitar;
}

engine::ControllerKind PlayerSlot::GetLastActiveControllerType() const {
    return inputPlayer ? inputPlayer->GetLastActiveControllerType() : engine::ControllerKind::Keyboard;
}

StrikeCore::PlayerStats& PlayerSlot::GetStats(std::span<StrikeCore::PlayerStats> results) const {
    // The upper test excludes the size itself: with four results, index 3 passes and 4 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= results.size())
        throw std::out_of_range("no results for seat " + std::to_string(index));
    return results[static_cast<std::size_t>(index)];
}

bool PlayerSlot::HasCymbalBindings() const {
    if (!inputPlayer || IsRemotePlayer() || !profile) return false;
    // A device id of -1 means that no MIDI kit is chosen.
    return profile->midiDeviceId.CurrentValue() == -1 && inputPlayer->JoystickMapsBindButtons(CymbalFlagActions);
}

void PlayerSlot::ReleaseInputPlayer() {
    // The flag must be cleared while the pointer is still held. The profile stays, so a local seat
    // keeps its settings but no longer counts as joined.
    if (inputPlayer) inputPlayer->isPlaying = false;
    inputPlayer = nullptr;
}

void PlayerSlot::SetKeyboardEnabled(bool enabled, std::span<const std::shared_ptr<PlayerSlot>> slots) {
    // A call made before the input layer is ready is dropped, not remembered.
    if (!engine::Input::IsReady()) return;
    engine::Input::SetKeyboardEnabled(enabled);
    if (!enabled) return;
    engine::InputPlayer* keyboardOwner = &engine::Input::GetPlayer(0);
    for (const auto& slot : slots) {
        if (slot && slot->IsJoined() && slot->inputPlayer == keyboardOwner) slot->waitForRelease = true;
    }
}

bool PlayerSlotChecks::IsBot(const PlayerSlot& slot) { return slot.profile && slot.profile->isBot.GetBoolValue(); }

}  // namespace zanvel
