// The neck of the highway atlas: fret buttons and drum pads in layers, the six-fret buttons, hit
// flames, sparks, lightning, the star-power flash, particles, beat lines, lane stripes, the side
// rails and the star-power lighting overlays.
#include <cmath>

#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

// Paints the buttons of the neck, the effects that flash over them and the details of the surface,
// much of it in plain white with only alpha for shading. DrawNeck runs DrawButton once per button
// set, with a prefix and size, then adds the six-fret plates. DrawEffects turns an animation phase
// into shapes and fades; four of its animations share DrawFlame and differ by seed, spread and how
// phase becomes life. DrawSurfaceDetails makes still pictures only. Each of the three is
// registered as its own group of the highway atlas, and they share constants but no changing
// state.
constexpr int FrameCount = 16;
const Vec2 Centre{0.5f, 0.5f};

// One button: a base ring (tinted), a metal rim, a coloured cover, the head that moves, its cap and
// light, and a gloss over the cover. `prefix` names the set ("fret", "pad").
void DrawButton(SpriteSheet& sheet, const std::string& prefix, int width, int height, float ppu) {
    const float w = float(width), h = float(height);
    // Sizes are fractions of the canvas, so one recipe serves both sets. For the 160 by 112 fret
    // the centre is about (80, 47), the face runs from y 13.4 to 80.6 and the band ends at 96.3.
    const Puck base{{w * 0.5f, h * 0.42f}, w * 0.46f, h * 0.3f, h * 0.14f};
    const Shape face = PuckFace(base);
    // All layers of a set get the same size, pivot and scale, which keeps them aligned when
    // stacked.
    auto add = [&](const std::string& layer) -> Canvas& { return sheet.Add(prefix + layer, width, height, Centre, ppu); };
    {
        Canvas& c = add("Base");
        c.Fill(PuckSilhouette(base), LinearGradient({0, base.centre.y}, {0, base.centre.y + base.depth + base.faceHalfHeight},
                                                    {{0, Hex(0x9a9a9a)}, {1, Hex(0x3a3a3a)}}));
        c.Fill(face, RadialGradient(base.centre, base.halfWidth, {{0, Hex(0x202020)}, {0.7f, Hex(0x505050)}, {1, Hex(0xb0b0b0)}}));
        c.Stroke(PuckSilhouette(base), 2, Solid(Hex(0x0a0a0a, 0.9f)));
    }
    DrawMetalRim(add("BaseRim"), face, w * 0.04f, base.centre.y - base.faceHalfHeight, base.centre.y + base.faceHalfHeight);
    // The cover is a ring from 4% to 13% of the width in from the face's edge, 6.4 to 20.8 pixels
    // for the fret. Its outer edge starts where the thickness of BaseRim ends, so keep the two
    // 0.04 factors equal.
    const Shape cover = Subtract(Offset(face, -w * 0.04f), Offset(face, -w * 0.13f));
    {
        Canvas& c = add("Cover");
        c.Fill(cover, LinearGradient({0, base.centre.y - base.faceHalfHeight}, {0, base.centre.y + base.faceHalfHeight},
                                     {{0, Hex(0xffffff)}, {1, Hex(0x9c9c9c)}}));
        c.Bevel(cover, w * 0.03f, {0.3f, 1}, 0.4f);
    }
    // The ellipse is lifted by half the face height and ends only 0.1 of that height below the
    // centre, so it cuts the ring down to its upper part for the gloss.
    const Shape top = Intersect(cover, Ellipse(base.centre + Vec2{0, -base.faceHalfHeight * 0.5f}, {base.halfWidth, base.faceHalfHeight * 0.6f}));
    add("CoverTop").Gloss(top, base.centre.y - base.faceHalfHeight, base.centre.y, 0.6f, 0.0f);
    const Puck head{base.centre, base.halfWidth * 0.62f, base.faceHalfHeight * 0.62f, base.depth * 0.8f};
    {
        Canvas& c = add("Head");
        c.Fill(PuckSilhouette(head), LinearGradient({head.centre.x - head.halfWidth, 0}, {head.centre.x + head.halfWidth, 0},
                                                    {{0, Hex(0x6a6a6a)}, {0.35f, Hex(0xdadada)}, {1, Hex(0x4a4a4a)}}));
        c.Fill(PuckFace(head), RadialGradient(head.centre + Vec2{-head.halfWidth * 0.3f, -head.faceHalfHeight * 0.4f},
                                              head.halfWidth * 1.3f, {{0, Hex(0xffffff)}, {1, Hex(0xa0a0a0)}}));
        c.Stroke(PuckSilhouette(head), 2, Solid(Hex(0x0a0a0a, 0.85f)));
    }
    {
        // The cap is dim, so that the head light (often in the same colour) visibly shines.
        Canvas& c = add("HeadCover");
        const Shape cap = Offset(PuckFace(head), -w * 0.035f);
        c.Fill(cap, RadialGradient(head.centre + Vec2{-head.halfWidth * 0.25f, -head.faceHalfHeight * 0.35f},
                                   head.halfWidth, {{0, Hex(0x9a9a9a)}, {0.7f, Hex(0x6a6a6a)}, {1, Hex(0x404040)}}));
        c.Bevel(cap, w * 0.03f, {0.3f, 1}, 0.35f);
        c.Fill(Ellipse(head.centre + Vec2{-head.halfWidth * 0.3f, -head.faceHalfHeight * 0.45f},
                       {head.halfWidth * 0.35f, head.faceHalfHeight * 0.18f}),
               Solid({1, 1, 1, 0.7f}));
    }
    {
        Canvas& c = add("HeadLight");
        c.Glow(PuckFace(head), w * 0.16f, {1, 1, 1, 0.9f});
        c.Fill(PuckFace(head), RadialGradient(head.centre, head.halfWidth, {{0, White(1)}, {1, White(0.6f)}}));
    }
    // The mask fills the whole face inside the rim, not just the outline of the smaller head.
    add("HeadMask").Fill(Offset(face, -w * 0.04f), Solid({1, 1, 1, 1}));
}

