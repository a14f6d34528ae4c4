#include "render/SpriteRenderer.h"

#include <cstring>
#include <string>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/Material.h"
#include "render/MaterialPropertyBlock.h"
#include "render/RenderSettings.h"
#include "render/Shader.h"
#include "render/SortingLayer.h"
#include "render/Texture.h"

namespace engine {

SortKey MakeSortKey(const Renderer& renderer, const DrawList& list, const glm::vec3& position) {
    SortKey key;
    key.sequence = renderer.GetInstanceID();
    const SortingGroup* group = SortingGroup::Count() > 0 ? renderer.gameObject()->GetComponentInParent<SortingGroup>() : nullptr;
    if (group) {
        key.layer = SortingLayer::GetLayerValueFromID(group->sortingLayerID);
        key.order = group->sortingOrder;
        key.distance = list.DistanceTo(group->transform()->position());
        key.innerOrder = renderer.sortingOrder;
    } else {
        key.layer = SortingLayer::GetLayerValueFromID(renderer.sortingLayerID);
        key.order = renderer.sortingOrder;
        key.distance = list.DistanceTo(position);
    }
    return key;
}

namespace {
constexpr glm::vec4 kWholeSprite(0, 0, 1, 1);

// a to b at t, exactly a at 0 and b at 1.
float Between(float a, float b, float t) { return t == 0 ? a : t == 1 ? b : a + (b - a) * t; }

// The quad of the sprite's part (fractions x0, y0, x1, y1 of its rect) at the extent.
std::array<Vertex, 4> QuadOf(const Sprite& sprite, glm::vec2 extent, bool flipX, bool flipY, const glm::mat4& world,
                             const Color& color, glm::vec4 part = kWholeSprite) {
    // A flipped sprite's part lies mirrored in the quad.
    if (flipX) part = {1 - part.z, part.y, 1 - part.x, part.w};
    if (flipY) part = {part.x, 1 - part.w, part.z, 1 - part.y};
    const glm::vec2 origin = -sprite.pivot() * extent;
    const glm::vec2 lower{Between(origin.x, origin.x + extent.x, part.x), Between(origin.y, origin.y + extent.y, part.y)};
    const glm::vec2 upper{Between(origin.x, origin.x + extent.x, part.z), Between(origin.y, origin.y + extent.y, part.w)};
    glm::vec4 whole = sprite.uvRect();
    if (flipX) std::swap(whole.x, whole.z);
    if (flipY) std::swap(whole.y, whole.w);
    const glm::vec4 uv{Between(whole.x, whole.z, part.x), Between(whole.y, whole.w, part.y), Between(whole.x, whole.z, part.z),
                       Between(whole.y, whole.w, part.w)};
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{glm::vec3(world * glm::vec4(x, y, 0, 1)), {u, v}, color};
    };
    return {corner(lower.x, lower.y, uv.x, uv.y), corner(upper.x, lower.y, uv.z, uv.y),
            corner(upper.x, upper.y, uv.z, uv.w), corner(lower.x, upper.y, uv.x, uv.w)};
}

// Whether the sprite may be cut to its visible part under the material. The default sprite shader
// gives alpha 0 wherever its texture samples alpha 0, and the blend leaves the target as it was
// there; other shaders, or a texture scale and offset, may draw anywhere in the quad.
bool MayCut(const Material& material, const MaterialPropertyBlock* properties) {
    static const Shader* const sprites = Shader::Find("Sprites/Default");
    static const std::string scaleOffset = "_TextureScaleOffset", mainTexture = "_MainTex";
    return material.shader() == sprites && !material.HasProperty(scaleOffset) && !material.HasProperty(mainTexture) &&
           !(properties && (properties->Find(scaleOffset) || properties->Find(mainTexture)));
}
}  // namespace

