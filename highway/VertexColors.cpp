/*
 * Builds a fade over the last fifth of a mesh's vertex order and writes it into the rendered mesh
 * once.
 */
#include "highway/VertexColors.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

namespace zanvel {

std::vector<engine::Color> VertexColors::Colors(std::size_t count) {
    std::vector<engine::Color> colors(count, engine::Color(1));
    float faded = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<float>(i) / static_cast<float>(count) <= WhiteShare) continue;
        const float b = 1 - faded;
        // The step is added after the write, so past the share b runs 1, 0.88, 0.76 and reaches 0
        // at the tenth vertex.
        colors[i] = engine::Color(b, b, b, b);
        faded = std::min(1.0f, faded + FadeStep);
    }
    return colors;
}

void VertexColors::Start() {
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) return;
    renderer->mesh->SetColors(Colors(renderer->mesh->vertices().size()));
}

}  // namespace zanvel
