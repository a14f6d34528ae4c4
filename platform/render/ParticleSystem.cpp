/*
 * Each Update ages and moves the particles, drops the expired ones and then emits new ones, all in
 * world space, so later moves of the object do not carry them along. Collect serves one camera at
 * a time: it first bounds the billboards for any viewing direction, then builds the quads for this
 * camera's direction, and both results can be reused within a numbered frame. Directions come from
 * one seeded generator, so the same seed and calls repeat the same particles.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnEnable) {
        Clear();
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    // Drops the fraction left from an earlier run; particles still alive stay.
    emitDebt_ = 0;
    if (emitting && burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0, 1);
    const glm::mat4 world = transform()->localToWorldMatrix();
    const glm::vec3 origin = glm::vec3(world[3]);
    const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Past maxParticles the rest of the count is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction spread evenly over the cap of the cone around local +y.
        const float cosTheta = 1 - unit(random_) * (1 - std::cos(cone));
        // Rounding could make the difference slightly negative, and its root NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = unit(random_) * glm::two_pi<float>();
        const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // The w of 0 leaves out the object's translation, and normalizing keeps its scale out of
        // the speed; the tiny offset keeps a zero-scale object from dividing by zero.
        const glm::vec3 direction = glm::normalize(glm::vec3(world * glm::vec4(local, 0)) + glm::vec3(1e-9f));
        // The floor on the lifetime keeps age / lifetime defined when startLifetime is 0.
        particles_.push_back({origin, direction * startSpeed, 0, std::max(startLifetime, 1e-3f)});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before emission, so their places under maxParticles are free for the
    // new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && emitting && emissionRate > 0) {
        emitDebt_ += emissionRate * seconds;
        // At 10 per second, a step of 0.25 s gives 2.5: 2 are emitted and 0.5 is carried, so the
        // next such step emits 3.
        const int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::BuildCorners(const glm::vec3& forward) {
    // Billboards: the quad spans the viewer's right and up axes.
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    // Looking straight up or down the cross product vanishes, and world x stands in.
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    const glm::vec3 up = glm::cross(forward, right);
    const glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
    // An inside-out box, which the first corner replaces on both sides.
    lower_ = glm::vec3(std::numeric_limits<float>::infinity());
    upper_ = -lower_;
    corners_.resize(particles_.size() * 4);
    Vertex* corner = corners_.data();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = (startSize + (endSize - startSize) * t) / 2;
        const Color color = startColor + (endColor - startColor) * t;
        const glm::vec3 r = right * half, u = up * half;
        corner[0] = {p.position - r - u, {uv.x, uv.y}, color};
        corner[1] = {p.position + r - u, {uv.z, uv.y}, color};
        corner[2] = {p.position + r + u, {uv.z, uv.w}, color};
        corner[3] = {p.position - r + u, {uv.x, uv.w}, color};
        for (int k = 0; k < 4; ++k) {
            lower_ = glm::min(lower_, corner[k].position);
            upper_ = glm::max(upper_, corner[k].position);
        }
        corner += 4;
    }
}

void ParticleSystem::Collect(DrawList& list) {
    if (particles_.empty()) {
        SetNothingDrawn(list.frame());
        return;
    }
    // Whichever way a camera looks, a billboard reaches no farther from its particle than half its
    // diagonal: the box that bounds the system for every camera of the frame.
    if (list.frame() == 0 || worldBounds().frame != list.frame()) {
        glm::vec3 lower(std::numeric_limits<float>::infinity()), upper(-std::numeric_limits<float>::infinity());
        float half = 0;
        for (const Particle& p : particles_) {
            lower = glm::min(lower, p.position);
            upper = glm::max(upper, p.position);
            half = std::max(half, std::abs(startSize + (endSize - startSize) * std::clamp(p.age / p.lifetime, 0.0f, 1.0f)) / 2);
        }
        // A square's half diagonal is its half side times root two, here with 1% to spare: a half
        // side of 0.1 reaches about 0.143.
        const glm::vec3 reach(half * glm::root_two<float>() * 1.01f);
        SetWorldBounds(lower - reach, upper + reach, list.frame());
    }
    // Sparks on another player's highway are out of this camera's sight: their billboards are not built.
    if (list.SurelyOutsideView(worldBounds().lower, worldBounds().upper)) return;
    // Cameras of one frame that look the same way draw the same billboards.
    const glm::vec3 forward = list.viewerForward();
    // Particles move between frames, so the corners are reused only within one; frame 0 always
    // rebuilds.
    if (list.frame() == 0 || cornersFrame_ != list.frame() || cornersForward_ != forward) {
        BuildCorners(forward);
        cornersFrame_ = list.frame();
        cornersForward_ = forward;
    }
    // This box is tight around the quads as built, so it can reject a system that the looser one
    // let through.
    if (list.SurelyOutsideView(lower_, upper_) || list.OutsideView(lower_, upper_)) return;
    Material* material = sharedMaterial ? sharedMaterial : RenderSettings::defaultSpriteMaterial();
    Texture* drawn = sprite && sprite->texture() ? sprite->texture() : texture;
    list.AddKeptQuads(MakeSortKey(*this, list, transform()->position()), material, drawn ? drawn : Texture::white(),
                      corners_.data(), corners_.size());
}

}  // namespace engine
