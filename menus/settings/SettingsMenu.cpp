#include "menus/settings/SettingsMenu.h"

#include "engine/GameObject.h"
#include "menus/settings/BaseSettingMenu.h"
#include "ui/Image.h"

namespace zanvel {

BaseSettingMenu* SettingsMenu::PageFor(const std::string& option) const {
    const auto pages = Pages();
    for (size_t i = 0; i < PageOptions.size(); ++i) {
        if (option == PageOptions[i]) return pages[i];
    }
    return nullptr;
}

void SettingsMenu::ShowAllValues() {
    for (BaseSettingMenu* page : Pages()) {
        if (!page) continue;
        page->ShowValues("");
        page->TranslateRows();
    }
}

void SettingsMenu::HidePages() {
    for (BaseSettingMenu* page : Pages()) {
        if (!page) continue;
        page->gameObject()->SetActive(false);
        page->SetEnabled(false);
    }
}

void SettingsMenu::Awake() {
    if (videoMenu) videoMenu->SetUpPage();
    ShowAllValues();
}

void SettingsMenu::OnMenuEnabled() {
    previewedOption.clear();
    ShowAllValues();
    BaseMenu::OnMenuEnabled();
    HidePages();
    // The page under the cursor shows again at once rather than a frame later.
    PreviewSelected();
}

void SettingsMenu::OnFrame() {
    PreviewSelected();
    BaseMenu::OnFrame();
}

void SettingsMenu::PreviewSelected() {
    const std::string selected = SelectedOption().value_or("");
    if (selected != previewedOption) {
        previewedOption = selected;
        HidePages();
        if (BaseSettingMenu* page = PageFor(selected)) {
            // Shown but disabled, without a selection: the root keeps the input.
            page->gameObject()->SetActive(true);
            page->ComputeWindow();
            page->RefreshRows();
            page->ShowNoSelection();
            editedOption.clear();
            if (page->panelImage) page->panelImage->sprite = previewSprite;
        } else if (selected == "Back") {
            editedOption.clear();
        }
    }
}

void SettingsMenu::Confirm() {
    if (!editedOption.empty()) return;
    editedOption = SelectedOption().value_or("");
    if (BaseSettingMenu* page = PageFor(editedOption)) {
        editedOption.clear();
        page->gameObject()->SetActive(true);
        page->SetEnabled(true);
        if (page->panelImage) page->panelImage->sprite = focusedSprite;
        page->BlockInputUntilRelease();
        SetEnabled(false);
    } else if (editedOption == "Credits") {
        // Further presses are ignored until the scene changes.
        if (saveSettings) saveSettings();
        if (loadScene) loadScene("Credits");
    } else if (editedOption == "Back") {
        // Leaving by the list's own option saves just as leaving with back does; otherwise what was
        // changed would live only until the game quits.
        editedOption.clear();
        Cancel();
    } else {
        editedOption.clear();
    }
}

void SettingsMenu::Cancel() {
    SetMenuActive(true, false);
    if (mainMenu) mainMenu->SetActive(true);
    Redraw();
    if (saveSettings) saveSettings();
    BaseMenu::Cancel();
}

}  // namespace zanvel
