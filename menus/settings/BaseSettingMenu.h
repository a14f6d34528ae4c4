#pragma once
// The base of every page of settings rows. A page shows one option per row; rows that stand for a
// setting carry a value widget (a switch with a check mark, a slider with its number, or a value
// label). Confirm starts editing the selected row, up and down then step its setting (clamped, never
// wrapping), yellow resets it, Home and End jump to its minimum and maximum, and confirm or back end
// the edit. Every change is made on the live setting, so the registry holds it at once; the settings
// file is written by whoever owns the page when the screen is left.
//
// Rows whose bar is missing from backgroundObjects are separators: moves skip them silently.
#include <functional>
#include <string>
#include <vector>

#include "input/Key.h"
#include "menus/BaseMenu.h"
#include "render/Sprite.h"

namespace StrikeCore {
class GameSetting;
}

namespace zanvel {

class ConfirmationMenu;

// One row of a page's table: the option text, the widget that shows its value (an index into the
// page's arrays of that widget) and where its setting lives (the address of a registry field, so the
// table can be written before the settings are registered; a field still empty leaves the row out).
// A row without a setting address edits something the page keeps itself (a position in a list).
struct SettingRow {
    enum class Widget { Toggle, Slider, Label, None };
    const char* option;
    Widget widget;
    int index;
    StrikeCore::GameSetting* const* setting;

    StrikeCore::GameSetting* Setting() const { return setting ? *setting : nullptr; }
};

class BaseSettingMenu : public BaseMenu {
public:
    // Raw keys are read through this, so that tests can press Home and End.
    static inline std::function<bool(engine::Key)> KeyDown;

    BaseMenu* optionsMenu = nullptr;
    // Gets the input back when the page is left.
    BaseMenu* parentMenu = nullptr;
    // The scene's question dialog; the page takes no input while it is shown.
    ConfirmationMenu* confirmMenu = nullptr;
    StrikeCore::GameSetting* editedSetting = nullptr;
    engine::ui::Image* panelImage = nullptr;
    std::vector<engine::ui::Text*> valueLabels;
    std::vector<engine::ui::Slider*> toggleSliders;
    std::vector<engine::ui::Image*> toggleChecks;
    std::vector<engine::ui::Slider*> valueSliders;
    std::vector<engine::ui::Text*> sliderValueLabels;
    engine::Sprite rowSprite;
    engine::Sprite editingRowSprite;
    bool hideOnLeave = false;
    bool playMoveSound = true;
    // Texts drawn on a row beside its label (values, numbers), with that row's index: they take the
    // label's colour, so they stay readable on the selected row's light bar.
    std::vector<std::pair<engine::ui::Text*, int>> rowTexts;

    // The page's hooks.
    virtual void OnPageEnabled() = 0;
    virtual void EndValueEdit() = 0;
    virtual void OnValueChanged() = 0;
    virtual void SetUpPage() = 0;
    virtual StrikeCore::GameSetting* SettingForOption(const std::string& option) = 0;
    // Redraws the value widget of that option; of every option for an empty text.
    virtual void ShowValues(const std::string& option) = 0;

    void ShowToggle(int index, const StrikeCore::GameSetting& setting);
    void ShowSlider(int index, const StrikeCore::GameSetting& setting);
    // What a slider with that maximum shows for a value: the value, capped at a finite maximum.
    static float SliderPosition(int value, float sliderMax);

    void OnMenuEnabled() override;
    void MoveUp() override;
    void MoveDown() override;
    void Cancel() override;
    void OnYellowPressed() override;
    void OnFrame() override;
    void RefreshRows() override;
    void ShowNoSelection() override;

    bool IsEditing() const { return !editedOption.empty(); }
    bool DialogShown() const;
    // A dialog with the single option "Okay"; confirming it and cancelling it both run `onAnswer`.
    void ShowDialog(const std::string& title, std::function<void()> onAnswer = {});
    static const SettingRow* FindRow(const std::vector<SettingRow>& rows, const std::string& option);
    // The setting of that option's row; none for an action, a header or an unknown text.
    static StrikeCore::GameSetting* RowSetting(const std::vector<SettingRow>& rows, const std::string& option);
    // The row has no bar.
    bool IsSeparator(int row) const;

protected:
    void Awake() override;

    // The common edit protocol of confirm: ends the edit under way, or starts editing the selected row
    // with its setting.
    void ConfirmEdit();
    void BeginEdit(StrikeCore::GameSetting* setting);
    void EndEdit();
    void SetSelectedRowSprite(const engine::Sprite& sprite);

    // Table helpers for pages whose rows are a SettingRow table.
    // Toggles and sliders of the table as ShowToggle and ShowSlider draw them; labels are the page's.
    void ShowTableValues(const std::vector<SettingRow>& rows, const std::string& option);
    void SetValueLabel(int index, const std::string& text);

private:
    void MatchRowTexts();
};

}  // namespace zanvel
