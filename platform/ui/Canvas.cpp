/*
 * Maps between target pixels, canvas units and clip space. The pixel size comes from one target
 * size shared by all canvases, which the drawing and hit-testing passes set for a canvas and put
 * back to 0; at 0 the window is measured instead. Scale, size, projection and hit points all
 * derive from it, so they agree only while it stays unchanged.
 */
#include "ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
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
    // A set target is already the canvas's own viewport, so the camera's rectangle must not be
    // applied again.
    if (currentTarget().x > 0 && currentTarget().y > 0) return currentTarget();
    const Rect view = pixelRect(Graphics::screenWidth(), Graphics::screenHeight());
    return {view.width, view.height};
}

float Canvas::scaleFactor() const {
    if (worldSpace()) return worldScaleFactor_;
    const glm::vec2 target = viewSize();
    // The smaller ratio keeps the whole reference visible: 2560 x 1080 over 1920 x 1080 gives
    // min(1.33, 1) = 1, hence a canvas of 2560 x 1080 units.
    return std::min(target.x / referenceResolution.x, target.y / referenceResolution.y);
}

glm::vec2 Canvas::size() const {
    if (worldSpace()) return gameObject()->GetComponent<RectTransform>()->sizeDelta;
    return viewSize() / scaleFactor();
}

glm::mat4 Canvas::projectionMatrix() const {
    const glm::vec2 units = size();
    if (!worldSpace()) return glm::ortho(0.0f, units.x, 0.0f, units.y, -1000.0f, 1000.0f);
    const glm::vec2 view = viewSize();
    const glm::vec2 pivot = gameObject()->GetComponent<RectTransform>()->pivot;
    // The shift puts the canvas's bottom-left at the origin: with pivot 0.5 and size 200 x 100,
    // point (0, 0) lies at (-100, -50) from the object.
    return worldCamera->projectionMatrix(view.x / view.y) * worldCamera->worldToCameraMatrix() *
           transform()->localToWorldMatrix() * glm::translate(glm::mat4(1.0f), glm::vec3(-pivot * units, 0));
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const {
    const glm::vec2 target = viewSize();
    if (!worldSpace()) return glm::vec2(pixel.x, target.y - pixel.y) / scaleFactor();
    // The ray from the near to the far plane through the pixel, in canvas units, meets z = 0.
    const glm::vec2 ndc(pixel.x / target.x * 2 - 1, 1 - pixel.y / target.y * 2);
    const glm::mat4 toCanvas = glm::inverse(projectionMatrix());
    const glm::vec4 nearPoint = toCanvas * glm::vec4(ndc, -1, 1), farPoint = toCanvas * glm::vec4(ndc, 1, 1);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    // A ray parallel to the plane would divide by zero below.
    if (a.z == b.z) return glm::vec2(a);
    // With a.z = 4 and b.z = -12, t is 4 / 16 = 0.25.
    const float t = a.z / (a.z - b.z);
    return glm::vec2(a + (b - a) * t);
}

Rect Canvas::pixelRect(int targetWidth, int targetHeight) const {
    if (worldCamera) return worldCamera->pixelRect(targetWidth, targetHeight);
    return {0, 0, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
}

void Canvas::Awake() {
    // size() and projectionMatrix() use the RectTransform without a null check in world space.
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { CanvasRenderer::Install(); }

}  // namespace engine::ui