void DrawSixFretButtons(SpriteSheet& sheet) {
    constexpr int Width = 144, Height = 128;
    const Vec2 c0{72, 64};
    auto plate = [&](float y, bool lefty) {
        // Lean moves the upper edge one way and the lower edge the other, 8 pixels each, and lefty
        // mirrors the slant. Plates are 44 high, so at y -24 and 24 they leave a gap of 4 pixels,
        // or 6 after the inset of 1.
        const float lean = lefty ? -8.0f : 8.0f;
        return Offset(Polygon({c0 + Vec2{-56 - lean, y - 22}, c0 + Vec2{56 - lean, y - 22}, c0 + Vec2{56 + lean, y + 22},
                               c0 + Vec2{-56 + lean, y + 22}}),
                      -1);
    };
    auto add = [&](const std::string& name) -> Canvas& { return sheet.Add(name, Width, Height, Centre, GemPixelsPerUnit); };
    auto pressed = [&](Canvas& c, const Shape& s) {
        c.Glow(s, 10, {1, 1, 1, 0.7f});
        // The gradient spans fixed canvas rows rather than the shape's own extent, so a plate
        // pressed alone has the same shades as in the pair.
        c.Fill(s, LinearGradient({0, 20}, {0, 108}, {{0, Hex(0xffffff)}, {1, Hex(0xb4b4b4)}}));
        c.Bevel(s, 7, {0.3f, 1}, 0.4f);
    };
    auto overlay = [&](Canvas& c, const Shape& s) { DrawMetalRim(c, s, 5, 20, 108); };
    pressed(add("ghlButtonPressA"), plate(-24, false));
    pressed(add("ghlButtonPressB"), plate(24, false));
    pressed(add("ghlButtonBothPressed"), Union(plate(-24, false), plate(24, false)));
    overlay(add("ghlButtonOverlayA"), plate(-24, false));
    overlay(add("ghlButtonOverlayB"), plate(24, false));
    overlay(add("ghlButtonBothOverlay"), Union(plate(-24, false), plate(24, false)));
    overlay(add("ghlButtonBothOverlayLefty"), Union(plate(-24, true), plate(24, true)));
}

