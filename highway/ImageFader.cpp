/*
 * Steps a panel's opacity linearly between two shares of its base alpha; StartFade only sets the
 * course, and Tick applies it until the duration is used up.
 */
#include "highway/ImageFader.h"

#include <algorithm>

#include "ui/Image.h"

namespace zanvel {

void ImageFader::StartFade(float from, float to, float seconds) {
    alphaFrom = from;
    alphaTo = to;
    duration = seconds;
    elapsed = 0.0f;
    active = true;
}

void ImageFader::Tick(float deltaTime) {
    if (!active) return;
    elapsed += deltaTime;
    if (elapsed >= duration) {
        elapsed = duration;
        active = false;
    }
    const float p = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    SetAlpha(alphaFrom + p * (alphaTo - alphaFrom));
}

void ImageFader::SetAlpha(float share) {
    // Kept even without an image, since FadeTo starts the next fade from it.
    shown_ = share;
    if (!image) return;
    image->color = baseColor;
    // A share of 0.5 on a base alpha of 0.72 gives 0.36.
    image->color.a = baseColor.a * share;
    // A hidden panel is not drawn at all.
    image->SetEnabled(share > 0.0f);
}

void ImageFader::ResetHidden() {
    active = false;
    alphaFrom = 0.0f;
    alphaTo = 1.0f;
    duration = 1.0f;
    elapsed = 0.0f;
    SetAlpha(0.0f);
}

}  // namespace zanvel
