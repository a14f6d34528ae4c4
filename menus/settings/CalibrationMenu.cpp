/*
 * Confirm does two jobs here: on an idle row it starts an edit, and while one is running it ends
 * it. editedSetting ties the steps together: Confirm sets and clears it, OffsetBound tests it, and
 * Cancel uses it to put calPreviousValue back. The labels are filled from the settings by option
 * name, so a changed value shows once ShowRowValue has run for its row.
 */
#include "menus/settings/CalibrationMenu.h"

#include "StrikeCore/GameSetting.h"
#include "menus/MenuServices.h"
#include "shell/GameSettings.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

StrikeCore::GameSetting* SettingOf(const std::string& option) {
    if (option == "Video Offset") return GameSettings::videoOffset;
    if (option == "Audio Offset") return GameSettings::audioOffset;
    if (option == "Show Hit Window") return GameSettings::showHitWindow;
    return nullptr;
}

}  // namespace

std::string CalibrationMenu::ValueText(const std::string& option) {
    const StrikeCore::GameSetting* setting = SettingOf(option);
    if (!setting) return {};
    if (option == "Show Hit Window") return MenuServices::Current().Translate(setting->GetBoolValue() ? "Enabled" : "Disabled");
    return setting->GetIntMSString();
}

void CalibrationMenu::Awake() {
    hideOnLeave = true;
    BaseSettingMenu::Awake();
}

void CalibrationMenu::OnMenuEnabled() {
    BaseSettingMenu::OnMenuEnabled();
    ShowValues("");
    if (pauseMenu.pausedText) pauseMenu.pausedText->text = MenuServices::Current().Translate("CALIBRATION");
}

// The null test matters: with no edit running, a null editedSetting would equal an offset setting
// that is itself null.
bool CalibrationMenu::OffsetBound() const {
    return editedSetting && (editedSetting == GameSettings::audioOffset || editedSetting == GameSettings::videoOffset);
}

void CalibrationMenu::ShowRowValue(int row) {
    if (row < 0 || row >= static_cast<int>(valueLabels.size()) || !valueLabels[static_cast<size_t>(row)]) return;
    // Labels are window positions, not options: with windowTop at 3, row 2 shows option 5. Rows
    // past the last option are blanked.
    const int option = windowTop + row;
    valueLabels[static_cast<size_t>(row)]->text =
        option < static_cast<int>(menuStrings.size()) ? ValueText(menuStrings[static_cast<size_t>(option)]) : std::string();
}

void CalibrationMenu::OnValueChanged() { ShowRowValue(cursorRow); }

// An empty name refreshes every row; any other name refreshes just the cursor's row, whatever the
// name says.
void CalibrationMenu::ShowValues(const std::string& option) {
    if (!option.empty()) {
        OnValueChanged();
        return;
    }
    for (int row = 0; row < static_cast<int>(valueLabels.size()); ++row) ShowRowValue(row);
}

void CalibrationMenu::Confirm() {
    if (IsEditing()) {
        // Only a real change of an offset needs the song restarted; the hit window always does.
        if (pauseMenu.Exists() && !pauseMenu.RestartRequired() && editedSetting &&
            (!OffsetBound() || editedSetting->CurrentValue() != calPreviousValue))
            pauseMenu.SetRestartRequired(true);
        SetSelectedRowSprite(rowSprite);
        editedSetting = nullptr;
        editedOption.clear();
        RefreshRows();
        return;
    }
    editedOption = SelectedOption().value_or("");
    if (editedOption == "Get Hardware Latency") {
        editedOption.clear();
        if (StrikeCore::GameSetting* offset = GameSettings::audioOffset) {
            const int before = offset->CurrentValue();
            offset->SetCurrentValue(audio.deviceLatencyMs ? audio.deviceLatencyMs() : 0);
            if (offset->CurrentValue() != before) pauseMenu.SetRestartRequired(true);
        }
        ShowValues("");
        return;
    }
    // The setting must be bound before OffsetBound is asked, and the old value taken before the
    // player can change it.
    editedSetting = SettingOf(editedOption);
    SetSelectedRowSprite(editingRowSprite);
    if (OffsetBound()) calPreviousValue = editedSetting->CurrentValue();
    OnValueChanged();
}

void CalibrationMenu::Cancel() {
    // This runs before the base Cancel, while the edited setting is still bound.
    if (!pauseMenu.RestartRequired() && OffsetBound()) {
        editedSetting->SetCurrentValue(calPreviousValue);
        ShowValues("");
    }
    BaseSettingMenu::Cancel();
}

}  // namespace zanvel
