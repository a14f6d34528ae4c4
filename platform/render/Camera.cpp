/*
 * Picks the main camera and maps world space to the pixels of a target. pixelRect cuts the
 * viewport to the target, aspect takes its shape, and projectionMatrix uses that shape after
 * worldToCameraMatrix; WorldToScreenPoint runs the whole chain for one point.
 */
#include "render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/Graphics.h"

namespace engine {

ObjectRegistry::Kind Camera::Kind() {
    static const ObjectRegistry::Kind kind = ObjectRegistry::RegisterKind();
    return kind;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Component* component : ObjectRegistry::Instance().ActiveOfKind(Kind())) {
        auto* camera = static_cast<Camera*>(component);
        if (camera == nullptr) continue;
        if (camera->gameObject()->tag() == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::OnEnable() { Graphics::Install(); }

Rect Camera::pixelRect(int targetWidth, int targetHeight) const {
    // A viewport reaching past the target is cut to it, and the camera frames what is left: a
    // split-screen column given as a full-width rectangle shifted sideways shows its whole view.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    // On a 1280 by 720 target, x = 0.5 with width 1 is cut to 0.5..1: 640 pixels wide from 640, an
    // aspect of 640 / 720.
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect(int targetWidth, int targetHeight) const {
    const Rect pixels = pixelRect(targetWidth, targetHeight);
    // A viewport without height gets 1 instead of a division by zero.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The scene's forward is +z; GL's eye space looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * transform()->worldToLocalMatrix();
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    if (orthographic) {
        // Size 5 at aspect 1.6 gives a half width of 8, a view of 16 by 10 units.
        const float halfWidth = orthographicSize * aspectRatio;
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int targetWidth, int targetHeight) const {
    const Rect pixels = pixelRect(targetWidth, targetHeight);
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix(aspect(targetWidth, targetHeight)) * eye;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // z is the distance along the camera's forward axis in world-space terms, not a depth-buffer
    // value: positive in front, negative behind.
    return {pixels.x + (ndc.x + 1) / 2 * pixels.width, pixels.y + (ndc.y + 1) / 2 * pixels.height, -eye.z};
}

}  // namespace engine
