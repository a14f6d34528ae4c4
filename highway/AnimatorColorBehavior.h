#pragma once
// Tints a sprite from animated values: each colour channel is color times colorizeColor, lifted
// towards white by brightness; the alpha is color's. Applied every frame while ApplyColorization.
#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class AnimatorColorBehavior final : public engine::Component {
public:
    engine::Color color{1.0f};
    float brightness = 0;
    engine::Color colorizeColor{1.0f};
    bool ApplyColorization = false;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    // The colour the sprite gets.
    engine::Color Resolved() const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace zanvel
