#include "render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <tuple>

#include "render/GL.h"
#include "render/Material.h"
#include "render/MaterialPropertyBlock.h"
#include "render/Mesh.h"
#include "render/Shader.h"

namespace engine {

DrawItem& DrawList::Add(const SortKey& key, Material* material, Texture* texture) {
    DrawItem& item = items_.emplace_back();
    item.index = static_cast<std::uint32_t>(items_.size() - 1);
    item.key = key;
    item.material = material;
    item.texture = texture;
    return item;
}

void DrawList::AddQuad(const SortKey& key, Material* material, Texture* texture, const std::array<Vertex, 4>& corners) {
    DrawItem& item = Add(key, material, texture);
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.vertexCount = 4;
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
}

void DrawList::AddQuads(const SortKey& key, Material* material, Texture* texture, const std::vector<Vertex>& corners) {
    if (corners.empty()) return;
    DrawItem& item = Add(key, material, texture);
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.vertexCount = static_cast<std::uint32_t>(corners.size() / 4 * 4);
    vertices_.insert(vertices_.end(), corners.begin(), corners.begin() + item.vertexCount);
}

void DrawList::AddKeptQuads(const SortKey& key, Material* material, Texture* texture, const Vertex* corners,
                            std::size_t count) {
    if (count == 0) return;
    DrawItem& item = Add(key, material, texture);
    item.corners = corners;
    item.vertexCount = static_cast<std::uint32_t>(count / 4 * 4);
}

void DrawList::AddMesh(const SortKey& key, Material* material, Mesh* mesh, const glm::mat4& model) {
    // A mesh wholly beyond one side of the view draws no pixel, yet its draw call still costs the
    // driver its state and vertex work: it is left out like a sprite out of sight.
    const Mesh::Box& local = mesh->bounds();
    if (local.lower.x > local.upper.x) return;
    if (cullingOn_) {
        glm::vec3 lower(std::numeric_limits<float>::infinity()), upper(-std::numeric_limits<float>::infinity());
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 point((corner & 1) ? local.upper.x : local.lower.x, (corner & 2) ? local.upper.y : local.lower.y,
                                  (corner & 4) ? local.upper.z : local.lower.z);
            const glm::vec3 world(model * glm::vec4(point, 1.0f));
            lower = glm::min(lower, world);
            upper = glm::max(upper, world);
        }
        if (OutsideView(lower, upper)) return;
    }
    DrawItem& item = Add(key, material, nullptr);
    item.mesh = mesh;
    item.model = model;
}

namespace {
// Bits of the six sides of the clip volume that a point lies beyond.
unsigned Beyond(const glm::mat4& viewProjection, const glm::vec3& point) {
    const glm::vec4 c = viewProjection * glm::vec4(point, 1.0f);
    return (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) | (c.y < -c.w ? 4u : 0u) | (c.y > c.w ? 8u : 0u) |
           (c.z < -c.w ? 16u : 0u) | (c.z > c.w ? 32u : 0u);
}
}  // namespace

void DrawList::SetCulling(const glm::mat4& viewProjection) {
    culling_ = viewProjection;
    cullingOn_ = true;
    // A point is beyond a side when its clip coordinate passes w there: x < -w is (row 3 + row 0) . p < 0.
    const glm::vec4 row[4] = {glm::vec4(viewProjection[0][0], viewProjection[1][0], viewProjection[2][0], viewProjection[3][0]),
                              glm::vec4(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1], viewProjection[3][1]),
                              glm::vec4(viewProjection[0][2], viewProjection[1][2], viewProjection[2][2], viewProjection[3][2]),
                              glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3])};
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(axis * 2)] = row[3] + row[axis];
        planes_[static_cast<std::size_t>(axis * 2 + 1)] = row[3] - row[axis];
    }
    for (std::size_t side = 0; side < planes_.size(); ++side) absNormals_[side] = glm::abs(glm::vec3(planes_[side]));
}

bool DrawList::SurelyOutsideView(const glm::vec3& lower, const glm::vec3& upper) const {
    if (!cullingOn_) return false;
    const glm::vec3 centre = (lower + upper) * 0.5f, reach = (upper - lower) * 0.5f;
    // The box lies beyond a side when even its corner farthest inside does: the centre's distance
    // plus the reach along the side's normal. Beyond by more than rounding could move it, the exact
    // test, rounding its own way, finds the same.
    const auto beyond = [&](std::size_t side) {
        const glm::vec4& plane = planes_[side];
        const glm::vec3& normal = absNormals_[side];
        const float along = glm::dot(glm::vec3(plane), centre) + glm::dot(normal, reach) + plane.w;
        return along < -1e-4f * (glm::dot(normal, glm::abs(centre) + reach) + std::abs(plane.w));
    };
    // Renderers that follow each other in the walk tend to lie beyond the same side: that one first.
    if (beyond(lastBeyond_)) return true;
    for (std::size_t side = 0; side < planes_.size(); ++side) {
        if (side != lastBeyond_ && beyond(side)) {
            lastBeyond_ = side;
            return true;
        }
    }
    return false;
}

