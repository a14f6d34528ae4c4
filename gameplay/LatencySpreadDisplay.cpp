/*
 * Spawns one child object per timing sample, copying size and image from a template, and keeps the
 * pointers so that Clear can destroy them.
 */
#include "gameplay/LatencySpreadDisplay.h"

#include "engine/GameObject.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace zanvel {

void LatencySpreadDisplay::AddSample(float offsetSeconds) {
    if (!markerTemplate) return;
    engine::GameObject* marker = engine::GameObject::Create("Marker", transform());
    const auto* shape = markerTemplate->GetComponent<engine::ui::RectTransform>();
    auto* rect = marker->AddComponent<engine::ui::RectTransform>();
    if (shape) rect->sizeDelta = shape->sizeDelta;
    // With the default scale of 128, a hit 0.05 s early (-0.05) lands at x = -6.4 and one exactly
    // on time at 0.
    rect->anchoredPosition = {scale * offsetSeconds, 0};
    if (const auto* look = markerTemplate->GetComponent<engine::ui::Image>()) {
        auto* image = marker->AddComponent<engine::ui::Image>();
        image->sprite = look->sprite;
        image->type = look->type;
        image->color = look->color;
        image->raycastTarget = false;
    }
    markers_.push_back(marker);
}

void LatencySpreadDisplay::Clear() {
    for (engine::GameObject* marker : markers_) engine::Object::Destroy(marker);
    markers_.clear();
}

}  // namespace zanvel
