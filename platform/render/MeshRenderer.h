#pragma once
// Draws a mesh with the object's transform.
#include "render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
public:
    Mesh* mesh = nullptr;  // not owned
    void Collect(DrawList& list) override;
};

}  // namespace engine
