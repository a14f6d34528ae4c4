// The meters and read-outs of the highway atlas: digits and the multiplier figures, the combo
// ring, the star-power bar, the health meter, the star meter, and the panels and bars of the
// in-game displays.
#include <cmath>

#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

const Vec2 Centre{0.5f, 0.5f};
constexpr float Stroke = 4.5f;  // half the pen width of the digits

// A digit drawn with a round pen in a 56 x 80 box.
Shape Digit(int digit) {
    auto ring = [](Vec2 c, Vec2 half) { return Outline(Ellipse(c, half), Stroke * 2); };
    auto line = [](Vec2 a, Vec2 b) { return Capsule(a, b, Stroke); };
    auto arc = [](Vec2 c, float r, float from, float to) { return Arc(c, r, Stroke * 2, from, to); };
    switch (digit) {
    case 0: return ring({28, 40}, {17, 29});
    case 1: return Union(line({31, 11}, {31, 69}), line({31, 11}, {19, 21}));
    case 2: return Union(Union(arc({28, 26}, 15, Pi, 2 * Pi + Pi / 4), line({38.6f, 36.6f}, {12, 69})), line({12, 69}, {45, 69}));
    case 3: return Union(arc({28, 25}, 14, Pi + Pi / 5, 2 * Pi + Pi / 2), arc({28, 54}, 15, -Pi / 2, Pi - Pi / 5));
    case 4: return Union(Union(line({37, 11}, {10, 52}), line({10, 52}, {47, 52})), line({37, 30}, {37, 69}));
    case 5: return Union(Union(line({44, 11}, {17, 11}), line({17, 11}, {15, 37})), arc({28, 50}, 18, -5 * Pi / 6, 4 * Pi / 5));
    case 6: return Union(ring({28, 51}, {16, 18}), line({38, 11}, {13, 47}));
    case 7: return Union(line({11, 11}, {45, 11}), line({45, 11}, {22, 69}));
    case 8: return Union(ring({28, 24}, {13, 13}), ring({28, 54}, {16, 15}));
    default: return Union(ring({28, 29}, {16, 18}), line({43, 33}, {18, 69}));
    }
}

Shape Times() { return Union(Capsule({6, 30}, {30, 66}, Stroke), Capsule({30, 30}, {6, 66}, Stroke)); }

// White type with a dark edge, so it reads on any background; the display tints it.
void DrawType(Canvas& c, const Shape& shape) {
    c.Fill(Offset(shape, 2.5f), Solid(Hex(0x0a0a0a, 0.85f)));
    c.Fill(shape, LinearGradient({0, 8}, {0, 72}, {{0, Hex(0xffffff)}, {0.6f, Hex(0xececec)}, {1, Hex(0xb8b8b8)}}));
}

void DrawDigits(SpriteSheet& sheet) {
    for (int digit = 0; digit <= 9; ++digit) DrawType(sheet.Add("digit" + std::to_string(digit), 56, 80, Centre, 200), Digit(digit));
    DrawType(sheet.Add("digitSeparator", 24, 80, Centre, 200), Capsule({14, 66}, {9, 76}, Stroke));
    // The multiplier figures: "x" and the digit, with a glow behind for the lit state.
    for (const int m : {2, 3, 4, 6, 8}) {
        const Shape figure = Union(Translate(Times(), {10, 6}), Translate(Digit(m), {42, 6}));
        DrawType(sheet.Add("multiplier" + std::to_string(m), 112, 92, Centre, 200), figure);
        Canvas& glow = sheet.Add("multiplierGlow" + std::to_string(m), 112, 92, Centre, 200);
        glow.Glow(figure, 14, White(0.9f));
        glow.Fill(Offset(figure, 2), Solid(White(0.6f)));
    }
}

