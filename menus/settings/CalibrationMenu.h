#pragma once
// The Calibration page of the pause menu: the audio and video offsets, the hit window switch and the
// device's reported latency. A change that needs the song restarted raises the pause menu's
// restart-required flag; backing out of an offset's edit puts its old value back unless a restart is
// already required.
#include <string>

#include "menus/settings/BaseSettingMenu.h"
#include "menus/settings/PauseMenuLink.h"
#include "menus/settings/SettingsAudio.h"

namespace zanvel {

class CalibrationMenu : public BaseSettingMenu {
public:
    PauseMenuLink pauseMenu;
    SettingsAudio audio = SettingsAudio::FromAudioManager();
    // The offset's value when its edit began.
    int calPreviousValue = 0;

    void OnMenuEnabled() override;
    void Confirm() override;
    void Cancel() override;
    void OnPageEnabled() override {}
    void SetUpPage() override {}
    void EndValueEdit() override {}
    void OnValueChanged() override;
    StrikeCore::GameSetting* SettingForOption(const std::string&) override { return editedSetting; }
    void ShowValues(const std::string& option) override;

    // What a row's value label reads for that option.
    static std::string ValueText(const std::string& option);

protected:
    void Awake() override;

private:
    bool OffsetBound() const;
    void ShowRowValue(int row);
};

}  // namespace zanvel
