#pragma once
// Lights a player's highway while star power is active: plays the deploy and release sounds and,
// with the `highway_sp` setting on, fires the star-power controller's activation and pulses its
// overlay sprites between two alphas until star power ends, then fades them out.
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "gameplay/SoundEffectId.h"

namespace zanvel {

class StarPowerController;

class SpNeckRenderer final : public engine::Component {
public:
    void OnStarPowerDeployed();
    void OnStarPowerReleased();
    bool IsLighting() const { return static_cast<bool>(lighting_); }

    StarPowerController* spController = nullptr;
    glm::vec2 alphaRange{0.35f, 1.0f};
    float pulseSpeed = 1.0f;
    bool starPowerActive = false;

protected:
    void Awake() override;

private:
    engine::Routine LightingRoutine();
    void SetPulseAlpha(float alpha);
    void PlayEffect(SoundEffectId effect) const;
    engine::RoutineHandle lighting_{};
};

}  // namespace zanvel