void DrawMeters(SpriteSheet& sheet) {
    // The combo ring: ten segments around the multiplier, `lit` of them bright.
    constexpr int RingSize = 192;
    const Vec2 rc{96, 96};
    for (int lit = 0; lit <= 10; ++lit) {
        Canvas& c = sheet.Add("comboRing_" + std::string(lit < 10 ? "0" : "") + std::to_string(lit), RingSize, RingSize, Centre, 200);
        c.Fill(Circle(rc, 88), RadialGradient(rc, 88, {{0, Hex(0x202428, 0.95f)}, {0.8f, Hex(0x101214, 0.95f)}, {1, Hex(0x000000, 0.9f)}}));
        for (int s = 0; s < 10; ++s) {
            const float from = -Pi / 2 + float(s) * Pi / 5 + 0.06f, to = from + Pi / 5 - 0.12f;
            const Shape segment = Arc(rc, 74, 12, from, to);
            if (s < lit) {
                c.Glow(segment, 6, White(0.5f));
                c.Fill(segment, Solid(White(1)));
            } else {
                c.Fill(segment, Solid(Hex(0x5a5f66, 0.6f)));
            }
        }
        DrawMetalRim(c, Circle(rc, 88), 5, 8, 184);
    }
    {
        // The star-power bar: a tube that the shader fills from the bottom, its frame, its spark
        // texture and the two arrows that mark half and full.
        Canvas& fill = sheet.Add("spBarFill", 48, 384, {0.5f, 0}, 256);
        fill.Fill(RoundedRect({24, 192}, {16, 186}, 16), LinearGradient({8, 0}, {40, 0},
                                                                        {{0, Hex(0xb0b0b0)}, {0.4f, Hex(0xffffff)}, {1, Hex(0x8a8a8a)}}));
        Canvas& frame = sheet.Add("spBarFrame", 64, 400, {0.5f, 0}, 256);
        frame.Fill(RoundedRect({32, 200}, {22, 194}, 22), Solid(Hex(0x0c0e10, 0.85f)));
        DrawMetalRim(frame, RoundedRect({32, 200}, {24, 196}, 24), 5, 4, 396);
        Canvas& electricity = sheet.Add("spElectricity", 64, 256, {0.5f, 0}, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float n = Noise(float(x) / 6, float(y) / 10) * 0.6f + Noise(float(x) / 3, float(y) / 4) * 0.4f;
                const float streak = std::pow(Clamp01(1 - std::abs(n - 0.5f) * 8), 2.0f);
                electricity.Blend(x, y, White(1), streak);
            }
        }
        Canvas& arrow = sheet.Add("spArrow", 48, 40, Centre, 256);
        const Shape tip = Offset(Polygon({{6, 6}, {42, 20}, {6, 34}}), -1);
        arrow.Fill(tip, LinearGradient({0, 6}, {0, 34}, {{0, Hex(0xffffff)}, {1, Hex(0xa0a0a0)}}));
        arrow.Stroke(tip, 2, Solid(Hex(0x0a0a0a, 0.85f)));
    }
    {
        // The health meter: an upright tube whose scale the game tints in the colour of the zone the
        // health is in, with marks at the zone edges (a third and 0.72 up), a needle that slides
        // along it, and one lamp per zone colour.
        constexpr float Bottom = 12, Top = 348;  // the scale, in pixels from the top of the picture
        Canvas& meter = sheet.Add("healthMeter", 72, 360, {0.5f, 0}, 256);
        const Shape tube = RoundedRect({36, 180}, {26, 176}, 20);
        meter.Fill(tube, Solid(Hex(0x0c0e10, 0.9f)));
        const Shape scale = RoundedRect({36, 180}, {15, (Top - Bottom) / 2}, 12);
        meter.Fill(scale, LinearGradient({21, 0}, {51, 0}, {{0, Hex(0x9a9a9a)}, {0.45f, Hex(0xffffff)}, {1, Hex(0x8a8a8a)}}));
        for (const float edge : {1.0f / 3.0f, 0.72f}) {
            const float y = 360 - Bottom - edge * (Top - Bottom);
            meter.Fill(RoundedRect({36, y}, {17, 2}, 1), Solid(Hex(0x0c0e10, 0.95f)));
        }
        DrawMetalRim(meter, tube, 5, 4, 356);
        const Rgba zones[] = {Hex(0xe0342c), Hex(0xf2c230), Hex(0x46d35a)};
        Canvas& needle = sheet.Add("healthNeedle", 104, 36, Centre, 256);
        const Shape pointer = Union(RoundedRect({52, 18}, {36, 4}, 3),
                                    Union(Polygon({{4, 6}, {22, 18}, {4, 30}}), Polygon({{100, 6}, {82, 18}, {100, 30}})));
        needle.Glow(pointer, 6, White(0.6f));
        needle.Fill(Offset(pointer, 1.5f), Solid(Hex(0x0a0a0a, 0.85f)));
        needle.Fill(pointer, Solid(Hex(0xf4f4f4)));
        const char* names[] = {"healthZoneLow", "healthZoneMid", "healthZoneHigh"};
        for (int z = 0; z < 3; ++z) {
            Canvas& lamp = sheet.Add(names[z], 48, 48, Centre, 256);
            lamp.Glow(Circle({24, 24}, 14), 9, WithAlpha(zones[z], 0.7f));
            lamp.Fill(Circle({24, 24}, 14), RadialGradient({20, 20}, 16, {{0, Shade(zones[z], 1.5f)}, {1, zones[z]}}));
        }
    }
}

