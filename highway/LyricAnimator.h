#pragma once
// Animates one lyric line: moves it, scales it (after a delay given as a share of the duration) and
// fades it, all over one duration. The lyrics display sets the targets and flags and ticks it.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class LyricAnimator final : public engine::Component {
public:
    engine::ui::Text* textElement = nullptr;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float alphaFrom = 0.0f, alphaTo = 0.0f;
    float scaleFrom = 1.0f, scaleTo = 1.0f;
    float scaleDelay = 0.0f;
    glm::vec2 moveFrom{0.0f}, moveTo{0.0f};
    bool moving = false, fading = false, scaling = false;
    float restScale = 1.0f;
    glm::vec2 restPosition{0.0f};
    float restAlpha = 1.0f;

    // Takes the line's present look as its rest.
    void TakeRest();
    void ResetToRest();
    void StopAll();
    // Stops everything else and fades the line between two alphas.
    void StartFade(float from, float to, float seconds);
    void Tick(float deltaTime);

    float alpha() const;
    void SetAlpha(float value);
    glm::vec2 position() const;
    float scale() const;

private:
    void SetPosition(glm::vec2 value);
    void SetScale(float value);
};

}  // namespace zanvel
