/*
 * Derives three things from the size of the picture: the canvas's scale factor, its size in
 * reference units, and the transform that makes it fill the camera's view. Refresh does all of
 * this; enabling runs it once, LateUpdate repeats it, and RefreshAll runs it for every sizer
 * found. CreateFittedCanvas hangs the canvas under its camera, so a local offset along z is enough
 * to keep it in front.
 */
#include "menus/ScaleWorldSpaceCanvas.h"

#include <cmath>
#include <limits>

#include <glm/trigonometric.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/RenderTarget.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace zanvel {

engine::ui::Canvas* ScaleWorldSpaceCanvas::CreateFittedCanvas(const char* name, engine::Camera* camera) {
    engine::GameObject* object = engine::GameObject::Create(name, camera->transform());
    object->SetActive(false);  // fitted once its links are set
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    object->AddComponent<ScaleWorldSpaceCanvas>()->fieldOfViewCamera = camera;
    object->SetActive(true);
    return canvas;
}

void ScaleWorldSpaceCanvas::OnEnable() {
    rect_ = gameObject()->GetComponent<engine::ui::RectTransform>();
    canvas_ = gameObject()->GetComponent<engine::ui::Canvas>();
    // Laid out from the first frame on, so what the scene builds inside it reads its real size.
    Refresh();
}

void ScaleWorldSpaceCanvas::LateUpdate() { Refresh(); }

void ScaleWorldSpaceCanvas::Refresh() {
    if (!canvas_ || !rect_) return;
    engine::Transform* parent = transform()->parent();
    // A canvas nested in another is left alone, since the outer one already sets its size and
    // place.
    if (parent && parent->gameObject()->GetComponentInParent<engine::ui::Canvas>()) return;  // not a root canvas
    if (canvas_->renderMode != engine::ui::RenderMode::WorldSpace) return;
    float width = static_cast<float>(engine::Graphics::screenWidth()), height = static_cast<float>(engine::Graphics::screenHeight());
    if (const engine::Camera* main = engine::Camera::main(); main && main->targetTexture) {
        width = static_cast<float>(main->targetTexture->width());
        height = static_cast<float>(main->targetTexture->height());
    }
    // The smaller ratio keeps the whole reference visible, and the size below grows along the
    // other axis. A 1280 x 1024 target gives scale 0.667 and a canvas of 1920 x 1536, while 2560 x
    // 1080 gives scale 1 and 2560 x 1080.
    float scale = std::min(width / referenceResolution.x, height / referenceResolution.y);
    if (scale < std::numeric_limits<float>::min()) scale = 1;
    SetScaleFactor(scale);
    const float aspect = width / height;
    rect_->sizeDelta = aspect > referenceResolution.x / referenceResolution.y
                           ? glm::vec2(aspect * referenceResolution.y, referenceResolution.y)
                           : glm::vec2(referenceResolution.x, referenceResolution.x / aspect);
    rect_->pivot = {0.5f, 0.5f};
    const float fieldOfView = fieldOfViewCamera ? fieldOfViewCamera->fieldOfView : 60.0f;
    // World units per canvas unit: the view's height at that distance over the canvas's height.
    // With 60 degrees, distance 100 and height 1080 this is 115.47 / 1080, about 0.107.
    const float unit = distance * 2 * std::tan(glm::radians(fieldOfView) / 2) / rect_->sizeDelta.y;
    // Moving the transform makes every matrix below it again: only a change moves it.
    if (transform()->localScale() != glm::vec3(unit)) transform()->SetLocalScale(glm::vec3(unit));
    if (transform()->localPosition() != glm::vec3(0, 0, distance)) transform()->SetLocalPosition({0, 0, distance});
}

void ScaleWorldSpaceCanvas::RefreshAll() {
    for (ScaleWorldSpaceCanvas* sizer : engine::Object::FindObjectsOfType<ScaleWorldSpaceCanvas>()) sizer->Refresh();
}

void ScaleWorldSpaceCanvas::SetScaleFactor(float value) {
    if (value == scaleFactor_) return;
    scaleFactor_ = value;
    canvas_->SetScaleFactor(value);
}

void ScaleWorldSpaceCanvas::OnDisable() {
    if (canvas_) canvas_->SetScaleFactor(1);
    // Reset along with the canvas: if the old factor were kept, the next enabling would see no
    // change and leave the canvas at 1.
    scaleFactor_ = 1;
}

}  // namespace zanvel
