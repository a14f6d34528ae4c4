// The five-fret notes of the highway atlas: gem bodies, caps, highlight animations and open-note
// bars, and the sustain tails.
#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

// Draws the gem parts as separate sprites that share one canvas size and pivot, so a body, a head
// and an animation frame line up when laid over each other. DrawNotes adds the still sprites and
// the sixteen-frame animations, using DrawHead for the caps and DrawSparkleBody for the star-power
// bodies. Open notes follow the same scheme on a wider canvas, built around the shape from
// OpenBar. DrawTails paints the sustain strips. The two constants at the end hand both functions
// to the "highway" atlas.
constexpr int GemWidth = 128, GemHeight = 96;
constexpr int FrameCount = 16;
// The face covers x 6 to 122 (64 plus or minus 58) and y 12 to 64 (38 plus or minus 26), which
// leaves 32 rows below it. The sprites' pivot is the canvas middle, y 48, so it lies ten pixels
// below the face centre.
const Puck Gem{{64, 38}, 58, 26, 16};

constexpr int OpenWidth = 720, OpenHeight = 72;
const Vec2 OpenCentre{360, 30};
// Around OpenCentre this gives a bar from x 10 to 710 and y 14 to 46. The gradient of "openBody"
// has its ends written out as 14 and 62, so it must be changed together with these values.
const Vec2 OpenHalf{350, 16};

enum class Centre { Dark, Glowing, Star };

// The cap that sits on a gem's face: a metal rim and a centre button.
void DrawHead(Canvas& canvas, Centre centre, bool starPower) {
    const Shape face = PuckFace(Gem);
    // The glow comes from a ring along the face's edge and goes down before the rim, so the metal
    // is painted over it.
    if (starPower) canvas.Glow(Subtract(face, Offset(face, -6)), 9, Hex(0x9ff6ff, 0.8f));
    DrawMetalRim(canvas, face, 7, Gem.centre.y - Gem.faceHalfHeight, Gem.centre.y + Gem.faceHalfHeight);
    // This tint must follow the rim: at 0.55 opacity it colours the metal and still lets its
    // shading show through.
    if (starPower) canvas.Fill(Subtract(face, Offset(face, -7)), Solid(Hex(0xbff8ff, 0.55f)));
    const Shape button = Ellipse(Gem.centre, {21, 9.5f});
    switch (centre) {
    case Centre::Dark:
        canvas.Fill(button, LinearGradient({0, Gem.centre.y - 9}, {0, Gem.centre.y + 9}, {{0, Hex(0x050505)}, {1, Hex(0x3a3a3a)}}));
        canvas.Stroke(button, 2, Solid(Hex(0xd8dde4, 0.9f)));
        canvas.Fill(Ellipse(Gem.centre + Vec2{-7, -3}, {6, 2.2f}), Solid({1, 1, 1, 0.8f}));
        break;
    case Centre::Glowing:
        canvas.Glow(button, 10, {1, 1, 1, 0.8f});
        canvas.Fill(button, RadialGradient(Gem.centre, 21, {{0, Hex(0xffffff)}, {1, Hex(0xe4ecf4)}}));
        break;
    case Centre::Star: {
        // Squashing the star fits it to the flattened face: its outer radius of 15 becomes 18.75
        // across and 9.3 down, close to the 21 by 9.5 button that the other two centres use.
        const Shape star = Scale(Star(Gem.centre, 5, 15, 6.5f), Gem.centre, {1.25f, 0.62f});
        canvas.Fill(star, Solid(Hex(0x0a0a0a)));
        canvas.Stroke(star, 2, Solid(Hex(0xe8ecf2, 0.9f)));
        break;
    }
    }
}

