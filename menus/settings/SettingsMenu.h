#pragma once
// The root of the settings screen: a short list whose options open the pages. The page under the
// cursor shows beside the list as a preview (it takes no input); confirm hands the input to it, and
// leaving the page gives it back. Leaving the screen saves the changed settings.
#include <array>
#include <functional>
#include <string>

#include "menus/BaseMenu.h"
#include "render/Sprite.h"

namespace zanvel {

class BaseSettingMenu;

class SettingsMenu : public BaseMenu {
public:
    static constexpr std::array<const char*, 4> PageOptions{"General", "Audio", "Video", "Gameplay"};

    engine::GameObject* mainMenu = nullptr;
    BaseSettingMenu* generalMenu = nullptr;
    BaseSettingMenu* audioMenu = nullptr;
    BaseSettingMenu* videoMenu = nullptr;
    BaseSettingMenu* gameplayMenu = nullptr;
    engine::Sprite previewSprite;
    engine::Sprite focusedSprite;
    std::string previewedOption;
    // Writes the changed settings (on a background thread in the game).
    std::function<void()> saveSettings;
    std::function<void(const std::string& scene)> loadScene;

    // The page of one of PageOptions; none for another option or a page not built.
    BaseSettingMenu* PageFor(const std::string& option) const;
    void Refresh() { RefreshRows(); }

    void Confirm() override;
    void Cancel() override;
    void OnMenuEnabled() override;
    void OnFrame() override;

protected:
    void Awake() override;

private:
    std::array<BaseSettingMenu*, 4> Pages() const { return {generalMenu, audioMenu, videoMenu, gameplayMenu}; }
    void HidePages();
    void PreviewSelected();
    void ShowAllValues();
};

}  // namespace zanvel
