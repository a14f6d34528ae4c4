/*
 * Keeps a mesh's arrays on the CPU and mirrors them into one interleaved vertex buffer and one
 * index buffer. The setters and Clear only mark the mesh dirty, so they need no GL context; Draw
 * runs Upload, which makes the GL objects when the current context has none and refills them when
 * dirty. The bounds have their own stale flag and are worked out when asked for.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include <glm/common.hpp>

#include "render/GL.h"
#include "render/Shader.h"

namespace engine {

// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
// array and the vertex buffer must both be bound first.
void DescribeVertexLayout() {
    glEnableVertexAttribArray(Shader::kPosition);
    glVertexAttribPointer(Shader::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(Shader::kUV);
    glVertexAttribPointer(Shader::kUV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(Shader::kColor);
    glVertexAttribPointer(Shader::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

Mesh::~Mesh() {
    // GL names belong to the context that made them, so under another context nothing is deleted.
    if (vao_ != 0 && context_ == CurrentGLContext()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

// Checks against the positions held now, so the vertices go in first; on a throw the old indices
// stay.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) throw std::invalid_argument("Triangle indices come in threes");
    for (std::uint32_t index : indices) {
        if (index >= positions_.size()) throw std::out_of_range("Triangle index past the vertices");
    }
    indices_ = std::move(indices);
    dirty_ = true;
}

const Mesh::Box& Mesh::bounds() const {
    if (boundsStale_) {
        bounds_ = {};
        if (!positions_.empty()) bounds_ = {positions_.front(), positions_.front()};
        for (const glm::vec3& p : positions_) {
            bounds_.lower = glm::min(bounds_.lower, p);
            bounds_.upper = glm::max(bounds_.upper, p);
        }
        boundsStale_ = false;
    }
    return bounds_;
}

void Mesh::Clear() {
    boundsStale_ = true;
    positions_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    dirty_ = true;
}

void Mesh::Upload() {
    if (vao_ == 0 || context_ != CurrentGLContext()) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        context_ = CurrentGLContext();
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        DescribeVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // New buffers are empty, so the arrays are sent again even if unchanged.
        dirty_ = true;
    }
    // Bound even when nothing changed, since Draw relies on it; it also carries the index buffer
    // binding that the upload below writes through.
    glBindVertexArray(vao_);
    if (!dirty_) return;
    std::vector<Vertex> vertices(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        vertices[i] = {positions_[i], i < uvs_.size() ? uvs_[i] : glm::vec2(0), i < colors_.size() ? colors_[i] : Color(1)};
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    // Indices set before the vertices shrank are dropped rather than read past the buffer.
    std::vector<std::uint32_t> valid;
    valid.reserve(indices_.size());
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        // With 4 vertices left, triangle 0, 1, 5 is skipped whole while 0, 1, 3 is kept.
        if (std::max({indices_[i], indices_[i + 1], indices_[i + 2]}) < positions_.size()) {
            valid.insert(valid.end(), indices_.begin() + static_cast<std::ptrdiff_t>(i),
                         indices_.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    drawn_ = valid.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(valid.size() * sizeof(std::uint32_t)), valid.data(),
                 GL_DYNAMIC_DRAW);
    dirty_ = false;
}

void Mesh::Draw() {
    Upload();
    // Left bound, as the quad batches leave theirs.
    if (drawn_ > 0) glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(drawn_), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
