#pragma once
// Button tips that follow the controller of whoever last pressed a button: the glyph of one button
// (a fret, pad or key drawn for that kind of controller) and the set of tips song select shows,
// which differs for a drummer who navigates with the pads.
#include <optional>
#include <string>

#include "StrikeCore/ControllerType.h"
#include "engine/Component.h"
#include "render/Image.h"
#include "render/Sprite.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Transform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

class PlayerSlot;

enum class ButtonTip { Green = 0, Red = 1, Yellow = 2, Blue = 3, Orange = 4, W3 = 5, Start = 11, Select = 12, Spacebar = 13, Esc = 14 };

// What a glyph looks like: its sprite, its tint and the word written on a key cap.
struct ButtonGlyph {
    const engine::Sprite* sprite = nullptr;
    engine::Color color{1, 1, 1, 1};
    std::string label;
};

class ButtonTipIcons : public engine::Component {
public:
    ButtonTip buttonType = ButtonTip::Green;
    engine::ui::Image* image = nullptr;   // its own when not set
    engine::ui::Text* label = nullptr;    // the key cap's word, when there is one
    std::optional<StrikeCore::ControllerType> shownType;

    // The glyph of a button for a controller type; none for a type without glyphs.
    static std::optional<ButtonGlyph> GlyphFor(StrikeCore::ControllerType type, ButtonTip button);
    void ShowType(StrikeCore::ControllerType type);

protected:
    void Start() override;
    void Update() override;
};

// One tip of a tips line, built by BuildButtonTip: the glyph of its button and the words beside it.
struct ButtonTipView {
    engine::GameObject* root = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* text = nullptr;
};
// A tip whose glyph starts at `at` on the parent and follows the controller of whoever pressed last
// (a key cap with its word for the common buttons); `words` are shown as given, already translated.
ButtonTipView BuildButtonTip(engine::Transform* parent, glm::vec2 at, ButtonTip button, const std::string& words);

class InstrumentSensitiveMenuTips : public engine::Component {
public:
    engine::GameObject *selectTipIcon = nullptr, *selectTipText = nullptr, *backTipIcon = nullptr, *backTipText = nullptr,
                       *sortTipIcon = nullptr, *sortTipText = nullptr, *searchTipIcon = nullptr, *searchTipText = nullptr,
                       *jumpTipIcon = nullptr, *jumpTipText = nullptr, *songOptionsTipIcon = nullptr,
                       *songOptionsTipText = nullptr, *drumOptionsTipIcon = nullptr, *drumOptionsTipText = nullptr;
    std::optional<StrikeCore::ControllerType> shownType;
    bool drumNavigation = false;

    // The seat's controller type and whether it navigates with drum pads.
    void TakeFrom(const PlayerSlot& slot);
    void Apply();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace zanvel
