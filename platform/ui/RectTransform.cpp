/*
 * Computes a UI element's rectangle and its matrix to canvas units from anchors, pivot, size and
 * offset. Both are worked out by recursing through the parents until a Canvas or a parent without
 * a RectTransform ends the chain. No result is cached, so a changed field shows in the next call,
 * at a cost that grows with depth.
 */
#include "ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::parentRectangle() const {
    if (RectTransform* parent = parentRect()) return parent->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (const Canvas* own = gameObject()->GetComponent<Canvas>()) {
        const glm::vec2 size = own->size();
        return {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    const Rect parent = parentRectangle();
    // With a parent 800 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 400 + 20 =
    // 420; a pivot of 0.5 then puts the left edge at -210.
    const glm::vec2 size = glm::vec2(parent.width, parent.height) * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::mat4 RectTransform::localToCanvasMatrix() const {
    if (const Canvas* own = gameObject()->GetComponent<Canvas>()) {
        const glm::vec2 size = own->size();
        // The canvas's rectangle is centred on its origin, so moving it by half its size puts
        // canvas point (0, 0) at the bottom-left corner.
        return glm::translate(glm::mat4(1.0f), glm::vec3(size / 2.0f, 0));
    }
    const Rect parent = parentRectangle();
    const glm::vec2 parentOrigin(parent.x, parent.y), parentSize(parent.width, parent.height);
    const glm::vec2 anchorLow = parentOrigin + anchorMin * parentSize;
    const glm::vec2 anchorHigh = parentOrigin + anchorMax * parentSize;
    const glm::vec2 position = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(position, 0));
    // Points are scaled, then rotated, then moved. The local origin is the pivot, so scale and
    // rotation act around it.
    local *= glm::mat4_cast(transform()->localRotation());
    local = glm::scale(local, transform()->localScale());
    RectTransform* parentTransform = parentRect();
    return parentTransform ? parentTransform->localToCanvasMatrix() * local : local;
}

std::array<glm::vec2, 4> RectTransform::GetCanvasCorners() const {
    const Rect r = rect();
    const glm::mat4 m = localToCanvasMatrix();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
    // These corners run clockwise, unlike the order MakeQuad uses.
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

bool RectTransform::Contains(glm::vec2 canvasPoint) const {
    // Testing in the element's own units keeps the check exact for rotated and scaled elements;
    // points on the edge count as inside.
    const glm::vec4 local = glm::inverse(localToCanvasMatrix()) * glm::vec4(canvasPoint, 0, 1);
    const Rect r = rect();
    return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = parentRectangle();
    const float span = axis == 0 ? parent.width * (anchorMax.x - anchorMin.x) : parent.height * (anchorMax.y - anchorMin.y);
    // Solves the size formula in rect() for sizeDelta: a size of 420 over an anchor span of 400
    // stores 20.
    sizeDelta[axis] = size - span;
}

// The pivot needs no change, since the position and the rectangle's offset use it alike and cancel
// out. Rotation and scale still apply.
void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    sizeDelta = glm::vec2(0);
    anchoredPosition = glm::vec2(0);
}

}  // namespace engine::ui