void DrawSparkleBody(Canvas& canvas, float phase, bool hollow) {
    DrawPuckBody(canvas, Gem, hollow, 13);
    // Star-power bodies breathe: a pale wash that swells and fades once per cycle.
    const float swell = 0.5f - 0.5f * std::cos(phase * 2 * Pi);
    // The opacity runs from 0.12 at phase 0 to 0.37 at phase 0.5 and back, so the last frame leads
    // into the first without a jump.
    canvas.Fill(PuckFace(Gem), Solid({1, 1, 1, 0.12f + 0.25f * swell}));
    for (int i = 0; i < 3; ++i) {
        const float a = phase * 2 * Pi + float(i) * 2 * Pi / 3;
        // The three twinkles sit a third of a turn apart on a flat ellipse and go round once per
        // cycle. Each is also a third of a cycle out of step, and fmod brings its phase back below
        // 1: at phase 0.5 the last one gets 0.5 + 0.67 = 1.17, which becomes 0.17.
        DrawTwinkle(canvas, Gem.centre + Vec2{std::cos(a) * 40, std::sin(a) * 16}, 7, std::fmod(phase + float(i) / 3, 1.0f));
    }
}

Shape OpenBar() { return RoundedRect(OpenCentre, OpenHalf, OpenHalf.y); }

void DrawNotes(SpriteSheet& sheet) {
    const Vec2 pivot{0.5f, 0.5f};
    // The return type has to be spelled out, since a lambda without it would return a Canvas by
    // value and the drawing would not reach the sheet.
    auto add = [&](const char* name) -> Canvas& { return sheet.Add(name, GemWidth, GemHeight, pivot, GemPixelsPerUnit); };

    DrawPuckBody(add("body"), Gem, false);
    // DrawSparkleBody passes the same 13, which keeps the plain and star-power tap bodies alike.
    DrawPuckBody(add("tapBody"), Gem, true, 13);
    DrawHead(add("strumHead"), Centre::Dark, false);
    DrawHead(add("hopoHead"), Centre::Glowing, false);
    DrawHead(add("altTapHead"), Centre::Star, false);
    DrawHead(add("spStrumHead"), Centre::Dark, true);
    DrawHead(add("spHopoHead"), Centre::Glowing, true);
    DrawHead(add("spAltTapHead"), Centre::Star, true);

    const Shape face = PuckFace(Gem);
    // The callback captures the local face by reference, so it may only run while DrawNotes is
    // still active.
    sheet.AddFrames("animFrames", FrameCount, GemWidth, GemHeight, pivot, GemPixelsPerUnit,
                    [&](Canvas& c, float phase) { DrawShimmer(c, face, Gem.centre, {Gem.halfWidth, Gem.faceHalfHeight}, phase, 0.55f); });
    sheet.AddFrames("spAnimFrames", FrameCount, GemWidth, GemHeight, pivot, GemPixelsPerUnit, [&](Canvas& c, float phase) {
        DrawShimmer(c, face, Gem.centre, {Gem.halfWidth, Gem.faceHalfHeight}, phase, 0.8f);
        DrawTwinkle(c, Gem.centre + Vec2{-30, -8}, 10, phase);
    });
    sheet.AddFrames("spBodyFrames", FrameCount, GemWidth, GemHeight, pivot, GemPixelsPerUnit,
                    [&](Canvas& c, float phase) { DrawSparkleBody(c, phase, false); });
    sheet.AddFrames("spTapBodyFrames", FrameCount, GemWidth, GemHeight, pivot, GemPixelsPerUnit,
                    [&](Canvas& c, float phase) { DrawSparkleBody(c, phase, true); });

    // Open notes: one bar across every lane; the body is white, the head takes the open colour.
    const Shape bar = OpenBar();
    auto addOpen = [&](const char* name) -> Canvas& { return sheet.Add(name, OpenWidth, OpenHeight, pivot, GemPixelsPerUnit); };
    {
        Canvas& c = addOpen("openBody");
        // The slab shares the bar's top edge at y 14 but reaches down to y 62 instead of 46, so 16
        // rows of it show below the head.
        const Shape slab = RoundedRect(OpenCentre + Vec2{0, 8}, OpenHalf + Vec2{0, 8}, OpenHalf.y + 4);
        c.Fill(slab, LinearGradient({0, 14}, {0, 62}, {{0, Hex(0xd0d0d0)}, {0.5f, Hex(0x8c8c8c)}, {1, Hex(0x505050)}}));
        c.Stroke(slab, 2.2f, Solid(Hex(0x101010, 0.85f)));
    }
    {
        Canvas& c = addOpen("openHead");
        c.Fill(bar, LinearGradient({0, OpenCentre.y - OpenHalf.y}, {0, OpenCentre.y + OpenHalf.y},
                                   {{0, Hex(0xffffff)}, {0.5f, Hex(0xdcdcdc)}, {1, Hex(0x9a9a9a)}}));
        c.Bevel(bar, 6, {0.2f, 1}, 0.35f);
        c.Gloss(Intersect(bar, RoundedRect(OpenCentre + Vec2{0, -7}, {OpenHalf.x - 14, 4}, 4)), 14, 30, 0.7f, 0.1f);
        c.Stroke(bar, 2, Solid(Hex(0x101010, 0.8f)));
    }
    {
        Canvas& c = addOpen("openHopoMark");
        const Shape line = RoundedRect(OpenCentre, {OpenHalf.x - 24, 4}, 4);
        c.Glow(line, 8, {1, 1, 1, 0.7f});
        c.Fill(line, Solid({1, 1, 1, 1}));
    }
    sheet.AddFrames("openAnimFrames", FrameCount, OpenWidth, OpenHeight, pivot, GemPixelsPerUnit,
                    [&](Canvas& c, float phase) { DrawShimmer(c, bar, OpenCentre, OpenHalf, phase, 0.55f); });
    sheet.AddFrames("spOpenAnimFrames", FrameCount, OpenWidth, OpenHeight, pivot, GemPixelsPerUnit, [&](Canvas& c, float phase) {
        DrawShimmer(c, bar, OpenCentre, OpenHalf, phase, 0.8f);
        // The twinkles stand at x 90, 270, 450 and 630, each a quarter of a cycle after its
        // neighbour, so they flash in turn along the bar.
        for (int i = 0; i < 4; ++i) DrawTwinkle(c, OpenCentre + Vec2{-270 + 180 * float(i), 0}, 9, std::fmod(phase + 0.25f * float(i), 1.0f));
    });
}

