/*
 * Turns the start and end of star power into sound and light. Deployment sets starPowerActive and
 * starts a coroutine that pulses the controller's sprites while the flag stays set. Release clears
 * the flag and plays its sound; the coroutine sees the change on its next pass, then fades out and
 * switches the controller's object off itself.
 */
#include "highway/SpNeckRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "highway/HighwayTuning.h"
#include "highway/StarPowerController.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"

namespace zanvel {

void SpNeckRenderer::Awake() {
    if (!spController) spController = gameObject()->GetComponentInChildren<StarPowerController>(true);
    // Replaces whatever both fields held before Awake.
    alphaRange = {HighwayTuning::spAlphaMin, HighwayTuning::spAlphaMax};
    pulseSpeed = HighwayTuning::spPulseSpeed;
}

void SpNeckRenderer::PlayEffect(SoundEffectId effect) const {
    if (auto* audio = BassAudioManager::Instance()) audio->PlaySoundEffect(effect);
    if (GameManager* manager = GameManager::Find()) manager->effectPlayed(effect);
}

void SpNeckRenderer::OnStarPowerDeployed() {
    starPowerActive = true;
    PlayEffect(SoundEffectId::StarPowerDeployed);
    // A missing setting counts as on. With it off, the flag and the sound above still take effect.
    if (GameSettings::highwaySp && !GameSettings::highwaySp->GetBoolValue()) return;
    // One lighting at a time: a deployment during the last one's fade-out takes it over, so the
    // old one cannot switch the lights off while star power is on again.
    StopRoutine(lighting_);
    lighting_ = StartRoutine(LightingRoutine());
}

void SpNeckRenderer::OnStarPowerReleased() {
    starPowerActive = false;
    PlayEffect(SoundEffectId::StarPowerRelease);
}

void SpNeckRenderer::SetPulseAlpha(float alpha) {
    if (!spController) return;
    for (engine::SpriteRenderer* pulse : spController->pulseRenderers) pulse->color.a = alpha;
}

engine::Routine SpNeckRenderer::LightingRoutine() {
    float alpha = 1;
    float time = 0;
    if (spController) {
        spController->gameObject()->SetActive(true);
        spController->TriggerStarPower();
    }
    while (starPowerActive) {
        // time grows by 2 pi a second, so pulseSpeed is in pulses per second. The cosine is 1 at
        // time 0, so a pulse starts at alphaRange.y and reaches alphaRange.x half a pulse later.
        const float a = std::clamp(std::cos(time * pulseSpeed) * 0.5f + 0.5f, 0.0f, 1.0f);
        alpha = alphaRange.x + (alphaRange.y - alphaRange.x) * a;
        SetPulseAlpha(alpha);
        time += 2 * std::numbers::pi_v<float> * engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    // Starts from the alpha the pulse had reached, so the brightness does not jump.
    while (alpha > 0) {
        alpha = std::max(0.0f, alpha - HighwayTuning::spFadeOutRate * engine::Time::deltaTime());
        SetPulseAlpha(alpha);
        if (alpha > 0) co_await engine::WaitForEndOfFrame{};
    }
    if (spController) spController->gameObject()->SetActive(false);
    // Empties the handle so that IsLighting turns false.
    lighting_ = {};
}

}  // namespace zanvel
