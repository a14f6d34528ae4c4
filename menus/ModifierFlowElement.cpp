/*
 * Builds modifier plates, fills them in and flows them into rows. A plate starts hidden at a
 * provisional size; Show makes it visible and stores the layoutWidth that LayOutModifierFlow
 * reads. The layout therefore has to run after Show, and again whenever a shown name changes.
 */
#include "menus/ModifierFlowElement.h"

#include "engine/GameObject.h"
#include "menus/MenuSkin.h"
#include "menus/ModifierLabels.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

ModifierFlowElement* ModifierFlowElement::Build(engine::Transform* group) {
    engine::GameObject* object = engine::GameObject::Create("Modifier", group);
    AddRect(object, {0, 0}, {80, 34});
    auto* element = object->AddComponent<ModifierFlowElement>();
    element->background = AddImage(object->transform(), "Plate", MenuSkin::Shared().rowBar, {0, 0}, {80, 34}, true);
    element->textbox = AddLabel(object->transform(), "Name", {0, 0}, {80, 34}, 20, {1, 1, 1, 1});
    element->textbox->alignment = engine::TextAlignment::Center;
    object->SetActive(false);
    return element;
}

void ModifierFlowElement::Show(StrikeCore::Modifier shown, StrikeCore::Instrument instrument) {
    modifier = shown;
    gameObject()->SetActive(true);
    if (!textbox) return;
    // The text is set first, with a width of 0, because preferredWidth measures the label's
    // current text; the second call then gets the real width.
    textbox->text = StyleModifierLabel(shown, instrument, 0).text;
    const ModifierLabelStyle style = StyleModifierLabel(shown, instrument, textbox->preferredWidth());
    layoutWidth = style.width;
    if (background) background->color = style.background;
    for (engine::ui::RectTransform* rect : {gameObject()->GetComponent<engine::ui::RectTransform>(), textbox->rectTransform(), background ? background->rectTransform() : nullptr}) {
        if (rect) rect->sizeDelta.x = layoutWidth;
    }
}

}  // namespace zanvel

namespace zanvel {

void LayOutModifierFlow(const std::vector<ModifierFlowElement*>& elements, engine::ui::RectTransform* group, bool centred) {
    if (!group) return;
    constexpr float Gap = 6, RowHeight = 34;
    const float width = group->sizeDelta.x;
    std::vector<std::vector<ModifierFlowElement*>> rows(1);
    float x = 0;
    for (ModifierFlowElement* element : elements) {
        if (!element || !element->gameObject()->activeSelf()) continue;
        // The first plate of a row is placed even if it is wider than the group. With a width of
        // 200 and plates of 90, the second ends at 186; the third would end at 282 and wraps.
        if (x > 0 && x + element->layoutWidth > width) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(element);
        x += element->layoutWidth + Gap;
    }
    // Positions count from the group's middle: a group 100 high puts the first row at 50 - 17 = 33
    // and the next at -7.
    float y = group->sizeDelta.y / 2 - RowHeight / 2;
    for (const auto& row : rows) {
        // Starting at minus one gap cancels the gap added after the last plate.
        float rowWidth = -Gap;
        for (const ModifierFlowElement* element : row) rowWidth += element->layoutWidth + Gap;
        float left = centred ? -rowWidth / 2 : -width / 2;
        for (ModifierFlowElement* element : row) {
            if (auto* rect = element->gameObject()->GetComponent<engine::ui::RectTransform>()) {
                rect->anchoredPosition = {left + element->layoutWidth / 2, y};
            }
            left += element->layoutWidth + Gap;
        }
        y -= RowHeight + Gap;
    }
}

}  // namespace zanvel
