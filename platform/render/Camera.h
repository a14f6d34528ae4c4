#pragma once
// A view of the world: it looks along its object's local +z with +y up (x right), through a
// perspective or orthographic projection, into a viewport rectangle of the window or of its target.
#include <glm/mat4x4.hpp>

#include "engine/Component.h"
#include "engine/ObjectRegistry.h"
#include "render/Image.h"
#include "render/Sprite.h"

namespace engine {

class RenderTarget;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera() { JoinKind(Kind()); }
    // The registry's list of active cameras.
    static ObjectRegistry::Kind Kind();

    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};       // viewport as fractions of the target, from the bottom-left (cut to it)
    float depth = 0;             // cameras draw in ascending depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0, 0, 0, 1};
    unsigned cullingMask = ~0u;  // bit per object layer
    RenderTarget* targetTexture = nullptr;  // null: the window (not owned)
    // The whole target is cleared to opaque black before the camera draws, so that what lies outside
    // a viewport smaller than the target shows as black bars.
    bool clearOutsideViewport = false;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    // The viewport in pixels of a target of the given size.
    Rect pixelRect(int targetWidth, int targetHeight) const;
    float aspect(int targetWidth, int targetHeight) const;
    glm::mat4 worldToCameraMatrix() const;  // to GL's eye space (looking down -z)
    glm::mat4 projectionMatrix(float aspect) const;
    // World point to viewport pixels (x from the left, y from the bottom) of a target size.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int targetWidth, int targetHeight) const;

protected:
    void OnEnable() override;
};

}  // namespace engine
