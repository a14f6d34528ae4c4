#pragma once
// One ball of the hidden ball game: it serves from the centre, flies at its velocity, bounces off
// paddles (faster each time, steered by where it hit) and walls, and scores when it reaches a goal, then
// serves again. Each serve it takes a new look: one of its own sprites, a source icon of the song list
// or a face in a random fret colour; the first five own looks spin faster and faster.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class PongersGame;

class Ball : public engine::Component {
public:
    static constexpr const char* CloneName = "Ball(Clone)";
    static constexpr float IconColliderOffset = 0.32f;
    static constexpr int TrailLength = 10;

    PongersGame* game = nullptr;
    float serveSpeed = 6.5f;
    float deflection = 22.0f;
    glm::vec2 velocity{0.0f};
    float spinAngle = 0;
    float maxSpeedX = 16.0f;
    float maxSpeedY = 9.0f;
    float radius = 0.25f;
    std::vector<engine::Sprite> sprites;
    bool spinning = false;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    glm::vec2 colliderOffset{0.0f};
    int iconServes = 0;
    int iconServeLimit = 3;
    engine::GameObject* faceObject = nullptr;
    engine::SpriteRenderer* faceFill = nullptr;
    engine::SpriteRenderer* faceFeatures = nullptr;
    bool soundOn = false;
    bool firstServe = true;

    void Serve();
    void ChooseLook();
    // The middle of the ball's collider in the world.
    glm::vec2 Centre() const;
    // One touch of another object's collider, handled by its tag.
    void OnCollisionEnter2D(engine::GameObject& other);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayBounceSound() const;
    void UpdateTrail();
    // Where the ball last left the court: +1 right, -1 left.
    float leftSide_ = 0;
    std::array<engine::SpriteRenderer*, TrailLength> trail_{};
    std::array<glm::vec2, TrailLength> trailPoints_{};
    int trailHead_ = 0;
};

}  // namespace zanvel
