#include "render/SpriteRenderer.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/SortingLayer.h"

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
std::array<Vertex, 4> QuadOf(const Sprite& sprite, glm::vec2 extent, bool flipX, bool flipY, const glm::mat4& world,
                             const Color& color) {
    const glm::vec2 lower = -sprite.pivot() * extent;
    const glm::vec2 upper = lower + extent;
    glm::vec4 uv = sprite.uvRect();
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{glm::vec3(world * glm::vec4(x, y, 0, 1)), {u, v}, color};
    };
    return {corner(lower.x, lower.y, uv.x, uv.y), corner(upper.x, lower.y, uv.z, uv.y),
            corner(upper.x, upper.y, uv.z, uv.w), corner(lower.x, upper.y, uv.x, uv.w)};
}
}  // namespace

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
        return;
    }
    Material* material = sharedMaterial ? sharedMaterial : RenderSettings::defaultSpriteMaterial();
    // The corners are the same for every camera of a frame: worked out for the first one only, with
    // one walk up the tree for both the corners and the distance.
    if (list.frame() == 0 || cornersFrame_ != list.frame()) {
        const glm::mat4 world = transform()->localToWorldMatrix();
        corners_ = QuadOf(*sprite, size.value_or(sprite->size()), flipX, flipY, world, color);
        origin_ = glm::vec3(world[3]);
        cornersFrame_ = list.frame();
        SetWorldBounds(glm::min(glm::min(corners_[0].position, corners_[1].position), glm::min(corners_[2].position, corners_[3].position)),
                       glm::max(glm::max(corners_[0].position, corners_[1].position), glm::max(corners_[2].position, corners_[3].position)),
                       list.frame());
    }
    if (list.SurelyOutsideView(worldBounds().lower, worldBounds().upper) || list.OutsideView(corners_)) return;
    list.AddKeptQuads(MakeSortKey(*this, list, origin_), material, sprite->texture(), corners_.data(), corners_.size());
    list.SetLastMaskInteraction(maskInteraction);
    list.SetLastProperties(propertyBlock());
}

}  // namespace engine
