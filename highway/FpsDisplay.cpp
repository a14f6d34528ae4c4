/*
 * Builds a right-aligned label and rewrites it about twice a second with the average frame rate
 * since the last rewrite. Build only makes the objects; Start switches the whole display off
 * unless the setting is on.
 */
#include "highway/FpsDisplay.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "highway/HudTuning.h"
#include "menus/MenuSkin.h"
#include "shell/GameSettings.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

FpsDisplay* FpsDisplay::Build(engine::Transform* canvas) {
    namespace hud = HudTuning;
    engine::GameObject* root = engine::GameObject::Create("FPS", canvas);
    AddRect(root, {0, 0}, {0, 0})->StretchToParent();
    auto* display = root->AddComponent<FpsDisplay>();
    display->label = AddLabel(root->transform(), "FPS Text", {-hud::fpsMargin.x, -hud::fpsMargin.y}, hud::fpsSize, hud::fpsFontSize,
                              {1, 1, 1, 1});
    engine::ui::RectTransform* rect = display->label->rectTransform();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
    display->label->alignment = engine::TextAlignment::Right;
    display->label->wrap = false;
    return display;
}

void FpsDisplay::Start() {
    // A setting that does not exist counts as off. It is checked only here, so a later change is
    // not noticed.
    if (!GameSettings::debugFps || !GameSettings::debugFps->GetBoolValue()) gameObject()->SetActive(false);
}

void FpsDisplay::Update() {
    ++frames_;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ < 0.5f) return;
    // The frame that crosses the half second is counted too, so the division uses the true elapsed
    // time: 73 frames in 0.504 s show 145. The early return keeps the divisor at 0.5 or more.
    label->text = "FPS: " + std::to_string(static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_)));
    frames_ = 0;
    elapsed_ = 0;
}

}  // namespace zanvel
