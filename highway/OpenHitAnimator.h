#pragma once
// The wide flame across the neck for an open note (or the kick of a drum kit): flames and an oval
// that grow over five 16 ms steps while they fade, gone after six; while a sustain holds it, the
// flames burst again every six steps until the neck hides them.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace zanvel {

class OpenHitAnimator final : public engine::Component {
public:
    static constexpr float StepSeconds = 0.016f;
    static constexpr float AlphaPerStep = 0.15f;
    static constexpr int StepsShown = 6;

    void StartHit(bool sustained);
    void Hide();
    void Advance(float seconds);
    bool IsShown() const;

    // The owning player's star-power look, read at every burst.
    std::function<bool()> starPowerLook;
    engine::Transform* flamesTransform = nullptr;
    engine::Transform* ovalTransform = nullptr;
    engine::SpriteRenderer* flamesRenderer = nullptr;
    engine::SpriteRenderer* ovalRenderer = nullptr;
    glm::vec3 defaultFlamesSize{1.0f}, endFlamesSize{1.0f};
    glm::vec3 defaultOvalSize{1.0f}, endOvalSize{1.0f};
    bool sustained = false;
    float elapsed = 0;
    int step = 0;
    engine::Color normalColor{1.0f}, starPowerColor{1.0f}, currentColor{1.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    // The renderers of the two transforms, unless given.
    void TakeRenderers();
    void Burst();
};

}  // namespace zanvel
