/*
 * Tints a rail by changing one colour in its renderer's property block, keeping the block's other
 * values.
 */
#include "highway/TrackSidebarColoring.h"

#include "engine/GameObject.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void TrackSidebarColoring::Awake() { spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>(); }

void TrackSidebarColoring::SetMode(SidebarColorMode mode) {
    // SetMode may be called before Awake has run, so the renderer is looked up on demand.
    if (!spriteRenderer_) Awake();
    if (!spriteRenderer_) return;
    spriteRenderer_->GetPropertyBlock(propertyBlock_);
    propertyBlock_.SetColor("_BlendColor", mode == SidebarColorMode::PrecisionMode ? precisionModeColor : drunkModeColor);
    spriteRenderer_->SetPropertyBlock(propertyBlock_);
}

}  // namespace zanvel
