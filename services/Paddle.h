#pragma once
// A paddle of the hidden ball game. The left one is the first joined player's, the right one the
// second's or, with one player, the computer's, which follows a ball a little unevenly. A player steers
// with the menu directions (or the arrow keys when nobody has joined), leaves with back (or Escape)
// and switches the ball trails with the second fret (or Space).
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace zanvel {

class Ball;
class PlayerSlot;
class PongersGame;

class Paddle : public engine::Component {
public:
    glm::vec2 startPosition{0.0f};
    bool isLeft = true;
    bool computer = false;
    engine::Ref<Ball> ball;
    float playerSpeed = 9.0f;
    float computerSpeed = 6.0f;
    float maxY = 3.7f;
    float minY = -3.7f;
    PlayerSlot* slot = nullptr;
    PongersGame* game = nullptr;

    // The paddle's own step for one frame of `deltaTime` seconds.
    void Step(float deltaTime);
    void Reset();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace zanvel
