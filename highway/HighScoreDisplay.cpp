/*
 * Runs a banner from one progress value, shown_, which Update moves towards 1 or 0 by frame time
 * and Apply turns into alpha and height. Show only activates the object and sets the direction;
 * Update does nothing while the object is inactive.
 */
#include "highway/HighScoreDisplay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/ProfileServices.h"
#include "highway/HudTuning.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

void HighScoreDisplay::Start() {
    if (practiceMode) {
        gameObject()->SetActive(false);
        return;
    }
    if (displayText) displayText->text = ProfileServices::Current().Translate("New Personal Best!");
    if (motion) restY_ = motion->anchoredPosition.y;
    if (objects) objects->SetActive(false);
}

void HighScoreDisplay::Show(bool backwards) {
    if (objects) objects->SetActive(true);
    backwards_ = backwards;
}

void HighScoreDisplay::Update() {
    if (!objects || !objects->activeSelf()) return;
    const float step = engine::Time::deltaTime() / HudTuning::bannerSeconds;
    // Progress continues from where it stands, so a Show in the other direction midway turns the
    // banner round without a jump.
    shown_ = std::clamp(shown_ + (backwards_ ? -step : step), 0.0f, 1.0f);
    Apply();
    if (backwards_ && shown_ <= 0.0f) objects->SetActive(false);
}

void HighScoreDisplay::Apply() {
    // Eased so that it settles softly into place.
    const float eased = 1.0f - (1.0f - shown_) * (1.0f - shown_);
    if (fade) fade->alpha = eased;
    // At shown_ 0.5 eased is 0.75, so a quarter of bannerSlide is left.
    if (motion) motion->anchoredPosition.y = restY_ + HudTuning::bannerSlide * (1.0f - eased);
}

}  // namespace zanvel
