#pragma once
// Triangles with positions, texture coordinates and colours, kept on the CPU and uploaded to a
// vertex buffer when they changed.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/Image.h"

namespace engine {

struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Arrays of one length each; missing uvs are 0 and missing colours white.
    void SetVertices(std::vector<glm::vec3> positions) {
        positions_ = std::move(positions);
        dirty_ = boundsStale_ = true;
    }
    void SetUVs(std::vector<glm::vec2> uvs) { uvs_ = std::move(uvs); dirty_ = true; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); dirty_ = true; }
    // Three indices per triangle; indices past the vertex count are rejected (std::out_of_range).
    void SetTriangles(std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return positions_; }
    const std::vector<glm::vec2>& uv() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return indices_; }
    void Clear();
    // The box around its vertices (lower above upper while it has none).
    struct Box {
        glm::vec3 lower{1.0f}, upper{0.0f};
    };
    const Box& bounds() const;

    // Uploads if needed and draws the triangles with whatever program is in use.
    void Draw();

private:
    void Upload();
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    bool dirty_ = true;
    mutable bool boundsStale_ = true;
    mutable Box bounds_;
    std::size_t drawn_ = 0;
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::uint32_t context_ = 0;
};

// Sets the vertex layout of the bound vertex array for Vertex records.
void DescribeVertexLayout();

}  // namespace engine
