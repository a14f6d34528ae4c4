#pragma once
// The colour profile editor: an overlay worked with the mouse, opened from a player's profile panel.
// The player steps through the colour profiles, creates one under a new name or deletes the one
// shown, and edits every colour of it: by typing its six hex digits in its row, resetting it to its
// default, or in the colour panel with hue, saturation and value sliders. Every stored change is
// written at once. "DefaultColors" is shown read-only. Done hands the profile shown to the player.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "StrikeCore/HexColor.h"
#include "engine/Component.h"

namespace StrikeCore {
class ColorGameSetting;
}

namespace engine::ui {
class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ColorManager;
class PlayerProfile;

class ColorProfileEditor final : public engine::Component {
public:
    // Shows the editor for the profile (building it in the scene the first time) with the profile's
    // colour profile selected; the profiles are the game's unless others are given.
    static ColorProfileEditor* OpenForProfile(PlayerProfile& profile, ColorManager* profiles = nullptr);
    static bool IsEditorOpen();
    static ColorProfileEditor* Instance() { return instance; }

    struct ColorRow {
        StrikeCore::ColorGameSetting* setting = nullptr;
        engine::ui::Text* label = nullptr;
        engine::ui::InputField* hexInput = nullptr;
        engine::ui::Image* hexBackground = nullptr;
        engine::ui::Text* placeholder = nullptr;
        engine::ui::Image* swatch = nullptr;
        engine::ui::Image* defaultSwatch = nullptr;
        engine::ui::Text* defaultMark = nullptr;
        engine::ui::Button* edit = nullptr;
        engine::ui::Button* reset = nullptr;
    };

    ColorManager* colors = nullptr;
    PlayerProfile* editedProfile = nullptr;
    engine::GameObject* editorCanvas = nullptr;
    engine::ui::Text* profileName = nullptr;
    engine::ui::InputField* newProfileNameInput = nullptr;
    engine::ui::Text* message = nullptr;
    engine::ui::Button* deleteButton = nullptr;
    engine::ui::RectTransform* rowContainer = nullptr;
    std::vector<ColorRow> rows;
    int selected = 0;

    // The colour panel.
    engine::GameObject* colorPanel = nullptr;
    engine::ui::Text* panelTitle = nullptr;
    engine::ui::Image* currentSwatch = nullptr;
    engine::ui::Image* defaultSwatch = nullptr;
    engine::ui::Image* previewSwatch = nullptr;
    engine::ui::InputField* hexInput = nullptr;
    engine::ui::Text* hexLabel = nullptr;
    std::array<engine::ui::Slider*, 3> sliders{};
    std::array<engine::ui::InputField*, 3> numberInputs{};
    int panelRow = -1;
    StrikeCore::HexColor panelColor;  // the panel's last valid colour

    const std::string& SelectedName() const;
    void ShowProfile(int index);
    // Creates a profile under the name typed; a refused name is said in the message line.
    // Takes the name by value: the field it comes from is emptied on success.
    void CreateProfile(std::string name);
    void DeleteSelected();
    void Done();
    // A row's hex text checked (reverting to the last valid value when asked); true when valid.
    bool CheckRowHex(int row, bool revert);
    void ResetRow(int row);
    void OpenPanel(int row);
    void ClosePanel();
    void ApplyPanel();
    void PanelFromHex();
    void PanelFromSliders();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static ColorProfileEditor* Build();
    void BuildRows();
    void DrawRow(ColorRow& row);
    void StoreColor(StrikeCore::ColorGameSetting& setting, StrikeCore::HexColor color);
    bool ReadOnly() const;
    void ShowPanelColor(StrikeCore::HexColor color, bool moveSliders);

    static inline ColorProfileEditor* instance = nullptr;
    engine::GameObject* rowRoot_ = nullptr;
    bool updatingPanel_ = false;
};

}  // namespace zanvel