// Stars, the star meter, and the panels and bars of the in-game displays.
void DrawDisplays(SpriteSheet& sheet) {
    const Shape star = Star({40, 42}, 5, 34, 14);
    {
        Canvas& c = sheet.Add("star", 80, 80, Centre, 200);
        c.Glow(star, 8, Hex(0xffe58a, 0.6f));
        c.Fill(star, LinearGradient({0, 8}, {0, 76}, {{0, Hex(0xfff6c8)}, {0.5f, Hex(0xffcf3a)}, {1, Hex(0xd98c10)}}));
        c.Bevel(star, 6, {0.3f, 1}, 0.4f);
        c.Stroke(star, 2, Solid(Hex(0x3a2200, 0.85f)));
    }
    {
        // The full-combo badge: a gold medal with a star, greyed by the player while the score will not
        // be saved.
        Canvas& c = sheet.Add("fullComboBadge", 96, 96, Centre, 200);
        const Shape medal = Circle({48, 48}, 42);
        c.Glow(medal, 6, Hex(0xffe58a, 0.5f));
        c.Fill(medal, LinearGradient({0, 6}, {0, 90}, {{0, Hex(0xfff0b0)}, {0.5f, Hex(0xf2b72a)}, {1, Hex(0xb8740c)}}));
        c.Stroke(medal, 3, Solid(Hex(0x3a2200, 0.9f)));
        c.Fill(Outline(Circle({48, 48}, 33), 3), Solid(Hex(0x7a4a06, 0.8f)));
        const Shape inner = Star({48, 50}, 5, 24, 10);
        c.Fill(inner, LinearGradient({0, 26}, {0, 74}, {{0, Hex(0xffffff)}, {1, Hex(0xffe07a)}}));
        c.Stroke(inner, 1.5f, Solid(Hex(0x5a3400, 0.85f)));
    }
    {
        Canvas& c = sheet.Add("starEmpty", 80, 80, Centre, 200);
        c.Fill(star, Solid(Hex(0x2a2d33, 0.9f)));
        c.Stroke(star, 2, Solid(Hex(0x8a9099, 0.9f)));
    }
    {
        Canvas& c = sheet.Add("starParticle", 32, 32, Centre, 200);
        DrawTwinkle(c, {16, 16}, 14, 0.25f);
    }
    auto bar = [&](const std::string& name, int width, int height, Rgba top, Rgba bottom) {
        Canvas& c = sheet.Add(name, width, height, {0, 0.5f}, 256);
        const Shape shape = RoundedRect({float(width) / 2, float(height) / 2}, {float(width) / 2 - 2, float(height) / 2 - 2}, float(height) / 2 - 2);
        c.Fill(shape, LinearGradient({0, 0}, {0, float(height)}, {{0, top}, {1, bottom}}));
        c.Gloss(shape, 0, float(height) / 2, 0.45f, 0.0f);
    };
    bar("starBar", 256, 24, Hex(0xffe07a), Hex(0xe0961a));
    bar("progressBar", 256, 16, Hex(0xffffff), Hex(0xb8c4d0));
    bar("countdownFill", 256, 20, Hex(0xffffff), Hex(0xa8b4c0));
    bar("versusFill", 256, 20, Hex(0xffffff), Hex(0xb0b0b0));
    auto marker = [&](const std::string& name) {
        Canvas& c = sheet.Add(name, 32, 40, Centre, 256);
        const Shape pin = Offset(Polygon({{6, 6}, {26, 6}, {26, 24}, {16, 34}, {6, 24}}), -1);
        c.Fill(pin, LinearGradient({0, 6}, {0, 34}, {{0, Hex(0xffffff)}, {1, Hex(0xb0b0b0)}}));
        c.Stroke(pin, 2, Solid(Hex(0x0a0a0a, 0.85f)));
    };
    marker("starMarker");
    marker("progressMarker");
    marker("versusEndMarker");
    {
        Canvas& c = sheet.Add("versusNeedle", 16, 96, {0.5f, 0.1f}, 256);
        c.Fill(Capsule({8, 88}, {8, 8}, 3), Solid(Hex(0xffffff)));
    }
    // Panels: dark glass with a fine light edge, sliced by the UI (a 24-pixel border).
    auto panel = [&](const std::string& name, int width, int height, Rgba tint) {
        Canvas& c = sheet.Add(name, width, height, Centre, 100);
        const Shape shape = RoundedRect({float(width) / 2, float(height) / 2}, {float(width) / 2 - 3, float(height) / 2 - 3}, 18);
        c.Fill(shape, LinearGradient({0, 0}, {0, float(height)}, {{0, WithAlpha(Shade(tint, 1.25f), 0.92f)}, {1, WithAlpha(tint, 0.92f)}}));
        c.Stroke(shape, 2, LinearGradient({0, 0}, {0, float(height)}, {{0, White(0.55f)}, {1, White(0.12f)}}));
    };
    panel("scorePanel", 192, 96, Hex(0x14181e));
    panel("comboHolder", 160, 64, Hex(0x14181e));
    panel("soloPanel", 192, 96, Hex(0x1a1630));
    panel("lyricsPanel", 256, 64, Hex(0x0c0e12));
    panel("songDetailsPanel", 256, 96, Hex(0x14181e));
    panel("newBestBanner", 256, 72, Hex(0x3a2a08));
    {
        // The visible hit window: a soft white band on the highway.
        Canvas& c = sheet.Add("hitWindow", 64, 64, Centre, 64);
        c.Fill(RoundedRect({32, 32}, {32, 30}, 0), LinearGradient({0, 0}, {0, 64}, {{0, White(0)}, {0.5f, White(0.6f)}, {1, White(0)}}));
    }
}

const AtlasRegistration digits("highway", "digits", &DrawDigits);
const AtlasRegistration meters("highway", "meters", &DrawMeters);
const AtlasRegistration displays("highway", "displays", &DrawDisplays);

}  // namespace
}  // namespace artgen::highway
