/*
 * Derives the whole pose from the clock and applies it each frame, so no error builds up and marks
 * sharing a base colour move in step.
 */
#include "menus/NoticeEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Image.h"

namespace zanvel {

ExclamationWiggle::Pose ExclamationWiggle::At(float seconds, const engine::Color& base) {
    const float t = seconds * 4.0f;
    const float w = std::sin(3.5f * t);
    // s runs from 0.2 to 1.1 and its square from 0.04 to 1.21, so the swing stays below 24.2
    // degrees; the min stops the colour at white.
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

}  // namespace zanvel
