#include "menus/NoticeEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "menus/MenuServices.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

ExclamationWiggle::Pose ExclamationWiggle::At(float seconds, const engine::Color& base) {
    const float t = seconds * 4.0f;
    const float w = std::sin(3.5f * t);
    const float s = 0.45f * std::sin(t) + 0.65f;
    const float a = s * s;
    return {20.0f * w * a, 1.0f + 0.15f * a, base + (engine::Color(1.0f) - base) * std::min(a, 1.0f)};
}

void ExclamationWiggle::Update() {
    const Pose pose = At(engine::Time::realtimeSinceStartup(), baseColor);
    engine::Transform* t = transform();
    t->SetLocalRotation(glm::angleAxis(glm::radians(pose.degrees), glm::vec3(0, 0, 1)));
    t->SetLocalScale(glm::vec3(pose.scale));
    if (auto* graphic = gameObject()->GetComponent<engine::ui::Image>()) graphic->color = pose.colour;
}

engine::ui::CanvasGroup* EOSScreenshotNotification::Group() {
    if (!group_) group_ = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    return group_;
}

void EOSScreenshotNotification::Show(engine::Texture* texture) {
    gameObject()->SetActive(true);
    if (title) title->text = MenuServices::Current().Translate("Screenshot Saved");
    if (image) image->texture = texture;
    isHidden = false;
}

void EOSScreenshotNotification::Update() {
    engine::ui::CanvasGroup* group = Group();
    const float step = fadeSeconds > 0 ? engine::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    group->alpha = std::clamp(group->alpha + (isHidden ? -step : step), 0.0f, 1.0f);
}

}  // namespace zanvel
