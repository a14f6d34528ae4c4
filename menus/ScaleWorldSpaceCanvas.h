#pragma once
// Fits a world-space canvas to the camera it hangs in front of: after each frame's updates (and at
// once on Refresh) the canvas is laid out as a 1920 x 1080 reference that fits the main camera's
// target, or the screen, and is scaled to fill that camera's view at `distance`, so it shows as a
// screen-space canvas would while the camera draws it.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace zanvel {

class ScaleWorldSpaceCanvas : public engine::Component {
public:
    engine::Camera* fieldOfViewCamera = nullptr;  // the camera whose field of view is filled
    float distance = 100;
    glm::vec2 referenceResolution{1920, 1080};

    // A world-space canvas fitted in front of `camera`, which draws it.
    static engine::ui::Canvas* CreateFittedCanvas(const char* name, engine::Camera* camera);

    void Refresh();
    // Every sizer of the scene fitted again at once (after the main camera's target changed).
    static void RefreshAll();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetScaleFactor(float value);

    engine::ui::Canvas* canvas_ = nullptr;
    engine::ui::RectTransform* rect_ = nullptr;
    float scaleFactor_ = 1;
};

}  // namespace zanvel
