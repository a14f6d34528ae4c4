/*
 * Answers what player profiles ask from the game state, settings and singletons as they stand at
 * each call; nothing is cached here. Colour profiles come from the base class until the colour
 * manager has its profiles.
 */
#include "shell/GameProfileServices.h"

#include "gameplay/MIDIInputManager.h"
#include "shell/ColorManager.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "shell/Localizer.h"

namespace zanvel {

std::string GameProfileServices::Translate(const std::string& key) const { return Localizer::Instance().Translate(key); }

std::int32_t GameProfileServices::HighwayCount() const { return static_cast<std::int32_t>(state_.highwayList.size()); }

std::vector<std::string> GameProfileServices::ColorProfileNames() const {
    if (state_.colorManager == nullptr || !state_.colorManager->Profiles) return ProfileServices::ColorProfileNames();
    return state_.colorManager->ProfileNames;
}

// Tests the same condition as ColorProfileNames, so a listed name and its lookup come from the
// same source.
std::shared_ptr<StrikeCore::ColorSettings> GameProfileServices::GetColorProfile(const std::string& name) const {
    if (state_.colorManager == nullptr || !state_.colorManager->Profiles) return ProfileServices::GetColorProfile(name);
    return state_.colorManager->GetProfile(name);
}

// Needs GameSettings::RegisterAll to have run: the pointer is null before.
bool GameProfileServices::DrumPadScrolling() const { return GameSettings::drumPadScrolling->GetBoolValue(); }

// Without a MIDI manager the request is dropped silently.
void GameProfileServices::BindMidiPlayer(PlayerSlot& slot, std::int32_t deviceId) {
    if (MIDIInputManager* midi = MIDIInputManager::Instance()) midi->BindPlayer(slot, deviceId);
}

}  // namespace zanvel
