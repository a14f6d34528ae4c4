#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors, pivot, size and
// offset. Canvas units have y up; rotation and scale come from the object's Transform.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "render/Sprite.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    using TraitClass = RectTransform;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    RectTransform() { AddTrait(ComponentTrait()); }

    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};  // fractions of the parent's rect
    glm::vec2 pivot{0.5f};                       // fraction of its own rect
    glm::vec2 sizeDelta{100, 100};               // size beyond the anchors' span
    glm::vec2 anchoredPosition{0};               // pivot's offset from the anchor point

    // Its rectangle relative to its pivot, in its own units.
    Rect rect() const;
    // Own units to canvas units.
    glm::mat4 localToCanvasMatrix() const;
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetCanvasCorners() const;
    // The canvas it belongs to, or null.
    Canvas* canvas() const;
    // Whether a canvas point lies inside its rectangle.
    bool Contains(glm::vec2 canvasPoint) const;

    // Sets the size (keeping the anchors) along one or both axes.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches it over the whole parent.
    void StretchToParent();

private:
    RectTransform* parentRect() const;
    Rect parentRectangle() const;
};

}  // namespace engine::ui
