/*
 * Moves the camera in two legs, out to a target and back to rest, while turning it toward a fixed
 * point. Start records the rest place and the look point, so it must run before the first Shake.
 * Shake only sets up the state, and Advance moves the camera until the way back is done.
 */
#include "highway/CameraShake.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/GameSettings.h"

namespace zanvel {

void CameraShake::Start() {
    restPosition = transform()->localPosition();
    shakeDisabled = GameSettings::highwayShake && !GameSettings::highwayShake->GetBoolValue();
    lookTarget = transform()->position() + LookDistance * (transform()->rotation() * glm::vec3(0, 0, 1));
}

void CameraShake::Update() { Advance(engine::Time::deltaTime()); }

// A call during a shake starts a new outward leg from wherever the camera is, with the offset
// still taken from rest, so repeated shakes do not drift.
void CameraShake::Shake(glm::vec3 offset, float speed) {
    if (shakeDisabled) return;
    shaking = true;
    shakeTarget = restPosition + offset;
    shakeSpeed = speed;
    returning = false;
}

void CameraShake::Advance(float seconds) {
    if (!shaking) return;
    const glm::vec3 goal = returning ? restPosition : shakeTarget;
    const glm::vec3 position = transform()->localPosition();
    // Measured before the move, so the call that covers the last stretch does not end the leg; the
    // next one, finding the camera there, does.
    const float distance = glm::distance(position, goal);
    const float reach = shakeSpeed * seconds;
    transform()->SetLocalPosition(distance <= reach || distance == 0 ? goal : position + (goal - position) * (reach / distance));
    LookAtTarget();
    if (distance >= ArriveDistance) return;
    if (!returning) {
        returning = true;
        shakeSpeed *= ReturnSpeedFactor;
    } else {
        transform()->SetLocalPosition(restPosition);
        LookAtTarget();
        shaking = false;
        returning = false;
    }
}

void CameraShake::LookAtTarget() {
    const glm::vec3 direction = lookTarget - transform()->position();
    // A direction of no length cannot be normalized.
    if (glm::length(direction) < 1e-6f) return;
    transform()->SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

}  // namespace zanvel
