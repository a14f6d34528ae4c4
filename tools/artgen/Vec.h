#pragma once
// The small vector and colour maths of the art generator.
#include <algorithm>
#include <cmath>

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
};

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Normalize(Vec2 a) {
    const float length = Length(a);
    return length > 0 ? a / length : Vec2{0, 0};
}

// Straight (not premultiplied) colour, 0 to 1 per channel.
// Always written with all four channels, so that a missing one is a compile error.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() = default;
    constexpr Rgba(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
};

inline Rgba White(float alpha) { return {1, 1, 1, alpha}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Rgba Mix(Rgba a, Rgba b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
// Scales the colour towards black (factor < 1) or white (factor > 1), keeping alpha.
inline Rgba Shade(Rgba c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const float t = Clamp01(factor - 1);
    return {Mix(c.r, 1, t), Mix(c.g, 1, t), Mix(c.b, 1, t), c.a};
}
inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
// A colour from 0xRRGGBB.
inline Rgba Hex(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}

constexpr float Pi = 3.14159265358979f;

}  // namespace artgen
