#pragma once
// Particles simulated on the CPU and drawn as camera-facing quads: emitted at a rate or in bursts,
// each with a lifetime, a velocity in a cone around the object's +y axis, gravity, and colour and
// size that move from their start to their end values over the particle's life.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Sprite.h"

namespace engine {

class Texture;

class ParticleSystem : public Renderer {
public:
    float emissionRate = 10;      // particles per second while playing
    float startLifetime = 1;      // seconds
    float startSpeed = 2;         // units per second
    float coneAngle = 25;         // degrees around the object's +y
    float gravity = 0;            // units per second squared, pulling down world y
    float startSize = 0.2f, endSize = 0.2f;
    Color startColor{1.0f}, endColor{1, 1, 1, 0};
    int maxParticles = 500;
    int burstCount = 0;            // emitted at once by Play while emitting
    bool emitting = true;          // rate emission on or off
    bool playOnEnable = true;      // restarts when its object is activated again
    Texture* texture = nullptr;    // null: a white square
    std::optional<Sprite> sprite;  // when set, every particle draws it (over texture)
    bool useUnscaledTime = false;

    void Play();
    void Stop();   // stops emitting; living particles fade out
    void Clear();  // removes every particle
    bool isPlaying() const { return playing_; }
    // Emits count particles now.
    void Emit(int count);
    // Advances the simulation; Update calls it with the frame's delta.
    void Simulate(float seconds);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void SetSeed(unsigned seed) { random_.seed(seed); }

    void Collect(DrawList& list) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    // Builds the billboards facing along forward, and the box around them.
    void BuildCorners(const glm::vec3& forward);
    std::vector<Particle> particles_;
    // The billboards of the frame numbered cornersFrame_ for viewers along cornersForward_, which
    // every such camera of the frame draws, and the box around them.
    std::vector<Vertex> corners_;
    std::uint64_t cornersFrame_ = 0;
    glm::vec3 cornersForward_{0.0f}, lower_{0.0f}, upper_{0.0f};
    std::mt19937 random_{12345};
    float emitDebt_ = 0;
    bool playing_ = false;
};

}  // namespace engine
