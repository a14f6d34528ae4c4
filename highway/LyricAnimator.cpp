/*
 * Runs a line's move, scale and fade on one shared clock, writing the results straight to its text
 * and transform. StartFade clears everything under way, so a move or scale that goes with a fade
 * must be set after it; Tick then applies whichever flags are on and clears them at the end.
 */
#include "highway/LyricAnimator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

void LyricAnimator::TakeRest() {
    restScale = scale();
    restPosition = position();
    restAlpha = alpha();
}

void LyricAnimator::ResetToRest() {
    StopAll();
    SetScale(restScale);
    SetPosition(restPosition);
    SetAlpha(restAlpha);
}

void LyricAnimator::StopAll() {
    // The scale values keep their last setting; without the scaling flag Tick does not read them.
    elapsed = duration = alphaFrom = alphaTo = 0.0f;
    moveFrom = moveTo = glm::vec2(0.0f);
    moving = fading = scaling = false;
}

void LyricAnimator::StartFade(float from, float to, float seconds) {
    StopAll();
    alphaFrom = from;
    alphaTo = to;
    duration = seconds;
    fading = true;
}

void LyricAnimator::Tick(float deltaTime) {
    if (!moving && !fading && !scaling) return;
    // A zero duration (a transition with no time left) lands on the targets at once.
    if (duration > 0.0f) elapsed += deltaTime;
    const float p = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // Finishing writes the exact targets before StopAll zeroes them.
    if (p >= 1.0f) {
        if (moving) SetPosition(moveTo);
        if (scaling) SetScale(scaleTo);
        if (fading) SetAlpha(alphaTo);
        StopAll();
        return;
    }
    if (moving) SetPosition(moveFrom + (moveTo - moveFrom) * p);
    if (scaling) {
        // With a duration of 0.7 and a delay of 0.5 the scale holds until 0.35; at 0.525 grow is
        // 0.5, halfway between the two scales. Up to start the division is skipped, so a delay of
        // 1 cannot divide by zero.
        const float start = duration * scaleDelay;
        const float grow = elapsed <= start ? 0.0f : (elapsed - start) / (duration - start);
        SetScale(scaleFrom + std::clamp(grow, 0.0f, 1.0f) * (scaleTo - scaleFrom));
    }
    if (fading) SetAlpha(alphaFrom + (alphaTo - alphaFrom) * p);
}

float LyricAnimator::alpha() const { return textElement ? textElement->color.a : 0.0f; }

void LyricAnimator::SetAlpha(float value) {
    if (textElement) textElement->color.a = value;
}

glm::vec2 LyricAnimator::position() const {
    const auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
    return rect ? rect->anchoredPosition : glm::vec2(0.0f);
}

void LyricAnimator::SetPosition(glm::vec2 value) {
    if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = value;
}

float LyricAnimator::scale() const { return transform()->localScale().x; }

void LyricAnimator::SetScale(float value) { transform()->SetLocalScale(glm::vec3(value)); }

}  // namespace zanvel
