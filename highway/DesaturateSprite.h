#pragma once
// Greys out the sprite on its object, or gives it its colours back, through the renderer's own
// "_OutputSaturation" (1 its own colours, 0 grey) and without touching its material.
#include "engine/Component.h"
#include "render/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class DesaturateSprite final : public engine::Component {
public:
    void SetSaturation(float saturation);

protected:
    void Awake() override;

private:
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    engine::MaterialPropertyBlock propertyBlock_;
};

}  // namespace zanvel