glm::vec4 SpriteRenderer::DrawnPart(const Material& material) {
    const MaterialPropertyBlock* properties = propertyBlock();
    const std::uint64_t propertiesVersion = properties ? properties->version() : 0;
    const Texture* texture = sprite->texture();
    if (cut_.material != &material || cut_.materialVersion != material.version() ||
        cut_.propertiesVersion != propertiesVersion) {
        cut_ = {&material, material.version(), propertiesVersion, MayCut(material, properties)};
    }
    if (!cut_.mayCut) return kWholeSprite;
    if (cut_.texture != texture || !(cut_.rect == sprite->rect()) || cut_.textureVersion != texture->version() ||
        cut_.wrap != texture->wrapMode) {
        cut_.texture = texture;
        cut_.rect = sprite->rect();
        cut_.textureVersion = texture->version();
        cut_.wrap = texture->wrapMode;
        cut_.part = sprite->visiblePart();
    }
    return cut_.part;
}

SpriteRenderer::QuadInputs SpriteRenderer::QuadInputsNow(const glm::vec4& part) const {
    static_assert(sizeof(QuadInputs) == sizeof(void*) + 16 * sizeof(float) + 2 * sizeof(std::uint32_t),
                  "compared as bits: no padding");
    QuadInputs inputs;
    inputs.texture = sprite->texture();
    inputs.uv = sprite->uvRect();
    inputs.part = part;
    inputs.color = color;
    inputs.extent = size.value_or(sprite->size());
    inputs.pivot = sprite->pivot();
    inputs.flips = (flipX ? 1u : 0u) | (flipY ? 2u : 0u);
    return inputs;
}

std::array<Vertex, 4> SpriteRenderer::WorldQuad() const {
    return QuadOf(*sprite, size.value_or(sprite->size()), flipX, flipY, transform()->localToWorldMatrix(), color);
}

void SpriteMask::Collect(DrawList& list) {
    if (!sprite) return;
    list.AddMaskQuad(sprite->texture(), QuadOf(*sprite, sprite->size(), false, false, transform()->localToWorldMatrix(),
                                                Color(1.0f)));
}

void SpriteRenderer::Collect(DrawList& list) {
    if (!sprite) {
        SetNothingDrawn(list.frame());
        cornersWorld_ = 0;  // the box no longer holds the corners
        return;
    }
    Material* material = sharedMaterial ? sharedMaterial : RenderSettings::defaultSpriteMaterial();
    // The corners are the same for every camera of a frame: worked out for the first one only, with
    // one walk up the tree for both the corners and the distance.
    const bool fresh = list.frame() == 0 || cornersFrame_ != list.frame();
    if (fresh) {
        // Cut to what can show: a software rasteriser shades every pixel of the quad, clear or not.
        part_ = DrawnPart(*material);
        const QuadInputs inputs = QuadInputsNow(part_);
        const Transform& placement = *transform();
        if (list.frame() != 0 && cornersWorld_ == placement.worldVersion() &&
            std::memcmp(&inputs, &cornersFrom_, sizeof inputs) == 0) {
            SetWorldBounds(worldBounds().lower, worldBounds().upper, list.frame());
        } else {
            const glm::mat4& world = placement.localToWorldMatrix();
            corners_ = QuadOf(*sprite, inputs.extent, flipX, flipY, world, color, part_);
            origin_ = glm::vec3(world[3]);
            cornersFrom_ = inputs;
            cornersWorld_ = placement.worldVersion();
            SetWorldBounds(glm::min(glm::min(corners_[0].position, corners_[1].position), glm::min(corners_[2].position, corners_[3].position)),
                           glm::max(glm::max(corners_[0].position, corners_[1].position), glm::max(corners_[2].position, corners_[3].position)),
                           list.frame());
        }
        cornersFrame_ = list.frame();
    }
    // The quick test of the box settles most of what the camera cannot see; the cameras after the
    // first have made it already for the box they learnt (RendererSight), and it leaves out only
    // what the exact test of the corners would.
    if (part_.x >= part_.z || part_.y >= part_.w ||
        (fresh && list.SurelyOutsideView(worldBounds().lower, worldBounds().upper)) || list.OutsideView(corners_)) {
        return;
    }
    list.AddKeptQuads(MakeSortKey(*this, list, origin_), material, sprite->texture(), corners_.data(), corners_.size());
    list.SetLastMaskInteraction(maskInteraction);
    list.SetLastProperties(propertyBlock());
}

}  // namespace engine
