#pragma once
// A picture being drawn: premultiplied RGBA floats, y down from the top-left corner, pixel centres
// at half-integer positions. Every operation composites "over" what is there, with coverage from a
// shape's signed distance, so edges are anti-aliased and layers build up like paint.
#include <cstdint>
#include <vector>

#include "Paint.h"
#include "Sdf.h"

namespace artgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 centre() const { return {float(width_) * 0.5f, float(height_) * 0.5f}; }

    // Paints the inside of a shape.
    void Fill(const Shape& shape, const Paint& paint);
    // Paints a band of `width` along the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    // A soft halo of `radius` outside the shape (and under its edge), fading out quadratically.
    void Glow(const Shape& shape, float radius, Rgba color);
    // A raised edge: inside the shape, within `width` of its edge, the side facing `light` (a
    // direction in picture space, y down) brightens and the other side darkens by up to `strength`.
    void Bevel(const Shape& shape, float width, Vec2 light, float strength);
    // A shadow inside the shape along its edge, `width` wide, of up to `strength` darkness.
    void InnerShadow(const Shape& shape, float width, float strength);
    // A glossy highlight: white with alpha fading from `top` to `bottom` alpha over the shape's
    // vertical extent [y0, y1].
    void Gloss(const Shape& shape, float y0, float y1, float top, float bottom);

    // Composites a premultiplied colour over one pixel with a coverage of 0 to 1.
    void Blend(int x, int y, Rgba straight, float coverage);
    // The premultiplied pixel.
    const Rgba& At(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    // 8-bit straight RGBA, top row first.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    template <class CoverageOf>
    void Apply(const Shape& shape, CoverageOf&& coverageOf, const Paint& paint);
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Anti-aliased coverage of a pixel whose centre is `distance` from an edge.
inline float Coverage(float distance) { return Clamp01(0.5f - distance); }

}  // namespace artgen
