#pragma once
// What draws in the world: the base of sprite, mesh and particle renderers. Cameras gather the
// enabled renderers of their culling mask each frame and draw them sorted for transparency.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/ObjectRegistry.h"
#include "render/DrawList.h"
#include "render/MaterialPropertyBlock.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    Renderer() { JoinKind(Kind()); }
    ~Renderer() override { ++destroyed_; }
    // Counts the renderers destroyed, after which another may stand where one stood.
    static std::uint64_t destroyed() { return destroyed_; }
    // The registry's list of active renderers, which the cameras walk.
    static ObjectRegistry::Kind Kind();

    // Null means the default sprite material.
    Material* sharedMaterial = nullptr;
    int sortingLayerID = 0;
    int sortingOrder = 0;

    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);

    // Adds what it draws this frame; called only while active and enabled.
    virtual void Collect(DrawList& list) = 0;

    // The world box around all that Collect adds for every camera of the drawn frame numbered frame
    // (DrawList::frame), which lets the other cameras of that frame leave the renderer out unasked
    // when they cannot see the box. A frame of 0 says nothing is known; an empty box (lower above
    // upper) that the renderer adds nothing that frame.
    struct WorldBounds {
        glm::vec3 lower{0.0f}, upper{0.0f};
        std::uint64_t frame = 0;
        bool empty() const { return lower.x > upper.x; }
    };
    const WorldBounds& worldBounds() const { return worldBounds_; }

    // This renderer's own shader values over its material's (copied in and out).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        if (block.version() != propertyBlock_.version()) propertyBlock_ = block;
    }
    // Null while the block is empty.
    const MaterialPropertyBlock* propertyBlock() const { return propertyBlock_.isEmpty() ? nullptr : &propertyBlock_; }

protected:
    void SetWorldBounds(const glm::vec3& lower, const glm::vec3& upper, std::uint64_t frame) {
        worldBounds_ = {lower, upper, frame};
    }
    // Collect adds nothing for any camera of that frame.
    void SetNothingDrawn(std::uint64_t frame) { worldBounds_ = {glm::vec3(1.0f), glm::vec3(0.0f), frame}; }

private:
    MaterialPropertyBlock propertyBlock_;
    WorldBounds worldBounds_;
    static inline std::uint64_t destroyed_ = 0;
};

// Renderers below it sort as one unit: by the group's layer, order and distance, then by their own
// order inside it.
class SortingGroup : public Component {
public:
    SortingGroup() { ++count_; }
    ~SortingGroup() override { --count_; }
    // How many groups exist; with none, renderers need not look for one above them.
    static int Count() { return count_; }

    int sortingLayerID = 0;
    int sortingOrder = 0;

private:
    static inline int count_ = 0;
};

}  // namespace engine