// A burst of flame tongues rising from the bottom centre; `life` 0 to 1 over the animation.
void DrawFlame(Canvas& c, float life, float seed, float spread) {
    const float w = float(c.width()), h = float(c.height());
    // Full height comes at life 0.625 (1 / 1.6), and min holds it there, as the sine would
    // otherwise fall again. At life 0.25 the rise is sin(0.2 * Pi), about 0.59.
    const float rise = std::sin(std::min(life * 1.6f, 1.0f) * Pi * 0.5f);
    const float fade = 1 - SmoothStep(0.55f, 1.0f, life);
    // Canvas y grows downward, so this root lies near the bottom and the tips take a negative
    // height.
    const Vec2 root{w * 0.5f, h * 0.86f};
    Shape flame = Ellipse(root, {w * 0.22f * spread, h * 0.08f});
    for (int i = 0; i < 5; ++i) {
        // Side takes the values -1, -0.5, 0, 0.5 and 1. At full rise the middle tongue reaches 0.8
        // of the canvas height and the outer ones 0.35 + 0.45 * 0.4 = 0.53, with thinner capsules
        // too.
        const float side = (float(i) - 2) / 2;
        // Noise lies in 0 to 1, so the tip sways by at most 0.06 of the width either way while the
        // foot stays put. Sampling along life makes it flicker, and the step of 3.1 gives each
        // tongue its own track.
        const float sway = (Noise(seed + float(i) * 3.1f, life * 6) - 0.5f) * w * 0.12f;
        const float height = h * (0.35f + 0.45f * (1 - std::abs(side) * 0.6f)) * rise;
        const Vec2 tip = root + Vec2{side * w * 0.2f * spread + sway, -height};
        flame = Union(flame, Capsule(root + Vec2{side * w * 0.12f * spread, 0}, tip, w * (0.07f - 0.02f * std::abs(side))));
    }
    c.Glow(flame, w * 0.12f, {1, 1, 1, 0.55f * fade});
    c.Fill(flame, LinearGradient(root, root - Vec2{0, h * 0.8f}, {{0, White(fade)}, {0.6f, White(0.85f * fade)}, {1, White(0.2f * fade)}}));
    c.Fill(Offset(flame, -w * 0.05f), Solid({1, 1, 1, 0.8f * fade}));
}

// A jagged bolt from top to bottom, its kinks drawn from the noise at `seed`.
void DrawLightning(Canvas& c, float seed) {
    const float w = float(c.width()), h = float(c.height());
    // A shape is a function that returns a distance, so one that is far from every point is empty,
    // and the first Union yields just the first segment.
    Shape bolt = [](Vec2) { return 1e9f; };
    Vec2 from{w * 0.5f, 2};
    for (int i = 1; i <= 8; ++i) {
        // Each segment starts where the last one ended, which keeps the bolt unbroken. Kinks stay
        // within 0.35 of the width from the middle, and the last point lands at h - 2.
        const Vec2 to{w * 0.5f + (Noise(seed, float(i) * 1.7f) - 0.5f) * w * 0.7f, h * float(i) / 8 - 2};
        bolt = Union(bolt, Capsule(from, to, 2.2f));
        from = to;
    }
    c.Glow(bolt, w * 0.25f, {1, 1, 1, 0.6f});
    c.Fill(bolt, Solid({1, 1, 1, 1}));
}

