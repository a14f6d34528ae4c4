/*
 * Works out the viewport from the screen size at start and on each update, and writes it to the
 * camera on the same object only when that size has changed.
 */
#include "menus/ResizeEE.h"

#include "engine/GameObject.h"
#include "render/Camera.h"
#include "render/Graphics.h"

namespace zanvel {

engine::Rect ResizeEE::LetterboxViewport(int width, int height) {
    if (width < 1 || height < 1) return {0, 0, 1, 1};
    // The screen's aspect relative to 16:9: 2560 x 1080 gives 1.333, so the band is 0.75 wide and
    // starts at 0.125.
    const float r = (static_cast<float>(width) / static_cast<float>(height)) / (16.0f / 9.0f);
    if (r < 1.0f) return {0, (1.0f - r) / 2.0f, 1, r};
    return {(1.0f - 1.0f / r) / 2.0f, 0, 1.0f / r, 1};
}

void ResizeEE::Apply() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    camera->clearOutsideViewport = true;
    const int width = engine::Graphics::screenWidth(), height = engine::Graphics::screenHeight();
    if (width == lastWidth_ && height == lastHeight_) return;
    lastWidth_ = width;
    lastHeight_ = height;
    camera->rect = LetterboxViewport(width, height);
}

}  // namespace zanvel
