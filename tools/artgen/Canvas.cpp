#include "Canvas.h"

#include <cmath>

namespace artgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height)) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    const float a = Clamp01(c.a) * Clamp01(coverage);
    if (a <= 0) return;
    Rgba& dst = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    const float keep = 1 - a;
    dst.r = Clamp01(c.r) * a + dst.r * keep;
    dst.g = Clamp01(c.g) * a + dst.g * keep;
    dst.b = Clamp01(c.b) * a + dst.b * keep;
    dst.a = a + dst.a * keep;
}

template <class CoverageOf>
void Canvas::Apply(const Shape& shape, CoverageOf&& coverageOf, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float coverage = coverageOf(shape(p), p);
            if (coverage > 0) Blend(x, y, paint(p), coverage);
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    Apply(shape, [](float d, Vec2) { return Coverage(d); }, paint);
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint) {
    Apply(shape, [width](float d, Vec2) { return Coverage(std::abs(d) - width * 0.5f); }, paint);
}

void Canvas::Glow(const Shape& shape, float radius, Rgba color) {
    Apply(
        shape,
        [radius](float d, Vec2) {
            if (d <= -1) return 0.0f;
            const float t = 1 - Clamp01(std::max(d, 0.0f) / radius);
            return t * t * Clamp01(d + 1);
        },
        Solid(color));
}

namespace {
// The direction in which the distance grows (the outward normal), by central differences.
Vec2 Gradient(const Shape& shape, Vec2 p) {
    constexpr float h = 0.5f;
    return Normalize({shape({p.x + h, p.y}) - shape({p.x - h, p.y}), shape({p.x, p.y + h}) - shape({p.x, p.y - h})});
}
}  // namespace

void Canvas::Bevel(const Shape& shape, float width, Vec2 light, float strength) {
    const Vec2 towardsLight = Normalize(light) * -1.0f;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float d = shape(p);
            if (d > 0.5f || d < -width) continue;
            const float rim = 1 - SmoothStep(0, width, -d);
            const float facing = Dot(Gradient(shape, p), towardsLight);
            const float amount = rim * std::abs(facing) * strength * Coverage(d);
            Blend(x, y, facing > 0 ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 1}, amount);
        }
    }
}

void Canvas::InnerShadow(const Shape& shape, float width, float strength) {
    Apply(
        shape,
        [=](float d, Vec2) { return d > 0.5f ? 0.0f : Coverage(d) * (1 - SmoothStep(0, width, -d)) * strength; },
        Solid({0, 0, 0, 1}));
}

void Canvas::Gloss(const Shape& shape, float y0, float y1, float top, float bottom) {
    Apply(
        shape,
        [=](float d, Vec2 p) { return Coverage(d) * Mix(top, bottom, Clamp01((p.y - y0) / (y1 - y0))); },
        Solid({1, 1, 1, 1}));
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    auto byte = [](float v) { return std::uint8_t(std::lround(Clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& c = pixels_[i];
        const float a = c.a;
        bytes[i * 4 + 0] = byte(a > 0 ? c.r / a : 0);
        bytes[i * 4 + 1] = byte(a > 0 ? c.g / a : 0);
        bytes[i * 4 + 2] = byte(a > 0 ? c.b / a : 0);
        bytes[i * 4 + 3] = byte(a);
    }
    return bytes;
}

}  // namespace artgen
