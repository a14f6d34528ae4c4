#pragma once
// Turns a highway's fade limits into the fade values of its sprite renderers. TrackFadeMaterials
// fades the highway's own sprites (the surface, the rails: every renderer below its object that
// draws with one of the supported materials and is not tagged as a note-layer sprite);
// NoteFadeMaterial fades the sprites tagged "NoteLayerFadeable". The renderers are collected once,
// inactive ones included, at the first fade; the values go through each renderer's property
// block, so other values there are kept and no material is copied.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "highway/IFadeable.h"
#include "render/MaterialPropertyBlock.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class TrackFadeManager;

class TrackFadeMaterials : public engine::Component, public IFadeable {
public:
    static constexpr const char* NoteLayerTag = "NoteLayerFadeable";

    FadeLayer Layer() const override { return FadeLayer::Highway; }
    void ApplyFade(float near, float far, float fadeDistance, float closeFadeDistance) override;

    std::vector<engine::Material*> supportedMaterials;  // scene data

protected:
    void Awake() override;
    void OnDestroy() override;
    // Whether the renderer belongs to this component's set.
    virtual bool Selects(const engine::SpriteRenderer& renderer) const;

private:
    void Collect();
    void Apply();

    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
    TrackFadeManager* manager_ = nullptr;
    float near_ = 0, far_ = 0, fade_ = 0, close_ = 0;
    engine::MaterialPropertyBlock propertyBlock_;
};

class NoteFadeMaterial final : public TrackFadeMaterials {
public:
    FadeLayer Layer() const override { return FadeLayer::Notes; }

protected:
    bool Selects(const engine::SpriteRenderer& renderer) const override;
};

// Writes the four fade values (and the switch that turns the fade on) into a property block.
void WriteFadeValues(engine::MaterialPropertyBlock& block, float near, float far, float fadeDistance, float closeFadeDistance);

}  // namespace zanvel
