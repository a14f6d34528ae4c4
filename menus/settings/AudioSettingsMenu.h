#pragma once
// The Audio page of the settings screen: the volumes, the whammy sound switch, the audio back end and
// the latency mode. The master and menu music volumes are heard at once; a new latency mode restarts
// the audio output when its edit ends; the stem volumes apply to the next song.
#include <string>
#include <vector>

#include "menus/settings/BaseSettingMenu.h"
#include "menus/settings/SettingsAudio.h"

namespace zanvel {

class AudioSettingsMenu : public BaseSettingMenu {
public:
    static const std::vector<SettingRow>& Rows();
    // The translation key of a latency mode.
    static std::string LatencyKey(int mode);

    SettingsAudio audio = SettingsAudio::FromAudioManager();

    void Confirm() override { ConfirmEdit(); }
    void OnPageEnabled() override {}
    void SetUpPage() override {}
    void EndValueEdit() override;
    void OnValueChanged() override;
    StrikeCore::GameSetting* SettingForOption(const std::string& option) override;
    void ShowValues(const std::string& option) override;
};

}  // namespace zanvel