void DrawEffects(SpriteSheet& sheet) {
    sheet.AddFrames("hitFlame", FrameCount, 128, 160, {0.5f, 0.1f}, GemPixelsPerUnit, [](Canvas& c, float p) { DrawFlame(c, p, 1, 1); });
    // Life swings between 0.15 and 0.45, below the 0.55 at which DrawFlame starts to fade, so a
    // held note's flame changes height without dying out.
    sheet.AddFrames("sustainEffect", FrameCount, 112, 144, {0.5f, 0.1f}, GemPixelsPerUnit,
                    [](Canvas& c, float p) { DrawFlame(c, 0.3f + 0.15f * std::sin(p * 2 * Pi), 7 + p * 3, 0.8f); });
    sheet.AddFrames("ghostFlame", FrameCount, 96, 112, {0.5f, 0.1f}, GemPixelsPerUnit, [](Canvas& c, float p) { DrawFlame(c, p, 13, 0.7f); });
    sheet.AddFrames("accentFlame", FrameCount, 160, 192, {0.5f, 0.1f}, GemPixelsPerUnit, [](Canvas& c, float p) { DrawFlame(c, p, 21, 1.3f); });
    sheet.AddFrames("openHitFlame", FrameCount, 720, 112, {0.5f, 0.1f}, GemPixelsPerUnit, [](Canvas& c, float p) {
        const float fade = 1 - SmoothStep(0.4f, 1.0f, p);
        const Shape sheetOfFlame = RoundedRect({360, 84}, {330 * (0.8f + 0.2f * p), 6 + 22 * std::sin(std::min(p * 2, 1.0f) * Pi * 0.5f)}, 20);
        c.Glow(sheetOfFlame, 28, {1, 1, 1, 0.5f * fade});
        c.Fill(sheetOfFlame, LinearGradient({0, 112}, {0, 40}, {{0, White(fade)}, {1, White(0.1f * fade)}}));
    });
    {
        Canvas& c = sheet.Add("openHitOval", 256, 96, Centre, GemPixelsPerUnit);
        const Shape ring = Outline(Ellipse({128, 48}, {112, 34}), 6);
        c.Glow(ring, 12, {1, 1, 1, 0.6f});
        c.Fill(ring, Solid({1, 1, 1, 1}));
    }
    sheet.AddFrames("holdSpark", FrameCount, 96, 96, Centre, GemPixelsPerUnit, [](Canvas& c, float p) {
        DrawTwinkle(c, {48, 48}, 30, p);
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * Pi / 3 + p * Pi;
            // Each spark flies out from 14 towards 38 pixels and wraps back to the start. The 0.37
            // step staggers them, so they don't form one growing circle.
            const float r = 14 + 24 * std::fmod(p + float(i) * 0.37f, 1.0f);
            c.Fill(Circle(Vec2{48, 48} + Vec2{std::cos(a), std::sin(a)} * r, 2.2f), Solid({1, 1, 1, 0.9f}));
        }
    });
    // The floor turns phase into a whole frame number, so the seed jumps by 5.3 per frame and each
    // bolt is a fresh one: phase 1/16 gives seed 8.3.
    sheet.AddFrames("lightning", FrameCount, 96, 320, {0.5f, 0}, GemPixelsPerUnit,
                    [](Canvas& c, float p) { DrawLightning(c, 3 + std::floor(p * FrameCount) * 5.3f); });
    sheet.AddFrames("spFlash", FrameCount, 256, 160, Centre, GemPixelsPerUnit, [](Canvas& c, float p) {
        const float fade = 1 - p;
        // The ring grows from 40 by 24 to 120 by 72, inside the 128 by 80 half canvas, as its line
        // thins from 7 pixels to 1. The added 1 keeps the line from vanishing before its alpha
        // does.
        const Shape ring = Outline(Ellipse({128, 80}, {40 + 80 * p, 24 + 48 * p}), 6 * fade + 1);
        c.Glow(ring, 16, {1, 1, 1, 0.6f * fade});
        c.Fill(ring, Solid({1, 1, 1, fade}));
        c.Fill(Ellipse({128, 80}, {40 * fade, 24 * fade}), RadialGradient({128, 80}, 40, {{0, White(fade)}, {1, White(0)}}));
    });
    {
        Canvas& c = sheet.Add("particleDot", 32, 32, Centre, GemPixelsPerUnit);
        c.Fill(Circle({16, 16}, 14), RadialGradient({16, 16}, 14, {{0, White(1)}, {0.4f, White(0.8f)}, {1, White(0)}}));
    }
    {
        Canvas& c = sheet.Add("particleSpark", 16, 48, Centre, GemPixelsPerUnit);
        const Shape streak = Capsule({8, 6}, {8, 42}, 3);
        c.Glow(streak, 4, {1, 1, 1, 0.5f});
        c.Fill(streak, LinearGradient({8, 6}, {8, 42}, {{0, White(0.2f)}, {1, White(1)}}));
    }
}

