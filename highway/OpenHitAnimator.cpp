/*
 * Plays the open-note burst in fixed time steps. StartHit resets the clock and shows both sprites;
 * each Update passes the frame time to Advance, which grows and fades them, then hides them or,
 * for a sustain, starts another burst.
 */
#include "highway/OpenHitAnimator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void OpenHitAnimator::Awake() { TakeRenderers(); }

// Fills only empty renderer fields. StartHit calls it again, so transforms assigned after Awake
// still get theirs.
void OpenHitAnimator::TakeRenderers() {
    if (!flamesRenderer && flamesTransform) flamesRenderer = flamesTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!ovalRenderer && ovalTransform) ovalRenderer = ovalTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
}

void OpenHitAnimator::Update() { Advance(engine::Time::deltaTime()); }

// Leaves elapsed alone, so a repeated burst keeps the time left over from the last step.
void OpenHitAnimator::Burst() {
    step = 0;
    currentColor = starPowerLook && starPowerLook() ? starPowerColor : normalColor;
}

void OpenHitAnimator::StartHit(bool sustainedHit) {
    TakeRenderers();
    sustained = sustainedHit;
    elapsed = 0;
    Burst();
    if (flamesTransform) flamesTransform->SetLocalScale(defaultFlamesSize);
    if (ovalTransform) ovalTransform->SetLocalScale(defaultOvalSize);
    if (flamesRenderer) flamesRenderer->SetEnabled(true);
    if (ovalRenderer) ovalRenderer->SetEnabled(true);
}

void OpenHitAnimator::Hide() {
    if (flamesRenderer) flamesRenderer->SetEnabled(false);
    if (ovalRenderer) ovalRenderer->SetEnabled(false);
}

// The flames alone decide this; without a flames renderer, Advance does nothing.
bool OpenHitAnimator::IsShown() const { return flamesRenderer && flamesRenderer->enabled(); }

void OpenHitAnimator::Advance(float seconds) {
    if (!IsShown()) return;  // nothing to animate until the next hit
    elapsed += seconds;
    if (elapsed < StepSeconds) return;
    while (elapsed >= StepSeconds) {
        ++step;
        elapsed -= StepSeconds;
        // Never below clear, however many steps a long frame holds.
        currentColor.a = std::max(currentColor.a - AlphaPerStep, 0.0f);
    }
    // Step 3 gives 0.6 of the growth and step 5 all of it; the cap holds the end size from there
    // on.
    const float t = std::min(1.0f, static_cast<float>(step) * 0.2f);
    if (flamesTransform) flamesTransform->SetLocalScale(defaultFlamesSize + (endFlamesSize - defaultFlamesSize) * t);
    if (ovalTransform) ovalTransform->SetLocalScale(defaultOvalSize + (endOvalSize - defaultOvalSize) * t);
    if (flamesRenderer) flamesRenderer->color = currentColor;
    if (ovalRenderer) ovalRenderer->color = currentColor;
    // From alpha 1, six steps of 0.15 leave about 0.1, so hiding removes the last trace.
    if (step < StepsShown) return;
    if (!sustained) {
        Hide();
    } else {
        // The oval stays hidden until the next StartHit; the flames stay enabled, which keeps
        // IsShown true and the bursts repeating.
        if (ovalRenderer) ovalRenderer->SetEnabled(false);
        Burst();
    }
}

}  // namespace zanvel
