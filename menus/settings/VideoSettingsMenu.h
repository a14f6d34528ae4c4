#pragma once
// The Video page of the settings screen: the graphics interface, frame rate, the mouse cursor, vsync,
// the effect switches, resolution, full screen, multisampling, the menu background and the display the
// window is on. A new graphics interface takes effect at the next start, so choosing one leaves the
// settings (which saves them) and quits the game. The
// resolutions offered are the display modes that fit some display, each size once; the display and
// resolution lists are read again whenever the page opens and whenever the full-screen mode changes.
#include <string>
#include <utility>
#include <vector>

#include "engine/Displays.h"
#include "engine/Routine.h"
#include "menus/settings/BaseSettingMenu.h"
#include "shell/GameUtils.h"

namespace zanvel {

class VideoSettingsMenu : public BaseSettingMenu {
public:
    static const std::vector<SettingRow>& Rows();
    // The translation key of menu background `value`; empty for a value without one.
    static std::string MenuBackgroundKey(int value);
    // The modes that fit within some display's own size, in the modes' order, each width and height
    // once (modes that differ only in refresh rate give one entry).
    static std::vector<engine::Resolution> OfferedResolutions(const std::vector<engine::Resolution>& modes,
                                                              const std::vector<engine::DisplayInfo>& displays);

    std::vector<engine::Resolution> resolutions;
    int selectedResolution = -1;
    std::vector<engine::DisplayInfo> displays;
    engine::DisplayInfo windowDisplay;
    int selectedDisplay = -1;
    // The interfaces the game can start with, lowest flag first: the graphicsapi setting's positions.
    std::vector<std::pair<std::string, GraphicsApi>> graphicsApis;

    void Confirm() override;
    void MoveUp() override;
    void MoveDown() override;
    void OnPageEnabled() override { RefreshDisplays(); }
    void SetUpPage() override;
    void EndValueEdit() override;
    void OnValueChanged() override;
    StrikeCore::GameSetting* SettingForOption(const std::string& option) override;
    void ShowValues(const std::string& option) override;

    void RefreshDisplays();

private:
    engine::Routine MoveWindowRoutine(int display);
    void QuitForGraphicsApi();
    bool setUpDone_ = false;
};

}  // namespace zanvel
