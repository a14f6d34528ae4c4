// The built-in highway surfaces, each a picture of its own (an atlas with no border) so that it can
// repeat along the highway: dark brushed metal with bright edges and soft separators between the
// lanes of its instrument (five frets, four drum pads, three six-fret columns); and the built-in
// highways a profile can choose by name, in several looks. Everything along the length uses whole
// cycles of the picture's height, so it tiles seamlessly.
#include <cmath>

#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

constexpr int Width = 256, Height = 1600;

// The look of a surface: the metal's tint, the edges' colour, how strong the brushed grain is and
// whether a soft colour wash runs along it.
struct Style {
    Rgba base;       // multiplies the grain's grey
    Rgba edge;       // the bright edges' middle
    Rgba separator;  // the lane separators
    float grain;     // the grain's depth
    Rgba wash;       // alpha 0: none
};

constexpr Style DefaultStyle{{0.92f, 0.98f, 1.18f, 1}, {0.94f, 0.96f, 1.0f, 1}, {0.66f, 0.72f, 0.86f, 0.55f}, 0.012f, {0, 0, 0, 0}};

void DrawSurface(Canvas& c, int lanes, const Style& style) {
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
            const float base = (0.075f + style.grain * grain) * across;
            c.Blend(x, y, {base * style.base.r, base * style.base.g, base * style.base.b, 1}, 1);
            if (style.wash.a > 0) {
                // Two slow waves of colour along the length, one cycle each, so the picture tiles.
                const float wave = 0.5f + 0.5f * std::sin(v * 2 * Pi + u * 3.0f);
                c.Blend(x, y, style.wash, style.wash.a * wave * across);
            }
        }
    }
    // Lane separators between the lanes, and a faint centre line in each lane.
    for (int i = 1; i < lanes; ++i) {
        const float x = w * float(i) / float(lanes);
        const Shape line = [x](Vec2 p) { return std::abs(p.x - x) - 1.0f; };
        c.Glow(line, 5, WithAlpha(style.separator, 0.18f));
        c.Fill(line, Solid(style.separator));
    }
    for (int i = 0; i < lanes; ++i) {
        const float x = w * (float(i) + 0.5f) / float(lanes);
        c.Fill([x](Vec2 p) { return std::abs(p.x - x) - 0.4f; }, Solid(WithAlpha(style.separator, 0.12f)));
    }
    // Bright edges with a dark groove inside them.
    for (const float x : {6.0f, w - 6.0f}) {
        const Shape edge = [x](Vec2 p) { return std::abs(p.x - x) - 3.0f; };
        c.Fill(Offset(edge, 4), Solid(Hex(0x05060a, 0.9f)));
        c.Glow(edge, 6, WithAlpha(style.edge, 0.25f));
        c.Fill(edge, LinearGradient({x - 3, 0}, {x + 3, 0}, {{0, Shade(style.edge, 0.6f)}, {0.5f, style.edge}, {1, Shade(style.edge, 0.5f)}}));
    }
    // Faint cross marks every sixth of the picture, so the scroll reads even without beat lines.
    for (int k = 0; k < 6; ++k) {
        const float y = h * (float(k) + 0.5f) / 6;
        c.Fill([y](Vec2 p) { return std::abs(p.y - y) - 0.6f; }, Solid(WithAlpha(style.separator, 0.06f)));
    }
}

void DrawSurface(SpriteSheet& sheet, int lanes) {
    // Pixels per unit make the surface 0.96 units wide, as the highway scroller expects.
    DrawSurface(sheet.Add("Default", Width, Height, {0.5f, 0}, float(Width) / 0.96f), lanes, DefaultStyle);
}

// The built-in highways a profile can pick by name, for every instrument (so without lanes of their
// own, but "default", which stands for each instrument's own surface).
template <const Style& style, int lanes>
void DrawBuiltIn(Canvas& c) {
    DrawSurface(c, lanes, style);
}

constexpr Style Steel{{1.0f, 1.0f, 1.0f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.7f, 0.7f, 0.72f, 0.4f}, 0.02f, {0, 0, 0, 0}};
constexpr Style Ember{{1.25f, 0.8f, 0.7f, 1}, {1.0f, 0.62f, 0.25f, 1}, {0.9f, 0.45f, 0.2f, 0.45f}, 0.014f, {0.45f, 0.08f, 0.02f, 0.35f}};
constexpr Style Aurora{{0.8f, 1.05f, 1.1f, 1}, {0.55f, 1.0f, 0.85f, 1}, {0.5f, 0.9f, 0.8f, 0.45f}, 0.01f, {0.1f, 0.35f, 0.3f, 0.4f}};
constexpr Style Midnight{{0.7f, 0.75f, 1.35f, 1}, {0.55f, 0.65f, 1.0f, 1}, {0.45f, 0.5f, 0.95f, 0.45f}, 0.008f, {0.12f, 0.06f, 0.3f, 0.4f}};

const PictureRegistration defaultPicture("Highways/default", Width, Height, &DrawBuiltIn<DefaultStyle, 5>);
const PictureRegistration steelPicture("Highways/Steel", Width, Height, &DrawBuiltIn<Steel, 0>);
const PictureRegistration emberPicture("Highways/Ember", Width, Height, &DrawBuiltIn<Ember, 0>);
const PictureRegistration auroraPicture("Highways/Aurora", Width, Height, &DrawBuiltIn<Aurora, 0>);
const PictureRegistration midnightPicture("Highways/Midnight", Width, Height, &DrawBuiltIn<Midnight, 0>);

const AtlasLayoutRegistration layout("highways", {Width, 0});
const AtlasRegistration surface("highways", "default", [](SpriteSheet& sheet) { DrawSurface(sheet, 5); });
const AtlasLayoutRegistration drumLayout("highwaysDrums", {Width, 0});
const AtlasRegistration drumSurface("highwaysDrums", "default", [](SpriteSheet& sheet) { DrawSurface(sheet, 4); });
const AtlasLayoutRegistration sixFretLayout("highwaysSixFret", {Width, 0});
const AtlasRegistration sixFretSurface("highwaysSixFret", "default", [](SpriteSheet& sheet) { DrawSurface(sheet, 3); });

}  // namespace
}  // namespace artgen::highway
