#pragma once
// A rectangle of a texture drawn as a quad: its size in world units is the rectangle's pixel size
// divided by pixelsPerUnit, placed so that the pivot lies on the object's origin.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

class Sprite {
public:
    // rect in texture pixels from the bottom-left corner; pivot as a fraction of the rect (0.5, 0.5
    // is its centre); border (left, bottom, right, top) in pixels for sliced drawing.
    static Sprite Create(Texture* texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                         glm::vec4 border = glm::vec4(0));

    Texture* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const glm::vec4& border() const { return border_; }
    // Size in world units.
    glm::vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rect in texture coordinates: (u0, v0, u1, v1).
    glm::vec4 uvRect() const;
    // The part of the rect, as fractions of it (x0, y0, x1, y1), outside which the texture's filter
    // samples nothing but alpha 0, so that a quad cut to it draws the same picture; (0, 0, 1, 1) where
    // that cannot be told (no pixels on the CPU, mipmaps, mirrored edges), a zero-sized part where the
    // whole rect is clear. Worked out once for each texture version and rect.
    glm::vec4 visiblePart() const;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100;
    glm::vec4 border_{0};
};

}  // namespace engine
