/*
 * Queues the mesh with the object's matrix and a sort key from the object's position, not its
 * vertices; without a mesh it adds nothing.
 */
#include "render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"

namespace engine {

void MeshRenderer::Collect(DrawList& list) {
    if (!mesh) return;
    Material* material = sharedMaterial ? sharedMaterial : RenderSettings::defaultVertexColorMaterial();
    list.AddMesh(MakeSortKey(*this, list, transform()->position()), material, mesh, transform()->localToWorldMatrix());
}

}  // namespace engine
