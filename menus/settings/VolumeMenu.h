#pragma once
// The Volume page of the pause menu: the song's volumes, each edited in its own row, whose label
// shows the value ("75%") while the edit lasts. Ending an edit applies the volumes to the paused song.
// Leaving the page hides it and gives the input back to the pause menu's options list.
#include <string>
#include <vector>

#include "menus/settings/BaseSettingMenu.h"
#include "menus/settings/SettingsAudio.h"

namespace zanvel {

class VolumeMenu : public BaseSettingMenu {
public:
    // The Audio page's volume rows without the menu's own (menu and preview music).
    static const std::vector<SettingRow>& Rows();

    SettingsAudio audio = SettingsAudio::FromAudioManager();
    // The pause screen's title.
    engine::ui::Text* pausedText = nullptr;

    void OnMenuEnabled() override;
    void Confirm() override;
    void OnPageEnabled() override {}
    void SetUpPage() override {}
    void EndValueEdit() override;
    void OnValueChanged() override;
    StrikeCore::GameSetting* SettingForOption(const std::string& option) override;
    void ShowValues(const std::string&) override { OnValueChanged(); }

protected:
    void Awake() override;
};

}  // namespace zanvel
