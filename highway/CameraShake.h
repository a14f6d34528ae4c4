#pragma once
// Jolts a player's highway camera: out to an offset from its rest place at a set speed, back at
// four fifths of it, always looking at the point 16 units ahead of where it started. Off when the
// `highway_shake` setting is.
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace zanvel {

class CameraShake final : public engine::Component {
public:
    static constexpr float LookDistance = 16.0f;
    static constexpr float ArriveDistance = 0.001f;
    static constexpr float ReturnSpeedFactor = 0.8f;

    void Shake(glm::vec3 offset, float speed);
    // One frame of the shake (Update passes the frame time).
    void Advance(float seconds);
    bool IsShaking() const { return shaking; }

    glm::vec3 defaultShake{0.02f, 0.0f, 0.0f};
    glm::vec3 restPosition{0.0f};
    glm::vec3 shakeTarget{0.0f};
    glm::vec3 lookTarget{0.0f};
    bool shakeDisabled = false;
    bool shaking = false;
    bool returning = false;
    float shakeSpeed = 12.5f;

protected:
    void Start() override;
    void Update() override;

private:
    void LookAtTarget();
};

}  // namespace zanvel
