#pragma once
// A visible UI element: it fills its RectTransform with quads through a UIDrawer.
#include <array>

#include "engine/Component.h"
#include "render/Image.h"
#include "render/Mesh.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// Receives quads in the element's own units; the canvas pass moves them to the target and batches.
class UIDrawer {
public:
    virtual ~UIDrawer() = default;
    // Corners bottom-left, bottom-right, top-right, top-left; null texture draws solid colour.
    virtual void AddQuad(Texture* texture, const std::array<Vertex, 4>& corners) = 0;
    // Draws the quads added so far into the target, for an element that reads what lies under it.
    virtual void Flush() {}
};

class Graphic : public Component {
public:
    using TraitClass = Graphic;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    Graphic() { AddTrait(ComponentTrait()); }

    Color color{1.0f};
    bool raycastTarget = true;
    Material* material = nullptr;  // null: the default UI material

    RectTransform* rectTransform() const;
    virtual void Populate(UIDrawer& drawer) = 0;
    // Whether Populate covers its whole rectangle with opaque pixels, so that nothing drawn before it
    // there shows; the canvas pass leaves out what such an element hides. False unless known.
    virtual bool FillsRectOpaquely() const { return false; }
    // Whether Populate reads what is drawn under it (and flushes the drawer for that).
    virtual bool ReadsTarget() const { return false; }
};

// Four corners of a local rectangle with one colour and a uv rectangle (u0, v0, u1, v1).
std::array<Vertex, 4> MakeQuad(float x0, float y0, float x1, float y1, const Color& color,
                               float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);

}  // namespace engine::ui
