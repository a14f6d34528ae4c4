#pragma once
// The health meter beside a highway: a needle over three zones (low, middle, high), the zone the
// health is in lit and the meter in its colour.
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace zanvel {

class HealthContainer final : public engine::Component {
public:
    enum class Zone { None = -1, Low, Middle, High };

    void SetHealth(float health);
    Zone ZoneOf(float health) const;
    Zone ShownZone() const { return shownZone_; }

    engine::GameObject* lowZone = nullptr;
    engine::GameObject* midZone = nullptr;
    engine::GameObject* highZone = nullptr;
    engine::Transform* needle = nullptr;
    engine::SpriteRenderer* meterRenderer = nullptr;
    float lastHealth = 0;
    float lowThreshold = 1.0f / 3.0f;
    float highThreshold = 0.72f;
    glm::vec3 needlePosition{0.0f};
    engine::Color highColor{1.0f}, midColor{1.0f}, lowColor{1.0f};
    glm::vec3 fullPosition{0.0f}, halfPosition{0.0f}, emptyPosition{0.0f};

protected:
    void Start() override;

private:
    void ShowZone(Zone zone);
    // No zone is shown before the first health arrives, so the first one always shows its zone.
    Zone shownZone_ = Zone::None;
    bool anyShown_ = false;
};

}  // namespace zanvel
