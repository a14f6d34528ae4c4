#pragma once
// The star-power meter beside a highway: a tube that fills from the bottom with sparks running
// through it once half full (star power can be deployed) or while star power is on, and two
// arrows: the bottom one while anything is in it, the top one climbing with the fill.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "highway/NoteColorPalette.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class SPBar final : public engine::Component, public INotePaletteHolder {
public:
    SPBar();
    ~SPBar() override;
    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override { palette = value; }
    void SetFill(float fill, bool active);

    // The material the bar draws with: its own copy of the meter material, made at start.
    engine::Material* BarMaterial() const;

    engine::SpriteRenderer* barRenderer = nullptr;
    glm::vec3 arrowFullPosition{0.0f}, arrowHalfPosition{0.0f}, arrowEmptyPosition{0.0f};
    engine::GameObject* topArrow = nullptr;
    engine::GameObject* bottomArrow = nullptr;
    float lastFill = -1;
    bool lastActive = false;
    NoteColorPalette* palette = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<engine::Material> material_;
    float sparkTime_ = 0;
};

// The shared meter material that each bar copies: the sprite clipped above "_uFillHeight" (0 to
// 1 of the sprite's height, "_uUVProperties" its texture rectangle), in "_uBarColor", with
// sparks of "_uElectricityColor" while "_uElectricityEffect" is 1, moving with "_uTime".
engine::Material* StarPowerMeterMaterial();

}  // namespace zanvel
