#pragma once
// One frame's draw items for one camera, sorted for transparent drawing and drawn in batches: quads
// of one material and texture that follow each other in the order share one draw call.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/Mesh.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture;

struct SortKey {
    int layer = 0;          // sorting layer value
    int order = 0;          // sorting order (of the group, when in one)
    float distance = 0;     // from the camera; farther draws first
    int innerOrder = 0;     // order inside a sorting group
    std::uint64_t sequence = 0;  // creation order, keeps the sort stable
};

// How an item meets the camera's sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

struct DrawItem {
    SortKey key;
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
    Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr;  // the renderer's values over the material's
    Texture* texture = nullptr;
    // Either world-space quads (4 vertices each), kept by the renderer (corners) or else in the list's
    // vertex store from firstVertex on, or a mesh with a matrix.
    const Vertex* corners = nullptr;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    std::uint32_t index = 0;  // place in the list, which breaks the last ties of the sort
};

class DrawList {
public:
    // Adds one quad of four corners in drawing order (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(const SortKey& key, Material* material, Texture* texture, const std::array<Vertex, 4>& corners);
    // Adds quads that belong together (particles of one system).
    void AddQuads(const SortKey& key, Material* material, Texture* texture, const std::vector<Vertex>& corners);
    // Adds quads whose corners the caller keeps as they are until the list is drawn (a renderer's
    // own), so that they are copied once, straight into the upload.
    void AddKeptQuads(const SortKey& key, Material* material, Texture* texture, const Vertex* corners, std::size_t count);
    // Adds a mesh drawn with a model matrix, unless it has no vertices or lies wholly outside the
    // view (SetCulling).
    void AddMesh(const SortKey& key, Material* material, Mesh* mesh, const glm::mat4& model);
    // The last item added is drawn only inside (or outside) the masks.
    void SetLastMaskInteraction(SpriteMaskInteraction mask) { items_.back().mask = mask; }
    // The last item added draws with these values over its material's (null: none).
    void SetLastProperties(const MaterialPropertyBlock* properties) { items_.back().properties = properties; }
    // Adds a mask shape (a quad) to the stencil, drawn before every item.
    void AddMaskQuad(Texture* texture, const std::array<Vertex, 4>& corners);

    // The camera's position and forward axis, for distances.
    // Perspective viewers sort by straight distance, orthographic ones by depth along forward.
    void SetViewer(const glm::vec3& position, const glm::vec3& forward, bool perspective) {
        viewer_ = position;
        forward_ = forward;
        perspective_ = perspective;
    }
    float DistanceTo(const glm::vec3& point) const;
    const glm::vec3& viewerForward() const { return forward_; }
    // The camera's view-projection, for leaving out what it cannot see; none keeps everything.
    void SetCulling(const glm::mat4& viewProjection);
    void ClearCulling() { cullingOn_ = false; }
    // True when every corner lies beyond one and the same side of the view volume.
    bool OutsideView(const std::array<Vertex, 4>& corners) const;
    // True when the box from lower to upper lies wholly beyond one side of the view volume.
    bool OutsideView(const glm::vec3& lower, const glm::vec3& upper) const;
    // True when the box lies beyond one side of the view volume by more than rounding could move it:
    // six plane tests that settle most of what a camera cannot see (another player's highway) from a
    // renderer's kept bounds, before the exact test of its corners. False keeps the question open.
    bool SurelyOutsideView(const glm::vec3& lower, const glm::vec3& upper) const;

    // The drawn frame the list collects for: every camera of one frame collects with the same
    // number, so a renderer may keep what it worked out for the first camera (its corners) for
    // the others; 0 (the default) keeps nothing.
    std::uint64_t frame() const { return frame_; }
    void SetFrame(std::uint64_t frame) { frame_ = frame; }

    void Clear();
    // Orders the items for drawing. With `lastOrder`, the drawing order of the list this camera drew
    // last frame is tried first and is then set to this one: a camera's items mostly come the same
    // way from frame to frame, so a check of that order often stands in for the sort.
    void Sort(std::vector<std::uint32_t>* lastOrder = nullptr);
    // True when a mask or an item drawn against the masks needs the stencil.
    bool UsesStencil() const;
    // Draws every item with the view-projection matrix; returns the number of draw calls. The quads of
    // the whole list go up in one upload. A stencil said to be clean (cleared where the camera
    // draws) is not cleared again for the masks.
    int Draw(const glm::mat4& viewProjection, bool stencilClean = false);

    // In the order added; Sort orders the drawing, not this list.
    const std::vector<DrawItem>& items() const { return items_; }

private:
    // Items at places [firstItem, endItem) of the drawing order drawn by one call: a mesh, or quads
    // from firstQuad on in the upload.
    struct Batch {
        std::size_t firstItem = 0, endItem = 0;
        std::size_t firstQuad = 0, quads = 0;
    };
    // An item's sort key as one flat record, so that sorting moves small records, not items.
    struct SortRecord {
        std::uint64_t group;  // layer, then order
        std::uint64_t place;  // nearness (minus the distance; farther first), then inner order
        std::uint64_t sequence;
        std::uint32_t index;
        std::uint32_t at;  // the item's place in the list before the sort
    };
    void DrawMasks(const glm::mat4& viewProjection, bool stencilClean);
    DrawItem& Add(const SortKey& key, Material* material, Texture* texture);
    std::vector<DrawItem> items_;
    std::vector<SortRecord> order_;
    std::vector<std::uint32_t> drawOrder_;  // item places in drawing order, from Sort
    std::vector<DrawItem> masks_;
    std::vector<Vertex> vertices_;
    std::vector<Vertex> upload_;  // the masks' quads, then the items' in drawing order
    std::vector<Batch> batches_;
    glm::vec3 viewer_{0}, forward_{0, 0, 1};
    bool perspective_ = false;
    glm::mat4 culling_{1.0f};
    std::array<glm::vec4, 6> planes_{};  // the view volume's sides: inside where dot(plane, (p, 1)) >= 0
    std::array<glm::vec3, 6> absNormals_{};  // their normals' components without sign
    mutable std::size_t lastBeyond_ = 0;     // the side that last left a box out
    bool cullingOn_ = false;
    std::uint64_t frame_ = 0;
};

// The GL objects shared by every batch.
class QuadBatcher {
public:
    static QuadBatcher& Instance();
    // Draws quads (4 vertices each) with whatever program is in use.
    void Draw(const Vertex* vertices, std::size_t count);
    // Uploads quads once for several DrawQuads calls, which draw quads of that upload.
    void Upload(const Vertex* vertices, std::size_t count);
    void DrawQuads(std::size_t firstQuad, std::size_t quads);

private:
    void Prepare(std::size_t quads);
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t quadCapacity_ = 0;
    std::uint32_t context_ = 0;
};

}  // namespace engine