// Lines and overlays that lie on the highway surface.
void DrawSurfaceDetails(SpriteSheet& sheet) {
    {
        // A beat line: a soft-edged bar, stretched across the highway by its scale.
        Canvas& c = sheet.Add("beatLine", 256, 16, Centre, 256);
        const Shape bar = RoundedRect({128, 8}, {124, 2.5f}, 2.5f);
        c.Glow(bar, 5, {1, 1, 1, 0.5f});
        c.Fill(bar, Solid({1, 1, 1, 1}));
    }
    DrawStrip(sheet.Add("laneStripe", 32, 64, {0.5f, 0}, 128), 16, 6, 1.0f, 0.9f);
    {
        // The side rails: a bright metal edge with a groove, tileable along the highway.
        Canvas& c = sheet.Add("sideRail", 24, 128, {0.5f, 0}, 400);
        // The rail fills the full height with square ends and is shaded only from side to side, so
        // every row is alike and copies join without a seam.
        c.Fill(RoundedRect({12, 64}, {9, 64}, 0), LinearGradient({3, 0}, {21, 0},
                                                                   {{0, Hex(0x3a3a3a)}, {0.35f, Hex(0xf2f2f2)}, {0.6f, Hex(0xa8a8a8)}, {1, Hex(0x2a2a2a)}}));
        c.Fill(RoundedRect({13, 64}, {1, 64}, 0), Solid(Hex(0x1a1a1a, 0.7f)));
    }
    {
        // Star-power lighting: a pulse overlay over the whole surface, a glow at the strike line and a
        // dimmer for the rest of the neck.
        Canvas& pulse = sheet.Add("spPulseOverlay", 128, 256, {0.5f, 0}, 128);
        pulse.Fill(RoundedRect({64, 128}, {64, 128}, 0), LinearGradient({0, 256}, {0, 0}, {{0, White(0.55f)}, {1, White(0.05f)}}));
        // Two strips, each 12 pixels wide, brighten the left and right edges over the fill above;
        // both gradients are strongest at the bottom.
        pulse.Fill(Union(RoundedRect({6, 128}, {6, 128}, 0), RoundedRect({122, 128}, {6, 128}, 0)),
                   LinearGradient({0, 256}, {0, 0}, {{0, White(0.9f)}, {1, White(0.2f)}}));
    }
    {
        Canvas& c = sheet.Add("spGlow", 512, 128, Centre, 200);
        c.Fill(Ellipse({256, 64}, {250, 60}), RadialGradient({256, 64}, 250, {{0, White(0.8f)}, {0.5f, White(0.3f)}, {1, White(0)}}));
    }
    sheet.Add("spDim", 16, 16, Centre, 16).Fill(RoundedRect({8, 8}, {8, 8}, 0), Solid({1, 1, 1, 1}));
    {
        // The strike line across the neck where notes are due.
        Canvas& c = sheet.Add("strikeLine", 512, 24, Centre, 200);
        const Shape bar = RoundedRect({256, 12}, {250, 4}, 4);
        c.Glow(bar, 8, {1, 1, 1, 0.45f});
        c.Fill(bar, LinearGradient({0, 8}, {0, 16}, {{0, Hex(0xffffff)}, {1, Hex(0xa8a8a8)}}));
    }
}

void DrawNeck(SpriteSheet& sheet) {
    DrawButton(sheet, "fret", 160, 112, GemPixelsPerUnit);
    DrawButton(sheet, "pad", 192, 120, GemPixelsPerUnit);
    DrawSixFretButtons(sheet);
}

// The draw functions are private to this file, so these objects are what hands them to the atlas,
// one group each.
const AtlasRegistration neck("highway", "neck", &DrawNeck);
const AtlasRegistration effects("highway", "effects", &DrawEffects);
const AtlasRegistration surfaceDetails("highway", "surface-details", &DrawSurfaceDetails);

}  // namespace
}  // namespace artgen::highway