bool DrawList::OutsideView(const std::array<Vertex, 4>& corners) const {
    if (!cullingOn_) return false;
    // A side shared by all four corners leaves the quad out.
    unsigned shared = 0x3F;
    for (const Vertex& corner : corners) {
        shared &= Beyond(culling_, corner.position);
        if (shared == 0) return false;
    }
    return true;
}

bool DrawList::OutsideView(const glm::vec3& lower, const glm::vec3& upper) const {
    if (!cullingOn_) return false;
    // Each side is a half-space, so a box whose eight corners lie beyond one has all of it there.
    unsigned shared = 0x3F;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? upper.x : lower.x, (corner & 2) ? upper.y : lower.y,
                              (corner & 4) ? upper.z : lower.z);
        shared &= Beyond(culling_, point);
        if (shared == 0) return false;
    }
    return true;
}

float DrawList::DistanceTo(const glm::vec3& point) const {
    return perspective_ ? glm::length(point - viewer_) : glm::dot(point - viewer_, forward_);
}

void DrawList::AddMaskQuad(Texture* texture, const std::array<Vertex, 4>& corners) {
    DrawItem item;
    item.texture = texture;
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.vertexCount = 4;
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    masks_.push_back(item);
}

void DrawList::Clear() {
    cullingOn_ = false;
    items_.clear();
    drawOrder_.clear();
    masks_.clear();
    vertices_.clear();
}

namespace {
// A signed number as an unsigned one of the same order.
std::uint64_t Ordered(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }
// A float that is not a number as an unsigned one of the same order (-0 and 0 alike).
std::uint64_t Ordered(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value + 0.0f);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}
}  // namespace

void DrawList::Sort(std::vector<std::uint32_t>* lastOrder) {
    // The list index makes every key distinct, so this sorts as a stable sort would, without the
    // buffer a stable sort takes from the heap. A distance that is not a number counts as nearest,
    // which keeps the order strict. Only the small records move; the items stay where they are.
    // Layer and order, and nearness and inner order, each make one number, compared at once.
    order_.clear();
    for (std::uint32_t at = 0; at < items_.size(); ++at) {
        const DrawItem& item = items_[at];
        const float nearness = std::isnan(item.key.distance) ? std::numeric_limits<float>::infinity() : -item.key.distance;
        order_.push_back({Ordered(item.key.layer) << 32 | Ordered(item.key.order),
                          Ordered(nearness) << 32 | Ordered(item.key.innerOrder), item.key.sequence, item.index, at});
    }
    const auto before = [](const SortRecord& a, const SortRecord& b) {
        return std::tie(a.group, a.place, a.sequence, a.index) < std::tie(b.group, b.place, b.sequence, b.index);
    };
    // Every key is distinct, so an order of the records in which each comes before the next is the
    // sorted one. The last frame's order of as many items is a candidate that a walk settles.
    if (lastOrder != nullptr && lastOrder->size() == order_.size()) {
        const std::vector<std::uint32_t>& last = *lastOrder;
        std::size_t place = 1;
        while (place < last.size() && before(order_[last[place - 1]], order_[last[place]])) ++place;
        if (place >= last.size()) {
            drawOrder_ = last;
            return;
        }
    }
    if (!std::is_sorted(order_.begin(), order_.end(), before)) std::sort(order_.begin(), order_.end(), before);
    drawOrder_.clear();
    for (const SortRecord& record : order_) drawOrder_.push_back(record.at);
    if (lastOrder != nullptr) *lastOrder = drawOrder_;
}

bool DrawList::UsesStencil() const {
    return !masks_.empty() ||
           std::any_of(items_.begin(), items_.end(), [](const DrawItem& item) { return item.mask != SpriteMaskInteraction::None; });
}

