/*
 * Builds a right-aligned text label with a FrameRate component on the same object and returns it
 * inactive, leaving the caller to activate it.
 */
#include "highway/FpsLabel.h"

#include "engine/GameObject.h"
#include "highway/HudTuning.h"
#include "menus/MenuSkin.h"
#include "shell/FrameRate.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

engine::GameObject* BuildFpsLabel(engine::Transform* canvas) {
    namespace hud = HudTuning;
    engine::ui::Text* label =
        AddLabel(canvas, "FPS Text", {-hud::fpsMargin.x, -hud::fpsMargin.y}, hud::fpsSize, hud::fpsFontSize, {1, 1, 1, 1});
    engine::ui::RectTransform* rect = label->rectTransform();
    // Anchors and pivot share the top right corner, so the negated margins push the label inwards
    // from it.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
    label->alignment = engine::TextAlignment::Right;
    label->wrap = false;
    engine::GameObject* object = label->gameObject();
    object->AddComponent<FrameRate>();
    object->SetActive(false);
    return object;
}

}  // namespace zanvel