// Tails: vertical strips that tile along their length; the renderer stretches them to the sustain.
void DrawTails(SpriteSheet& sheet) {
    constexpr int Width = 40, Height = 128;
    // Tails pivot on the middle of one short end rather than on their centre, so their length
    // extends from the pivot in one direction.
    const Vec2 pivot{0.5f, 0};
    DrawStrip(sheet.Add("sustainNormal", Width, Height, pivot, GemPixelsPerUnit), 12, 8, 1.0f, 1.0f);
    {
        Canvas& c = sheet.Add("sustainTap", Width, Height, pivot, GemPixelsPerUnit);
        DrawStrip(c, 12, 8, 1.0f, 0.8f);
        // The dark line covers y 4 to 124, so it stops four pixels short of both ends and reads as
        // long dashes when the strip repeats.
        c.Fill(RoundedRect({20, 64}, {3, 60}, 3), Solid(Hex(0x101010, 0.7f)));
    }
    DrawStrip(sheet.Add("sustainMissed", Width, Height, pivot, GemPixelsPerUnit), 10, 5, 0.55f, 0.7f);
    {
        Canvas& c = sheet.Add("sustainHeld", Width, Height, pivot, GemPixelsPerUnit);
        DrawStrip(c, 14, 12, 1.0f, 1.0f);
        // Unlike the tap line, this one fills the whole height from 0 to 128 with square corners,
        // so repeated strips join into an unbroken line.
        c.Fill(RoundedRect({20, 64}, {2.5f, 64}, 0), Solid({1, 1, 1, 1}));
    }
    DrawStrip(sheet.Add("sustainOpen", 160, Height, pivot, GemPixelsPerUnit), 120, 16, 1.0f, 0.85f);
    {
        Canvas& c = sheet.Add("sustainHeldOpen", 160, Height, pivot, GemPixelsPerUnit);
        DrawStrip(c, 100, 24, 1.0f, 0.5f);
        c.Fill(RoundedRect({80, 64}, {4, 64}, 0), Solid({1, 1, 1, 0.9f}));
    }
}

// Nothing else here calls DrawNotes or DrawTails; they are reached through the pointers given to
// these constants.
const AtlasRegistration notes("highway", "notes", &DrawNotes);
const AtlasRegistration tails("highway", "tails", &DrawTails);

}  // namespace
}  // namespace artgen::highway
