#include "ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "ui/CanvasRenderer.h"
#include "ui/RectTransform.h"

namespace engine::ui {
namespace {
glm::vec2& currentTarget() {
    static glm::vec2 size{0, 0};
    return size;
}
}  // namespace

ObjectRegistry::Kind Canvas::Kind() {
    static const ObjectRegistry::Kind kind = ObjectRegistry::RegisterKind();
    return kind;
}

void Canvas::SetTargetSize(int width, int height) { currentTarget() = {width, height}; }

glm::vec2 Canvas::targetSize() {
    const glm::vec2 size = currentTarget();
    if (size.x > 0 && size.y > 0) return size;
    return {Graphics::screenWidth(), Graphics::screenHeight()};
}

glm::vec2 Canvas::viewSize() const {
    if (currentTarget().x > 0 && currentTarget().y > 0) return currentTarget();
    const Rect view = pixelRect(Graphics::screenWidth(), Graphics::screenHeight());
    return {view.width, view.height};
}

float Canvas::scaleFactor() const {
    const glm::vec2 target = viewSize();
    return std::min(target.x / referenceResolution.x, target.y / referenceResolution.y);
}

glm::vec2 Canvas::size() const { return viewSize() / scaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const {
    const glm::vec2 target = viewSize();
    return glm::vec2(pixel.x, target.y - pixel.y) / scaleFactor();
}

Rect Canvas::pixelRect(int targetWidth, int targetHeight) const {
    if (worldCamera) return worldCamera->pixelRect(targetWidth, targetHeight);
    return {0, 0, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { CanvasRenderer::Install(); }

}  // namespace engine::ui
