#pragma once
// The root of a UI tree, drawn over the cameras' picture. Its units are those of a reference
// resolution (1920 x 1080), scaled to the target so that the whole reference fits ("expand"): the
// canvas is 1080 units high on wide screens and 1920 wide on tall ones.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ObjectRegistry.h"
#include "render/Sprite.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// Over the cameras' picture (screen space), or a rectangle in the world seen through worldCamera.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    using TraitClass = Canvas;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    Canvas() {
        JoinKind(Kind());
        AddTrait(ComponentTrait());
    }
    // The registry's list of active canvases, which the canvas pass walks.
    static ObjectRegistry::Kind Kind();

    glm::vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;  // higher draws on top
    // When set, the canvas lies inside this camera's viewport (a letterboxed camera keeps its UI in the
    // band); otherwise it covers the whole target.
    Camera* worldCamera = nullptr;
    // In world space the canvas is its RectTransform's rectangle (size, pivot) in its object's XY plane,
    // placed, turned and scaled by its Transform and drawn through worldCamera's projection into that
    // camera's viewport; whoever sizes it sets its scale factor.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    void SetScaleFactor(float value) { worldScaleFactor_ = value; }

    // The pixel rectangle of the target it is drawn in (from the bottom-left).
    Rect pixelRect(int targetWidth, int targetHeight) const;

    // Canvas units for the current target (the window, or a capture target while one is drawn).
    glm::vec2 size() const;
    // Target pixels per canvas unit.
    float scaleFactor() const;
    // Pixel (x from the left, y from the top, as the mouse reports it) to canvas units; in world space
    // where the ray through that pixel meets the canvas's plane.
    glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    // Canvas units (from its bottom-left corner) to the clip space of the view it is drawn in.
    glm::mat4 projectionMatrix() const;

    // The size of the target being drawn or hit-tested; set by the drawing pass.
    static void SetTargetSize(int width, int height);
    static glm::vec2 targetSize();

protected:
    // The pixel size the canvas is laid out for: the target being drawn, else its share of the window.
    glm::vec2 viewSize() const;
    void Awake() override;  // gives the object its RectTransform when it has none
    void OnEnable() override;

private:
    bool worldSpace() const { return renderMode == RenderMode::WorldSpace && worldCamera; }
    float worldScaleFactor_ = 1;
};

}  // namespace engine::ui
