/*
 * Switches a page between moving the cursor and editing one setting, with a non-empty editedOption
 * as the sign of an edit. ConfirmEdit stores the option and fetches its setting through the page's
 * hook; up and down then step that setting instead of the cursor, and each step calls
 * OnValueChanged so the page can redraw and react. Ending an edit calls EndValueEdit while the
 * option is still set, and only then clears it.
 */
#include "menus/settings/BaseSettingMenu.h"

#include <algorithm>
#include <cmath>

#include "StrikeCore/GameSetting.h"
#include "engine/GameObject.h"
#include "input/Input.h"
#include "menus/ConfirmationMenu.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr int ShownRows = 7;
constexpr float ScrollRowHeight = 80;

// The widget at that index of a page's array; none past its end.
template <class T>
T* At(const std::vector<T*>& list, int index) {
    // A null entry inside the array looks the same as an index past its end, so callers need one
    // test for both. IsSeparator relies on this.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

bool KeyWentDown(engine::Key key) {
    return BaseSettingMenu::KeyDown ? BaseSettingMenu::KeyDown(key) : engine::Input::GetKeyDown(key);
}

}  // namespace

void BaseSettingMenu::Awake() {
    // The scroll view shows seven rows of a longer page; its content grows with the options.
    if (!scrollRect || !scrollbar) return;
    // Counted once, so menuStrings must be filled before Awake; options added later do not resize
    // the content or the handle.
    const int count = static_cast<int>(menuStrings.size());
    // Two spare rows are added: 14 options give (14 + 2) * 80 = 1280 units.
    if (scrollRect->content) scrollRect->content->sizeDelta.y = static_cast<float>(count + 2) * ScrollRowHeight;
    // A page without options would divide by zero: its handle fills the track.
    if (scrollbar->handleRect) {
        // The handle covers the visible share of the page: 14 options give 7 / 14, half the track.
        // With seven or fewer the share is held at 1.
        const float share = count > 0 ? std::min(1.0f, static_cast<float>(ShownRows) / static_cast<float>(count)) : 1.0f;
        auto* track = scrollbar->gameObject()->GetComponent<engine::ui::RectTransform>();
        if (track) scrollbar->handleRect->sizeDelta.y = track->sizeDelta.y * share;
    }
}

float BaseSettingMenu::SliderPosition(int value, float sliderMax) {
    // A slider without a finite maximum shows the value as it is rather than a cap it cannot hold.
    if (!std::isfinite(sliderMax)) return static_cast<float>(value);
    // A value of 120 on a slider that ends at 100 is drawn at 100.
    return std::min(static_cast<float>(value), sliderMax);
}

void BaseSettingMenu::ShowToggle(int index, const StrikeCore::GameSetting& setting) {
    const bool on = setting.GetBoolValue();
    if (engine::ui::Slider* toggle = At(toggleSliders, index)) toggle->SetValue(on ? 1.0f : 0.0f);
    if (engine::ui::Image* check = At(toggleChecks, index)) check->SetEnabled(on);
}

void BaseSettingMenu::ShowSlider(int index, const StrikeCore::GameSetting& setting) {
    const int value = setting.CurrentValue();
    if (engine::ui::Slider* slider = At(valueSliders, index)) slider->SetValue(SliderPosition(value, slider->maxValue));
    // The number shows the real value, even where the slider had to stop at its maximum.
    if (engine::ui::Text* number = At(sliderValueLabels, index)) number->text = std::to_string(value);
}

void BaseSettingMenu::SetValueLabel(int index, const std::string& text) {
    if (engine::ui::Text* label = At(valueLabels, index)) label->text = text;
}

const SettingRow* BaseSettingMenu::FindRow(const std::vector<SettingRow>& rows, const std::string& option) {
    for (const SettingRow& row : rows) {
        if (option == row.option) return &row;
    }
    return nullptr;
}

StrikeCore::GameSetting* BaseSettingMenu::RowSetting(const std::vector<SettingRow>& rows, const std::string& option) {
    const SettingRow* row = FindRow(rows, option);
    return row ? row->Setting() : nullptr;
}

void BaseSettingMenu::ShowTableValues(const std::vector<SettingRow>& rows, const std::string& option) {
    for (const SettingRow& row : rows) {
        // There is no early exit after a match, so several rows with the same option are all
        // redrawn.
        if (!option.empty() && option != row.option) continue;
        const StrikeCore::GameSetting* setting = row.Setting();
        if (!setting) continue;
        if (row.widget == SettingRow::Widget::Toggle) ShowToggle(row.index, *setting);
        if (row.widget == SettingRow::Widget::Slider) ShowSlider(row.index, *setting);
    }
}

bool BaseSettingMenu::IsSeparator(int row) const { return At(backgroundObjects, row) == nullptr; }

void BaseSettingMenu::SetSelectedRowSprite(const engine::Sprite& sprite) {
    engine::ui::Image* bar = At(backgroundObjects, cursorRow);
    // A sprite without a texture is ignored, which leaves the bar as it was instead of blank.
    if (bar && sprite.texture()) bar->sprite = sprite;
}

