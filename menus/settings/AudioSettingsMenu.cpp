/*
 * Ties the audio rows to their settings and passes some edits on to the audio output. The option
 * text is the key throughout: the base class looks up the setting by it, and the hooks here
 * compare it to decide which callback to run. Each callback may be empty and is tested before its
 * call.
 */
#include "menus/settings/AudioSettingsMenu.h"

#include "StrikeCore/GameSetting.h"
#include "menus/MenuServices.h"
#include "shell/GameSettings.h"

namespace zanvel {

namespace {

using W = SettingRow::Widget;
using G = GameSettings;

}  // namespace

// The index counts separately for each widget kind: sliders run from 0 to 13, the toggle is 0 and
// the labels are 0 and 1. A renamed option must be renamed in the comparisons below too, or its
// special handling stops.
const std::vector<SettingRow>& AudioSettingsMenu::Rows() {
    // Stems by their slot of the audio manager: guitar 0, bass 1, rhythm 2, vocals 3, drums 6, keys 11,
    // song 12, crowd 13.
    static const std::vector<SettingRow> rows{
        {"Master Volume", W::Slider, 0, &G::masterVolume},
        {"Guitar", W::Slider, 1, &G::stemVolumes[0]},
        {"Bass", W::Slider, 2, &G::stemVolumes[1]},
        {"Rhythm", W::Slider, 3, &G::stemVolumes[2]},
        {"Vocals", W::Slider, 4, &G::stemVolumes[3]},
        {"Drums", W::Slider, 5, &G::stemVolumes[6]},
        {"Keys", W::Slider, 6, &G::stemVolumes[11]},
        {"Song", W::Slider, 7, &G::stemVolumes[12]},
        {"Crowd", W::Slider, 8, &G::stemVolumes[13]},
        {"Drums Freestyle", W::Slider, 9, &G::freestyleDrumsVolume},
        {"Sound Effects", W::Slider, 10, &G::soundsVolume},
        {"Menu Music", W::Slider, 11, &G::menuVolume},
        {"Preview Music", W::Slider, 12, &G::previewVolume},
        {"Track Mute", W::Slider, 13, &G::muteVolume},
        {"Whammy SFX", W::Toggle, 0, &G::whammySfx},
        {"Audio Backend", W::Label, 0, &G::audioBackend},
        {"Audio Latency", W::Label, 1, &G::latencyMode},
    };
    return rows;
}

std::string AudioSettingsMenu::LatencyKey(int mode) {
    if (mode == 0) return "Low Latency";
    if (mode == 2) return "High Latency";
    // Mode 1 and every value outside 0 to 2 end up here.
    return "Normal Latency";
}

StrikeCore::GameSetting* AudioSettingsMenu::SettingForOption(const std::string& option) {
    return RowSetting(Rows(), option);
}

void AudioSettingsMenu::ShowValues(const std::string& option) {
    // The table helper draws only toggles and sliders, so the two label rows are filled in below.
    ShowTableValues(Rows(), option);
    MenuServices& services = MenuServices::Current();
    if (option.empty() || option == "Audio Backend") SetValueLabel(0, services.Translate("Default"));
    // The setting pointer is empty until it is registered; the label then keeps its text.
    if ((option.empty() || option == "Audio Latency") && G::latencyMode)
        SetValueLabel(1, services.Translate(LatencyKey(G::latencyMode->CurrentValue())));
}

// Also runs when an edit begins, before any step, so the callbacks must bear being called with an
// unchanged value.
void AudioSettingsMenu::OnValueChanged() {
    ShowValues(editedOption);
    if (!editedSetting) return;
    if (editedOption == "Master Volume") {
        // The volume handed over is that of the menu music setting, not the master setting being
        // edited.
        if (audio.setMusicVolume && G::menuVolume) audio.setMusicVolume(G::menuVolume->GetCurrentVolume());
    } else if (editedOption == "Menu Music") {
        // At zero the music is stopped as well as turned down; the volume is still passed on
        // afterwards.
        if (editedSetting->CurrentValue() == 0 && audio.stopMenuMusic) audio.stopMenuMusic(false);
        if (audio.setMusicVolume) audio.setMusicVolume(editedSetting->GetCurrentVolume());
    }
}

// The base class calls this before it clears editedOption, which is why the option can still be
// tested here. The restart happens whenever this row's edit ends, even if the mode was not
// changed.
void AudioSettingsMenu::EndValueEdit() {
    if (editedOption != "Audio Latency") return;
    // The order matters: the music stops before the device is reinitialized and starts again only
    // on the new one.
    if (audio.stopMenuMusic) audio.stopMenuMusic(true);
    if (audio.reinitializeDevice) audio.reinitializeDevice();
    if (audio.playMenuMusic) audio.playMenuMusic();
}

}  // namespace zanvel
