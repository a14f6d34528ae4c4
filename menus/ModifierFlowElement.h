#pragma once
// One label in the row of a player's active modifiers: the modifier's name on a small dark plate, a red
// one for the modifiers that keep the score from being saved.
#include <vector>

#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "engine/Component.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ModifierFlowElement : public engine::Component {
public:
    // A hidden element under the group.
    static ModifierFlowElement* Build(engine::Transform* group);

    engine::ui::Text* textbox = nullptr;
    engine::ui::Image* background = nullptr;
    StrikeCore::Modifier modifier = StrikeCore::Modifier::None;
    // The plate's width as laid out: the name's own width plus 10.
    float layoutWidth = 0;

    void Show(StrikeCore::Modifier shown, StrikeCore::Instrument instrument);
};

// Lays the shown elements out in the group's rectangle, left to right from its top, on to a new row
// where one would not fit; each row starts at the left edge, or is centred.
void LayOutModifierFlow(const std::vector<ModifierFlowElement*>& elements, engine::ui::RectTransform* group, bool centred);

}  // namespace zanvel
