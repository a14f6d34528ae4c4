/*
 * Prepares the activation colours and animates the flash and glow. Start gives the behaviours and
 * sprites their palette colours at alpha 0. TriggerStarPower then runs a coroutine that writes
 * colour, alpha and brightness to the behaviours every frame until both curves have ended.
 */
#include "highway/StarPowerController.h"

#include <algorithm>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "highway/AnimatorColorBehavior.h"
#include "highway/HighwayTuning.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

namespace {
engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}
}  // namespace

void StarPowerController::Start() {
    // The palette is read only here, so it must be set before Start; a later SetPalette does not
    // recolour anything.
    if (!palette) return;
    for (AnimatorColorBehavior* flash : flashBehaviors) flash->colorizeColor = WithAlpha(palette->spActivationAnimationFlash, 0);
    for (AnimatorColorBehavior* glow : glowBehaviors) glow->colorizeColor = WithAlpha(palette->spActivationAnimation, 0);
    if (glowRenderer) glowRenderer->color = WithAlpha(palette->spActivationAnimation, 0);
    const engine::Color half{palette->spActivationAnimation.r * 0.5f, palette->spActivationAnimation.g * 0.5f,
                             palette->spActivationAnimation.b * 0.5f, 0};
    for (engine::SpriteRenderer* dim : dimRenderers) dim->color = half;
}

void StarPowerController::TriggerStarPower() {
    // A new trigger restarts the activation, so two coroutines never write to the same behaviours.
    StopRoutine(activation_);
    activation_ = StartRoutine(ActivationRoutine());
}

// The activation as a coded tween: the flash starts bright and white and fades out; the glow
// rises, then decays.
engine::Routine StarPowerController::ActivationRoutine() {
    using namespace HighwayTuning;
    // The longer of the two curves sets the length, so neither is cut off.
    const float total = std::max(spFlashSeconds, spGlowRiseSeconds + spGlowDecaySeconds);
    // The time is added after the wait, so the first pass draws elapsed 0: flash 1, glow 0.
    for (float elapsed = 0;; elapsed += engine::Time::deltaTime()) {
        const float flash = 1.0f - std::clamp(elapsed / spFlashSeconds, 0.0f, 1.0f);
        // Halfway through the rise the glow is 0.5, which gives a brightness of 0.15 below. A rise
        // time of 0 goes straight to the decay and is never a divisor.
        const float glow = elapsed < spGlowRiseSeconds ? elapsed / spGlowRiseSeconds
                                                       : 1.0f - std::clamp((elapsed - spGlowRiseSeconds) / spGlowDecaySeconds, 0.0f, 1.0f);
        for (AnimatorColorBehavior* behavior : flashBehaviors) {
            behavior->ApplyColorization = true;
            behavior->color = {1, 1, 1, flash};
            behavior->brightness = flash;
        }
        for (AnimatorColorBehavior* behavior : glowBehaviors) {
            behavior->ApplyColorization = true;
            behavior->color = {1, 1, 1, glow};
            behavior->brightness = 0.3f * glow;
        }
        // Tested after the writes, so the last pass leaves flash and glow at exactly 0.
        if (elapsed >= total) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace zanvel
