/*
 * Offers a subset of the audio page's sliders, edited one at a time. The first Confirm binds the
 * selected row's setting and puts its percentage in the row's text; the next applies the volumes
 * and refreshes the rows.
 */
#include "menus/settings/VolumeMenu.h"

#include "StrikeCore/GameSetting.h"
#include "menus/MenuServices.h"
#include "menus/settings/AudioSettingsMenu.h"
#include "ui/Text.h"

namespace zanvel {

const std::vector<SettingRow>& VolumeMenu::Rows() {
    // Filtered once, on the first call; the rows are copies.
    static const std::vector<SettingRow> rows = [] {
        std::vector<SettingRow> volumes;
        for (const SettingRow& row : AudioSettingsMenu::Rows()) {
            const std::string option = row.option;
            if (row.widget == SettingRow::Widget::Slider && option != "Menu Music" && option != "Preview Music")
                volumes.push_back(row);
        }
        return volumes;
    }();
    return rows;
}

void VolumeMenu::Awake() {
    hideOnLeave = true;
    BaseSettingMenu::Awake();
}

void VolumeMenu::OnMenuEnabled() {
    BaseSettingMenu::OnMenuEnabled();
    if (pausedText) pausedText->text = MenuServices::Current().Translate("VOLUME");
}

void VolumeMenu::Confirm() {
    if (IsEditing()) {
        EndValueEdit();
        editedSetting = nullptr;
        editedOption.clear();
        RefreshRows();
        return;
    }
    editedOption = SelectedOption().value_or("");
    editedSetting = SettingForOption(editedOption);
    OnValueChanged();
}

// The argument is ignored and editedOption is looked up instead, so Confirm has to set that field
// before calling.
StrikeCore::GameSetting* VolumeMenu::SettingForOption(const std::string&) {
    return RowSetting(Rows(), editedOption);
}

void VolumeMenu::OnValueChanged() {
    // Without a bound setting this does nothing, which lets ShowValues call it outside an edit.
    if (!editedSetting || cursorRow < 0 || cursorRow >= static_cast<int>(textObjects.size())) return;
    if (engine::ui::Text* label = textObjects[static_cast<size_t>(cursorRow)])
        label->text = editedSetting->GetPercentString();
}

void VolumeMenu::EndValueEdit() {
    if (audio.setMusicVolume) audio.setMusicVolume(-1);
    if (audio.applyVolumes) audio.applyVolumes(-1);
}

}  // namespace zanvel
