/*
 * Recomputes a tint from the public fields and, while colorization is on, overwrites the sprite's
 * colour with it every update.
 */
#include "highway/AnimatorColorBehavior.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void AnimatorColorBehavior::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

engine::Color AnimatorColorBehavior::Resolved() const {
    engine::Color result;
    for (int c = 0; c < 3; ++c) {
        const float v = color[c] * colorizeColor[c];
        // With color 0.5, colorizeColor 0.8 and brightness 0.5, v is 0.4 and the channel becomes
        // 0.4 + 0.6 * 0.5 = 0.7.
        result[c] = std::clamp(v + (1.0f - v) * brightness, 0.0f, 1.0f);
    }
    result.a = color.a;
    return result;
}

void AnimatorColorBehavior::Update() {
    if (ApplyColorization && spriteRenderer) spriteRenderer->color = Resolved();
}

}  // namespace zanvel
