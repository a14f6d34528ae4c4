#pragma once
// The star-power activation look of a highway: a flash and a glow played on the controller's
// colour behaviours when star power is deployed, in the palette's activation colours, and the
// dimmers and pulse sprites that the neck's lighting drives.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "highway/NoteColorPalette.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class AnimatorColorBehavior;

class StarPowerController final : public engine::Component, public INotePaletteHolder {
public:
    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override { palette = value; }
    // Plays the activation: the flash at once, the glow rising and decaying after it.
    void TriggerStarPower();

    std::vector<AnimatorColorBehavior*> flashBehaviors;
    std::vector<AnimatorColorBehavior*> glowBehaviors;
    engine::SpriteRenderer* glowRenderer = nullptr;
    std::vector<engine::SpriteRenderer*> dimRenderers;
    std::vector<engine::SpriteRenderer*> pulseRenderers;
    NoteColorPalette* palette = nullptr;

protected:
    void Start() override;

private:
    engine::Routine ActivationRoutine();
    engine::RoutineHandle activation_{};
};

}  // namespace zanvel
