/*
 * Moves the alpha of a CanvasGroup towards 0 or 1 in unscaled time. FadeIn and FadeOut only record
 * a target and a delay; Update does the work frame by frame and ends the fade. HideTemporarily
 * runs a routine that fades out, waits for a timer that further calls restart, and fades in again.
 * SetVisibleImmediate overrides all of this at once.
 */
#include "menus/CanvasFader.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/CanvasGroup.h"

namespace zanvel {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp. From 0 to 1 at rest, with smoothTime 0.1 and a step
    // of 0.02, x is 0.4, this factor about 0.67 and the output about 0.06.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

engine::ui::CanvasGroup* CanvasFader::Group() {
    if (!group_) group_ = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    return group_;
}

// Answers without creating the group: before there is one, it gives the alpha that Awake will set.
float CanvasFader::alpha() const { return group_ ? group_->alpha : (startHidden ? 0.0f : 1.0f); }

void CanvasFader::Awake() { Group()->alpha = startHidden ? 0.0f : 1.0f; }

void CanvasFader::StartFade(float delay, float target) {
    if (deactivateWhenHidden) {
        // Re-activating restarts a component that was switched off by an earlier fade out.
        gameObject()->SetActive(false);
        gameObject()->SetActive(true);
    }
    delay_ = delay;
    targetAlpha_ = target;
    fading_ = true;
    // Follows the target, not the alpha, so visible() turns false as soon as a fade out is
    // requested, even during its delay.
    visible_ = target > 0.0f;
}

void CanvasFader::FadeIn(float delay) { StartFade(delay, 1.0f); }
void CanvasFader::FadeOut(float delay) { StartFade(delay, 0.0f); }

void CanvasFader::SetVisibleImmediate(bool visible) {
    Group();
    // Tells a waiting HideRoutine to stop when it next resumes; otherwise it would still fade the
    // group in.
    hideRoutineRunning_ = false;
    fading_ = false;
    delay_ = 0.0f;
    if (visible) {
        if (deactivateWhenHidden) gameObject()->SetActive(true);
        group_->alpha = 1.0f;
    } else {
        group_->alpha = 0.0f;
        if (deactivateWhenHidden) gameObject()->SetActive(false);
    }
    visible_ = visible;
}

void CanvasFader::HideTemporarily() {
    if (hideRoutineRunning_) {
        RestartHideTimer();
        return;
    }
    StartRoutine(HideRoutine());
}

engine::Routine CanvasFader::HideRoutine() {
    // The fade out must leave the object active, since Update and this routine still have work to
    // do.
    deactivateWhenHidden = false;
    hideRoutineRunning_ = true;
    FadeOut(0.0f);
    RestartHideTimer();
    while (hideWaitLeft_ > 0.0f) {
        co_await engine::NextFrame{};
        if (!hideRoutineRunning_) co_return;  // made visible at once meanwhile
        hideWaitLeft_ -= engine::Time::unscaledDeltaTime();
    }
    // Comes before the flag is set again, because StartFade would otherwise switch the object off
    // and on.
    FadeIn(0.0f);
    hideRoutineRunning_ = false;
    deactivateWhenHidden = true;
}

void CanvasFader::Update() {
    if (!fading_) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (delay_ > 0.0f) {
        delay_ -= dt;
        return;
    }
    engine::ui::CanvasGroup* group = Group();
    if (std::fabs(group->alpha - targetAlpha_) > 1.0f / 256.0f) {
        group->alpha = SmoothDamp(group->alpha, targetAlpha_, velocity_, fadeTime, dt);
    } else if (group->alpha > targetAlpha_) {
        // The last step to zero shrinks geometrically until the float reaches it.
        group->alpha *= 0.05f;
    } else {
        // Sets the exact target, so a fade in at 0.997 ends at 1, and a faded out object is
        // deactivated only at alpha 0.
        group->alpha = targetAlpha_;
        fading_ = false;
        velocity_ = 0.0f;
        if (deactivateWhenHidden && targetAlpha_ <= 0.0f) gameObject()->SetActive(false);
    }
}

}  // namespace zanvel
