#pragma once
// Fades a lyric line's background panel between two alphas of its base colour over a duration.
#include "engine/Component.h"
#include "render/Image.h"

namespace engine::ui {
class Image;
}

namespace zanvel {

class ImageFader final : public engine::Component {
public:
    engine::ui::Image* image = nullptr;
    engine::Color baseColor{1.0f};  // its alpha is the panel's full alpha
    bool active = false;
    float alphaFrom = 0.0f, alphaTo = 1.0f;
    float duration = 1.0f;
    float elapsed = 0.0f;

    // Alphas are shares of the base colour's alpha: 1 is the full panel.
    void StartFade(float from, float to, float seconds);
    // From wherever the panel stands now.
    void FadeTo(float to, float seconds) { StartFade(shownAlpha(), to, seconds); }
    void Tick(float deltaTime);
    void SetAlpha(float share);
    void ResetHidden();
    float shownAlpha() const { return shown_; }

private:
    float shown_ = 0.0f;
};

}  // namespace zanvel
