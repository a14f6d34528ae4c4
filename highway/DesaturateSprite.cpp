/*
 * Writes one saturation value into the sprite renderer's property block, looking the renderer up
 * on demand if Awake has not found it yet.
 */
#include "highway/DesaturateSprite.h"

#include "engine/GameObject.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void DesaturateSprite::Awake() { spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>(); }

void DesaturateSprite::SetSaturation(float saturation) {
    if (!spriteRenderer_) Awake();
    if (!spriteRenderer_) return;
    // Reading the block first keeps the other properties set on it.
    spriteRenderer_->GetPropertyBlock(propertyBlock_);
    propertyBlock_.SetFloat("_OutputSaturation", saturation);
    spriteRenderer_->SetPropertyBlock(propertyBlock_);
}

}  // namespace zanvel
