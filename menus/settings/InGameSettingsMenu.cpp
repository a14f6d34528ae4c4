/*
 * Switches between the options list and the page it opens by activating one game object and
 * deactivating the other.
 */
#include "menus/settings/InGameSettingsMenu.h"

#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "menus/settings/BaseSettingMenu.h"
#include "ui/Text.h"

namespace zanvel {

void InGameSettingsMenu::OnMenuEnabled() {
    BaseMenu::OnMenuEnabled();
    if (pauseMenu.pausedText) pauseMenu.pausedText->text = MenuServices::Current().Translate("OPTIONS");
}

void InGameSettingsMenu::Confirm() {
    const std::string option = SelectedOption().value_or("");
    BaseSettingMenu* page = option == "Volume" ? volumeMenu : option == "Calibration" ? calibrationMenu : nullptr;
    // Tested before the list is hidden, since otherwise an option without a page would leave no
    // menu on screen.
    if (!page) return;
    gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    page->SetEnabled(true);
    // The press that chose the row must not act on the new page.
    page->BlockInputUntilRelease();
}

void InGameSettingsMenu::Cancel() {
    if (saveSettings) saveSettings();
    if (pauseMenu.pauseMenu) pauseMenu.pauseMenu->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace zanvel
