// The built-in highway surfaces, each a picture of its own (an atlas with no border) so that it can
// repeat along the highway: dark brushed metal with bright edges and soft separators between the
// lanes of its instrument (five frets, four drum pads, three six-fret columns). Everything along the
// length uses whole cycles of the picture's height, so it tiles seamlessly.
#include <cmath>

#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

constexpr int Width = 256, Height = 1600;

void DrawSurface(SpriteSheet& sheet, int lanes) {
    // Pixels per unit make the surface 0.96 units wide, as the highway scroller expects.
    Canvas& c = sheet.Add("Default", Width, Height, {0.5f, 0}, float(Width) / 0.96f);
    const float w = float(Width), h = float(Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float u = (float(x) + 0.5f) / w, v = (float(y) + 0.5f) / h;
            // Brushed grain: fine streaks along the highway, in whole cycles of the height.
            float grain = 0;
            for (int k = 1; k <= 4; ++k) {
                const float phase = Noise(float(x) * 0.9f, float(k) * 7.3f) * 2 * Pi;
                grain += std::sin(v * 2 * Pi * float(k * 3) + phase) / float(k);
            }
            const float across = 1 - 0.35f * std::pow(std::abs(u - 0.5f) * 2, 2.0f);
            const float base = (0.075f + 0.012f * grain) * across;
            c.Blend(x, y, {base * 0.92f, base * 0.98f, base * 1.18f, 1}, 1);
        }
    }
    // Lane separators between the lanes, and a faint centre line in each lane.
    for (int i = 1; i < lanes; ++i) {
        const float x = w * float(i) / float(lanes);
        const Shape line = [x](Vec2 p) { return std::abs(p.x - x) - 1.0f; };
        c.Glow(line, 5, Hex(0x8aa4d6, 0.18f));
        c.Fill(line, Solid(Hex(0xa8b8dc, 0.55f)));
    }
    for (int i = 0; i < lanes; ++i) {
        const float x = w * (float(i) + 0.5f) / float(lanes);
        c.Fill([x](Vec2 p) { return std::abs(p.x - x) - 0.4f; }, Solid(Hex(0x6a7a9a, 0.12f)));
    }
    // Bright edges with a dark groove inside them.
    for (const float x : {6.0f, w - 6.0f}) {
        const Shape edge = [x](Vec2 p) { return std::abs(p.x - x) - 3.0f; };
        c.Fill(Offset(edge, 4), Solid(Hex(0x05060a, 0.9f)));
        c.Glow(edge, 6, Hex(0xc8d8ff, 0.25f));
        c.Fill(edge, LinearGradient({x - 3, 0}, {x + 3, 0}, {{0, Hex(0x8a94a8)}, {0.5f, Hex(0xf0f4ff)}, {1, Hex(0x7a8498)}}));
    }
    // Faint cross marks every sixth of the picture, so the scroll reads even without beat lines.
    for (int k = 0; k < 6; ++k) {
        const float y = h * (float(k) + 0.5f) / 6;
        c.Fill([y](Vec2 p) { return std::abs(p.y - y) - 0.6f; }, Solid(Hex(0x8aa4d6, 0.06f)));
    }
}

const AtlasLayoutRegistration layout("highways", {Width, 0});
const AtlasRegistration surface("highways", "default", [](SpriteSheet& sheet) { DrawSurface(sheet, 5); });
const AtlasLayoutRegistration drumLayout("highwaysDrums", {Width, 0});
const AtlasRegistration drumSurface("highwaysDrums", "default", [](SpriteSheet& sheet) { DrawSurface(sheet, 4); });
const AtlasLayoutRegistration sixFretLayout("highwaysSixFret", {Width, 0});
const AtlasRegistration sixFretSurface("highwaysSixFret", "default", [](SpriteSheet& sheet) { DrawSurface(sheet, 3); });

}  // namespace
}  // namespace artgen::highway
