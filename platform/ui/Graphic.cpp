/*
 * Finds the element's rectangle on its own game object and builds flat quads with corners running
 * counter-clockwise from the bottom-left, the order UIDrawer::AddQuad expects.
 */
#include "ui/Graphic.h"

#include "engine/GameObject.h"
#include "ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

std::array<Vertex, 4> MakeQuad(float x0, float y0, float x1, float y1, const Color& color, float u0, float v0, float u1,
                               float v1) {
    return {Vertex{{x0, y0, 0}, {u0, v0}, color}, Vertex{{x1, y0, 0}, {u1, v0}, color},
            Vertex{{x1, y1, 0}, {u1, v1}, color}, Vertex{{x0, y1, 0}, {u0, v1}, color}};
}

}  // namespace engine::ui