// Mask shapes write 1 into the stencil where their sprite is not transparent; nothing reaches the
// colour buffer. Their quads lead the upload.
void DrawList::DrawMasks(const glm::mat4& viewProjection, bool stencilClean) {
    if (!UsesStencil()) return;
    if (!stencilClean) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    if (masks_.empty()) return;
    static Material cutout = [] {
        Material material(Shader::Find("Sprites/Mask"));
        return material;
    }();
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    std::size_t quad = 0;
    for (std::size_t i = 0; i < masks_.size();) {
        // Masks of one texture in a row go in one call: each only writes 1 where it covers.
        std::size_t end = i + 1;
        while (end < masks_.size() && masks_[end].texture == masks_[i].texture) ++end;
        cutout.Apply(viewProjection, masks_[i].texture);
        std::size_t quads = 0;
        for (std::size_t m = i; m < end; ++m) quads += masks_[m].vertexCount / 4;
        QuadBatcher::Instance().DrawQuads(quad, quads);
        quad += quads;
        i = end;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

// Items with equal values (or none) can share a batch.
static bool SameProperties(const MaterialPropertyBlock* a, const MaterialPropertyBlock* b) {
    return a == b || (a && b && *a == *b);
}

static void ApplyMaskInteraction(SpriteMaskInteraction mask) {
    if (mask == SpriteMaskInteraction::None) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(mask == SpriteMaskInteraction::VisibleInsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
}

int DrawList::Draw(const glm::mat4& viewProjection, bool stencilClean) {
    upload_.clear();
    batches_.clear();
    for (const DrawItem& mask : masks_) {
        upload_.insert(upload_.end(), vertices_.begin() + mask.firstVertex, vertices_.begin() + mask.firstVertex + mask.vertexCount);
    }
    // A list never sorted draws in the order added.
    if (drawOrder_.size() != items_.size()) {
        drawOrder_.resize(items_.size());
        for (std::uint32_t at = 0; at < items_.size(); ++at) drawOrder_[at] = at;
    }
    const auto itemAt = [this](std::size_t place) -> const DrawItem& { return items_[drawOrder_[place]]; };
    for (std::size_t i = 0; i < items_.size();) {
        const DrawItem& first = itemAt(i);
        Batch batch{i, i + 1, upload_.size() / 4, 0};
        if (!first.mesh) {
            std::size_t end = i;
            for (; end < items_.size(); ++end) {
                const DrawItem& item = itemAt(end);
                if (item.mesh || item.material != first.material || item.texture != first.texture ||
                    item.mask != first.mask || !SameProperties(item.properties, first.properties)) {
                    break;
                }
                const Vertex* corners = item.corners ? item.corners : vertices_.data() + item.firstVertex;
                upload_.insert(upload_.end(), corners, corners + item.vertexCount);
            }
            batch.endItem = end;
            batch.quads = upload_.size() / 4 - batch.firstQuad;
        }
        batches_.push_back(batch);
        i = batch.endItem;
    }
    if (!upload_.empty()) QuadBatcher::Instance().Upload(upload_.data(), upload_.size());
    DrawMasks(viewProjection, stencilClean);
    int calls = 0;
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        const Batch& batch = batches_[b];
        const DrawItem& first = itemAt(batch.firstItem);
        // The stencil state changes only where the masks do.
        if (b == 0 || first.mask != itemAt(batches_[b - 1].firstItem).mask) ApplyMaskInteraction(first.mask);
        first.material->Apply(first.mesh ? viewProjection * first.model : viewProjection, first.texture, first.properties);
        if (first.mesh) {
            first.mesh->Draw();
        } else {
            QuadBatcher::Instance().DrawQuads(batch.firstQuad, batch.quads);
        }
        ++calls;
    }
    glDisable(GL_STENCIL_TEST);
    return calls;
}

QuadBatcher& QuadBatcher::Instance() {
    static QuadBatcher batcher;
    return batcher;
}

void QuadBatcher::Prepare(std::size_t quads) {
    if (vao_ == 0 || context_ != CurrentGLContext()) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        DescribeVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        context_ = CurrentGLContext();
        quadCapacity_ = 0;
    }
    glBindVertexArray(vao_);
    if (quads > quadCapacity_) {
        // Two triangles per quad, the same for every batch: written once per size step. Quad q's
        // indices point at vertices 4q to 4q + 3, so a draw from index 6q starts at quad q.
        quadCapacity_ = std::max<std::size_t>(quads, quadCapacity_ * 2);
        std::vector<std::uint32_t> indices(quadCapacity_ * 6);
        for (std::size_t q = 0; q < quadCapacity_; ++q) {
            const auto base = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t quad[] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
}

void QuadBatcher::Upload(const Vertex* vertices, std::size_t count) {
    Prepare(count / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
}

void QuadBatcher::DrawQuads(std::size_t firstQuad, std::size_t quads) {
    if (quads == 0) return;
    // Left bound after the draw: binding the same array again costs the driver nothing, while a
    // change of array makes it set up its vertex fetch anew at the next draw. Every other user of
    // a vertex array binds its own before it touches one.
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstQuad * 6 * sizeof(std::uint32_t)));
}

void QuadBatcher::Draw(const Vertex* vertices, std::size_t count) {
    if (count / 4 == 0) return;
    Upload(vertices, count);
    DrawQuads(0, count / 4);
}

}  // namespace engine
