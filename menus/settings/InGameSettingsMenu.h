#pragma once
// The pause menu's options list: it leads to the Volume and Calibration pages and saves the changed
// settings when it is left.
#include <functional>

#include "menus/BaseMenu.h"
#include "menus/settings/PauseMenuLink.h"

namespace zanvel {

class BaseSettingMenu;

class InGameSettingsMenu : public BaseMenu {
public:
    PauseMenuLink pauseMenu;
    BaseSettingMenu* volumeMenu = nullptr;
    BaseSettingMenu* calibrationMenu = nullptr;
    std::function<void()> saveSettings;

    void OnMenuEnabled() override;
    void Confirm() override;
    void Cancel() override;
};

}  // namespace zanvel
