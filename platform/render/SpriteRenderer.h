#pragma once
// Draws a sprite as a quad in the object's local XY plane, tinted by a colour that is not clamped.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::optional<Sprite> sprite;  // none draws nothing
    Color color{1.0f};
    bool flipX = false, flipY = false;
    // When set, the quad is this many units wide and high (the sprite stretched), pivot kept.
    std::optional<glm::vec2> size;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    void Collect(DrawList& list) override;
    // The four world-space corners this frame would draw (bottom-left first, counter-clockwise).
    std::array<Vertex, 4> WorldQuad() const;

private:
    // The part of the sprite that can change the picture (Sprite::visiblePart), or all of it where
    // the material may draw anywhere in the quad: kept until the material, the property block, the
    // sprite's rect or its texture changes.
    glm::vec4 DrawnPart(const Material& material);
    struct KnownCut {
        const Material* material = nullptr;
        std::uint64_t materialVersion = 0, propertiesVersion = 0;
        bool mayCut = false;
        const Texture* texture = nullptr;
        Rect rect;
        std::uint64_t textureVersion = 0;
        TextureWrapMode wrap{};
        glm::vec4 part{0, 0, 1, 1};
    };
    KnownCut cut_;
    // Everything but the world matrix that the corners are worked out from, as plain bits.
    struct QuadInputs {
        glm::vec4 uv{0.0f}, part{0.0f};
        Color color{0.0f};
        glm::vec2 extent{0.0f}, pivot{0.0f};
        const Texture* texture = nullptr;
        std::uint32_t flips = 0, unused = 0;
    };
    QuadInputs QuadInputsNow(const glm::vec4& part) const;
    // The corners and the origin of the frame numbered cornersFrame_, which every camera of it draws;
    // the list draws straight from corners_. They are kept from frame to frame while their inputs
    // and the transform's world placement (cornersWorld_) stay.
    QuadInputs cornersFrom_;
    std::uint64_t cornersWorld_ = 0;
    std::array<Vertex, 4> corners_{};
    glm::vec4 part_{0, 0, 1, 1};  // the share of the sprite they cover
    glm::vec3 origin_{0.0f};
    std::uint64_t cornersFrame_ = 0;
};

// A sprite shape that limits where masked sprites of the cameras that see it appear.
class SpriteMask : public Renderer {
public:
    std::optional<Sprite> sprite;
    void Collect(DrawList& list) override;
};

// Fills the key's layer and order from the renderer or its sorting group, and its distance.
SortKey MakeSortKey(const Renderer& renderer, const DrawList& list, const glm::vec3& position);

}  // namespace engine
