#pragma once
// Fades a UI group in and out with critically damped smoothing in real time, after an optional delay,
// and can hide it for a moment (0.3 s after the last request) without deactivating it.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class CanvasGroup;
}

namespace zanvel {

// Critically damped smoothing towards a target (the usual "smooth damp" step, no speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

class CanvasFader : public engine::Component {
public:
    bool startHidden = false;
    float fadeTime = 0.1f;
    bool deactivateWhenHidden = true;

    void FadeIn(float delay);
    void FadeOut(float delay);
    void SetVisibleImmediate(bool visible);
    // Hidden now, shown again 0.3 s of real time after the last call.
    void HideTemporarily();
    void RestartHideTimer() { hideWaitLeft_ = kHideTime; }
    bool IsFadingOut() const { return targetAlpha_ == 0.0f && fading_; }
    bool IsFadingIn() const { return targetAlpha_ == 1.0f && fading_; }

    float alpha() const;
    bool visible() const { return visible_; }
    bool fading() const { return fading_; }

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr float kHideTime = 0.3f;
    void StartFade(float delay, float target);
    engine::ui::CanvasGroup* Group();
    engine::Routine HideRoutine();

    engine::ui::CanvasGroup* group_ = nullptr;
    float targetAlpha_ = 1.0f;
    bool fading_ = false;
    float delay_ = 0.0f;
    float velocity_ = 0.0f;
    bool visible_ = true;
    bool hideRoutineRunning_ = false;
    float hideWaitLeft_ = 0.0f;
};

}  // namespace zanvel
