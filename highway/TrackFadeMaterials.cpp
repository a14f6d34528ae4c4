/*
 * Receives fade limits from the TrackFadeManager on the same object and writes them into the
 * property blocks of the selected child renderers. Registration in Awake may call ApplyFade at
 * once if the manager has already started. Selects decides which renderers belong, and the
 * subclass replaces just that step.
 */
#include "highway/TrackFadeMaterials.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "highway/TrackFadeManager.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void WriteFadeValues(engine::MaterialPropertyBlock& block, float near, float far, float fadeDistance, float closeFadeDistance) {
    block.SetFloat("_FadeEnabled", 1);
    block.SetFloat("_CloseLimit", near);
    block.SetFloat("_FarLimit", far);
    block.SetFloat("_FadeDistance", fadeDistance);
    block.SetFloat("_FadeDistanceClose", closeFadeDistance);
}

void TrackFadeMaterials::Awake() {
    manager_ = gameObject()->GetComponent<TrackFadeManager>();
    if (manager_) manager_->Register(this);
}

void TrackFadeMaterials::OnDestroy() {
    if (manager_) manager_->Unregister(this);
}

void TrackFadeMaterials::ApplyFade(float near, float far, float fadeDistance, float closeFadeDistance) {
    near_ = near;
    far_ = far;
    fade_ = fadeDistance;
    close_ = closeFadeDistance;
    Apply();
}

bool TrackFadeMaterials::Selects(const engine::SpriteRenderer& renderer) const {
    // The tag wins over the material, so a note sprite drawn with a supported material is left to
    // NoteFadeMaterial.
    if (renderer.gameObject()->tag() == NoteLayerTag) return false;
    return std::find(supportedMaterials.begin(), supportedMaterials.end(), renderer.sharedMaterial) != supportedMaterials.end();
}

bool NoteFadeMaterial::Selects(const engine::SpriteRenderer& renderer) const {
    return renderer.gameObject()->tag() == NoteLayerTag;
}

void TrackFadeMaterials::Collect() {
    renderers_.clear();
    for (engine::SpriteRenderer* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (Selects(*renderer)) renderers_.emplace_back(renderer);
    }
}

void TrackFadeMaterials::Apply() {
    // A search that found nothing is repeated at the next fade; once something is found, renderers
    // added later are not picked up.
    if (renderers_.empty()) Collect();
    for (const auto& ref : renderers_) {
        engine::SpriteRenderer* renderer = ref.get();
        // A collected renderer may have been destroyed since.
        if (renderer == nullptr) continue;
        renderer->GetPropertyBlock(propertyBlock_);
        WriteFadeValues(propertyBlock_, near_, far_, fade_, close_);
        renderer->SetPropertyBlock(propertyBlock_);
    }
}

}  // namespace zanvel
