#pragma once
// The box a ball of the hidden ball game bounces off or scores in: a rectangle centred on its object,
// `halfSize` units each way. What a touch does is the object's tag: "Player" (a paddle), "Untagged"
// (a wall) or "Respawn" (a goal).
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace zanvel {

class PongCollider : public engine::Component {
public:
    glm::vec2 halfSize{0.5f, 0.5f};
};

}  // namespace zanvel
