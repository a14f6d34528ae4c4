#include "HighwayArtKit.h"

#include "AtlasRegistry.h"

#include <cmath>
#include <cstdint>

namespace artgen::highway {

namespace {
// Wide enough that the sprites pack into a picture of about 4096 x 3500.
const AtlasLayoutRegistration layout("highway", {4096, 2});
}  // namespace

Shape PuckFace(const Puck& puck) { return Ellipse(puck.centre, {puck.halfWidth, puck.faceHalfHeight}); }

Shape PuckSilhouette(const Puck& puck) {
    const Vec2 bottom = puck.centre + Vec2{0, puck.depth};
    const Shape band = RoundedRect(puck.centre + Vec2{0, puck.depth * 0.5f}, {puck.halfWidth, puck.depth * 0.5f}, 0);
    return Union(Union(PuckFace(puck), band), Ellipse(bottom, {puck.halfWidth, puck.faceHalfHeight}));
}

void DrawPuckBody(Canvas& canvas, const Puck& puck, bool hollow, float rimWidth) {
    const Shape silhouette = PuckSilhouette(puck);
    const Shape face = PuckFace(puck);
    const float left = puck.centre.x - puck.halfWidth, right = puck.centre.x + puck.halfWidth;
    // The band: darker, lit from the front-left, a thin highlight line where it meets the face.
    canvas.Fill(silhouette, LinearGradient({left, 0}, {right, 0},
                                           {{0, Hex(0x5a5a5a)}, {0.3f, Hex(0x9a9a9a)}, {0.75f, Hex(0x6e6e6e)}, {1, Hex(0x3c3c3c)}}));
    canvas.Gloss(Subtract(silhouette, Offset(face, 1)), puck.centre.y, puck.centre.y + puck.depth + puck.faceHalfHeight, 0.0f,
                 0.18f);
    // The face: bright, brightest towards the upper left.
    canvas.Fill(face, RadialGradient(puck.centre + Vec2{-puck.halfWidth * 0.3f, -puck.faceHalfHeight * 0.45f},
                                     puck.halfWidth * 1.25f, {{0, Hex(0xffffff)}, {0.55f, Hex(0xe6e6e6)}, {1, Hex(0xa8a8a8)}}));
    canvas.Bevel(face, puck.faceHalfHeight * 0.35f, {0.4f, 1}, 0.35f);
    if (hollow) {
        const Shape well = Offset(face, -rimWidth);
        canvas.Fill(well, RadialGradient(puck.centre + Vec2{0, puck.faceHalfHeight * 0.3f}, puck.halfWidth,
                                         {{0, Hex(0x2a2a2a)}, {1, Hex(0x0c0c0c)}}));
        canvas.InnerShadow(well, rimWidth * 0.8f, 0.6f);
    }
    canvas.Stroke(silhouette, 2.2f, Solid(Hex(0x101010, 0.85f)));
}

void DrawShimmer(Canvas& canvas, const Shape& face, Vec2 centre, Vec2 half, float phase, float strength) {
    // The band runs diagonally and travels from beyond the left edge to beyond the right one; its
    // brightness falls off smoothly on both sides, all inside the face.
    const float travel = (phase * 2.6f - 1.3f) * half.x;
    const Vec2 direction = Normalize({1, 0.55f});
    const float width = std::max(half.y * 0.5f, 6.0f);
    canvas.Fill(face, [=](Vec2 p) {
        const float off = std::abs(Dot(p - centre, direction) - travel) / width;
        return Rgba{1, 1, 1, strength * std::exp(-off * off * 2)};
    });
    // A fixed gloss spot, so the highlight layer always reads as wet.
    const Shape gloss = Intersect(face, Ellipse(centre + Vec2{-half.x * 0.3f, -half.y * 0.45f}, {half.x * 0.42f, half.y * 0.28f}));
    canvas.Fill(gloss, Solid({1, 1, 1, strength * 0.5f}));
}

void DrawTwinkle(Canvas& canvas, Vec2 centre, float radius, float phase) {
    const float angle = phase * Pi * 0.5f;
    const float size = radius * (0.65f + 0.35f * std::sin(phase * 2 * Pi));
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        const float a = angle + Pi * float(i) / 4;
        const float r = i % 2 == 0 ? size : size * 0.18f;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    const Shape star = Polygon(points);
    canvas.Glow(star, radius * 0.5f, {1, 1, 1, 0.5f});
    canvas.Fill(star, Solid({1, 1, 1, 1}));
}

void DrawMetalRim(Canvas& canvas, const Shape& shape, float thickness, float top, float bottom) {
    const Shape rim = Subtract(shape, Offset(shape, -thickness));
    canvas.Fill(rim, LinearGradient({0, top}, {0, bottom},
                                    {{0, Hex(0xffffff)}, {0.45f, Hex(0xc9ced6)}, {0.55f, Hex(0x8a909a)}, {1, Hex(0xdfe3ea)}}));
    canvas.Bevel(rim, thickness * 0.6f, {0.3f, 1}, 0.4f);
    canvas.Stroke(shape, 1.5f, Solid(Hex(0x1a1a1a, 0.8f)));
    canvas.Stroke(Offset(shape, -thickness), 1.2f, Solid(Hex(0x202020, 0.7f)));
}

void DrawStrip(Canvas& canvas, float coreWidth, float edgeSoftness, float coreBrightness, float alpha) {
    const float middle = float(canvas.width()) * 0.5f;
    const Shape strip = [=](Vec2 p) { return std::abs(p.x - middle) - coreWidth * 0.5f; };
    canvas.Glow(strip, edgeSoftness, {coreBrightness, coreBrightness, coreBrightness, alpha * 0.8f});
    canvas.Fill(strip, LinearGradient({middle - coreWidth * 0.5f, 0}, {middle + coreWidth * 0.5f, 0},
                                      {{0, {0.75f, 0.75f, 0.75f, alpha}},
                                       {0.5f, {coreBrightness, coreBrightness, coreBrightness, alpha}},
                                       {1, {0.75f, 0.75f, 0.75f, alpha}}}));
}

namespace {
float Hash(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}
}  // namespace

float Noise(float x, float y) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = Mix(Hash(x0, y0), Hash(x0 + 1, y0), sx);
    const float bottom = Mix(Hash(x0, y0 + 1), Hash(x0 + 1, y0 + 1), sx);
    return Mix(top, bottom, sy);
}

}  // namespace artgen::highway