void BaseSettingMenu::OnMenuEnabled() {
    BaseMenu::OnMenuEnabled();
    OnPageEnabled();
}

void BaseSettingMenu::RefreshRows() {
    BaseMenu::RefreshRows();
    // Runs after the base refresh so that the copied colours are the ones it left on the labels.
    MatchRowTexts();
}

void BaseSettingMenu::ShowNoSelection() {
    BaseMenu::ShowNoSelection();
    MatchRowTexts();
}

void BaseSettingMenu::MatchRowTexts() {
    for (const auto& [text, row] : rowTexts) {
        if (const engine::ui::Text* label = At(textObjects, row); text && label) text->color = label->color;
    }
}

void BaseSettingMenu::ConfirmEdit() {
    if (IsEditing()) {
        EndEdit();
        return;
    }
    // Must be set before BeginEdit, whose OnValueChanged hook reads it. Without a selection it
    // stays empty, so no edit counts as started.
    editedOption = SelectedOption().value_or("");
    SetSelectedRowSprite(editingRowSprite);
    BeginEdit(SettingForOption(editedOption));
}

void BaseSettingMenu::BeginEdit(StrikeCore::GameSetting* setting) {
    // The setting may be null for a row the page edits by itself; the edit still runs and the hook
    // does the work.
    editedSetting = setting;
    OnValueChanged();
}

void BaseSettingMenu::EndEdit() {
    // The hook comes first because it may need the edited option and setting. The refresh comes
    // last so that it already sees the edit as ended.
    EndValueEdit();
    SetSelectedRowSprite(rowSprite);
    editedSetting = nullptr;
    editedOption.clear();
    RefreshRows();
}

void BaseSettingMenu::MoveUp() {
    if (IsEditing()) {
        if (editedSetting) editedSetting->Increment();
        OnValueChanged();
    } else {
        upPressed = true;
        ScrollUp(playMoveSound);
        upHeld = true;
        // A separator is passed over silently, in the same press.
        if (IsSeparator(cursorRow) && cursorRow != 0) {
            // Mutes only the nested move, which sets the flag back to true on its way out. With a
            // separator in row 2, up from row 3 lands on 2 and goes on to 1 with a single sound.
            playMoveSound = false;
            MoveUp();
        }
    }
    SyncScrollbar();
    playMoveSound = true;
}

void BaseSettingMenu::MoveDown() {
    if (IsEditing()) {
        if (editedSetting) editedSetting->Decrement();
        OnValueChanged();
    } else {
        // Remembered before the scroll, to tell afterwards whether the selection really moved.
        const int before = SelectedIndex();
        downPressed = true;
        ScrollDown(playMoveSound);
        downHeld = true;
        // A separator as the last row would keep the selection on it: only a move that went
        // somewhere is repeated.
        if (IsSeparator(cursorRow) && SelectedIndex() != before) {
            playMoveSound = false;
            MoveDown();
        }
    }
    SyncScrollbar();
    playMoveSound = true;
}

void BaseSettingMenu::OnYellowPressed() {
    if (!editedSetting) return;
    editedSetting->Reset();
    OnValueChanged();
}

void BaseSettingMenu::Cancel() {
    if (IsEditing()) {
        // Backing out keeps the value reached, since steps were made on the live setting; nothing
        // is restored.
        EndValueEdit();
        editedOption.clear();
        RefreshRows();
    } else {
        ShowNoSelection();
        SetMenuActive(false, !hideOnLeave);
        if (parentMenu) {
            // The parent's object is activated before the menu on it is enabled.
            parentMenu->gameObject()->SetActive(true);
            parentMenu->SetEnabled(true);
        }
    }
    SetSelectedRowSprite(rowSprite);
}

bool BaseSettingMenu::DialogShown() const { return confirmMenu && confirmMenu->gameObject()->activeSelf(); }

void BaseSettingMenu::ShowDialog(const std::string& title, std::function<void()> onAnswer) {
    // Without a dialog in the scene nothing is shown and onAnswer never runs, so callers cannot
    // count on it.
    if (confirmMenu) confirmMenu->Show(title, "Okay", std::nullopt, onAnswer, onAnswer);
}

void BaseSettingMenu::OnFrame() {
    if (DialogShown()) return;
    BaseMenu::OnFrame();
    // Tested after the base frame, because its input handling may just have started or ended an
    // edit.
    if (!IsEditing()) return;
    // Home and End jump without live effects: only the widgets are redrawn.
    StrikeCore::GameSetting* setting = SettingForOption(editedOption);
    if (!setting) return;
    // If both keys go down in one frame, Home is applied last and its minimum stays.
    if (KeyWentDown(engine::Key::End)) {
        setting->SetCurrentValue(setting->MaxValue());
        ShowValues("");
    }
    if (KeyWentDown(engine::Key::Home)) {
        setting->SetCurrentValue(setting->MinValue());
        ShowValues("");
    }
}

}  // namespace zanvel
