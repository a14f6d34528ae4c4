// The drum notes of the highway atlas: round toms, square toms, cymbals and the kick bar, each with
// ghost versions, highlight, accent and star-power animations.
#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

// Paints drum gems as separate body and head pictures that share one canvas size and pivot, so the
// layers line up when stacked. The shape functions derive the square and octagonal outlines from
// the same puck, Tom, that gives the round ones, and the painters below work on whichever outline
// they are given. DrawDrums builds the shapes once, runs them through the painters for still
// pictures and 16-frame animations, then paints the kick bar on a wider canvas of its own.
constexpr int Width = 160, Height = 104, FrameCount = 16;
// The face covers x 8 to 152 and y 12 to 72, and the band reaches y 88, all inside the 160 by 104
// canvas. Painters below add fixed pixel offsets to this centre, so resizing the puck means
// checking those too.
const Puck Tom{{80, 42}, 72, 30, 16};
const Vec2 Pivot{0.5f, 0.5f};

Shape SquareFace() { return RoundedRect(Tom.centre, {Tom.halfWidth, Tom.faceHalfHeight}, 14); }
// Lowering the centre by half the depth and growing the half height by as much keeps the top edge
// at y 12 (50 - 38) and puts the bottom at 88 (50 + 38).
Shape SquareSilhouette() {
    return RoundedRect(Tom.centre + Vec2{0, Tom.depth * 0.5f}, {Tom.halfWidth, Tom.faceHalfHeight + Tom.depth * 0.5f}, 14);
}
// A cymbal: a flat octagon in the camera's foreshortening, with a raised bell.
Shape CymbalFace() {
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        // Starting at Pi / 8 puts flat sides at the top, bottom, left and right. Corners then
        // reach only cos(Pi / 8), about 0.92, of the radius, which the 1.04 and 1.1 partly make
        // up: 72 * 1.04 * 0.92 is about 69 pixels.
        const float a = Pi / 8 + float(i) * Pi / 4;
        points.push_back(Tom.centre + Vec2{std::cos(a) * Tom.halfWidth * 1.04f, std::sin(a) * Tom.faceHalfHeight * 1.1f});
    }
    return Offset(Polygon(points), -2);
}

void DrawBody(Canvas& c, const Shape& silhouette, const Shape& face, float alpha) {
    // The silhouette goes down first and the face over it, so this side-to-side shading shows
    // mainly on the band. Alpha scales fills, bevel and outline alike, so a ghost fades as a
    // whole.
    c.Fill(silhouette, LinearGradient({Tom.centre.x - Tom.halfWidth, 0}, {Tom.centre.x + Tom.halfWidth, 0},
                                      {{0, Hex(0x5a5a5a, alpha)}, {0.3f, Hex(0x9a9a9a, alpha)}, {1, Hex(0x3c3c3c, alpha)}}));
    c.Fill(face, RadialGradient(Tom.centre + Vec2{-20, -12}, Tom.halfWidth * 1.3f,
                                {{0, Hex(0xffffff, alpha)}, {0.6f, Hex(0xe0e0e0, alpha)}, {1, Hex(0xa0a0a0, alpha)}}));
    c.Bevel(face, 9, {0.4f, 1}, 0.35f * alpha);
    c.Stroke(silhouette, 2.2f, Solid(Hex(0x101010, 0.85f * alpha)));
}

// The drum head: a metal hoop with a dark skin, lighter for ghosts.
void DrawTomHead(Canvas& c, const Shape& face, bool ghost, bool starPower) {
    if (starPower) c.Glow(Subtract(face, Offset(face, -6)), 9, Hex(0x9ff6ff, 0.8f));
    DrawMetalRim(c, face, ghost ? 5 : 8, Tom.centre.y - Tom.faceHalfHeight, Tom.centre.y + Tom.faceHalfHeight);
    // The skin starts 16 pixels in, while the rim is 8 wide, or 5 for a ghost. The ring between
    // them is left clear for the tinted body underneath.
    const Shape skin = Offset(face, -16);
    c.Fill(skin, RadialGradient(Tom.centre + Vec2{-12, -6}, Tom.halfWidth,
                                {{0, Hex(ghost ? 0x5a5a5a : 0x2c2c2c, ghost ? 0.5f : 0.9f)}, {1, Hex(0x080808, ghost ? 0.5f : 0.9f)}}));
    c.Fill(Ellipse(Tom.centre + Vec2{-16, -7}, {14, 3.5f}), Solid({1, 1, 1, 0.55f}));
}

// The cymbal's metal over its tinted body: a translucent sheen with lathe rings, so the lane colour
// shows through, and a bright bell.
void DrawCymbalHead(Canvas& c, bool ghost) {
    const Shape face = CymbalFace();
    const float sheen = ghost ? 0.15f : 0.3f;
    c.Fill(face, LinearGradient({0, Tom.centre.y - 30}, {0, Tom.centre.y + 30},
                                {{0, Hex(0xffffff, sheen)}, {0.5f, Hex(0x202020, sheen * 0.6f)}, {1, Hex(0xffffff, sheen * 0.8f)}}));
    for (int ring = 1; ring <= 3; ++ring) {
        c.Stroke(Scale(face, Tom.centre, Vec2{1, 1} * (1 - 0.2f * float(ring))), 1.2f, Solid(Hex(0x6f6a58, 0.45f)));
    }
    const Shape bell = Ellipse(Tom.centre + Vec2{0, -3}, {16, 8});
    c.Fill(bell, RadialGradient(Tom.centre + Vec2{-5, -7}, 18, {{0, Hex(0xffffff)}, {1, Hex(0x9c9680)}}));
    c.Stroke(face, 1.6f, Solid(Hex(0x1a1a1a, 0.85f)));
}

void DrawAccentRing(Canvas& c, const Shape& face, float phase) {
    // The cosine swells the gap from 4 pixels at phase 0 to 10 at 0.5 and back to 4 at 1, so the
    // loop closes without a jump.
    const float grow = 4 + 6 * (0.5f - 0.5f * std::cos(phase * 2 * Pi));
    c.Glow(Outline(Offset(face, grow), 3), 8, {1, 1, 1, 0.7f});
    c.Fill(Outline(Offset(face, grow), 3), Solid({1, 1, 1, 0.9f}));
}

void DrawStarPowerOverlay(Canvas& c, const Shape& face, float phase) {
    c.Fill(face, Solid({1, 1, 1, 0.15f + 0.2f * (0.5f - 0.5f * std::cos(phase * 2 * Pi))}));
    for (int i = 0; i < 3; ++i) {
        // The twinkles sit a third of a turn apart and circle once per loop. Their own phases
        // differ by a third too, wrapped below 1 by fmod, so they don't pulse together.
        const float a = phase * 2 * Pi + float(i) * 2 * Pi / 3;
        DrawTwinkle(c, Tom.centre + Vec2{std::cos(a) * 50, std::sin(a) * 18}, 8, std::fmod(phase + float(i) / 3, 1.0f));
    }
}

void DrawDrums(SpriteSheet& sheet) {
    auto add = [&](const std::string& name) -> Canvas& { return sheet.Add(name, Width, Height, Pivot, GemPixelsPerUnit); };
    auto frames = [&](const std::string& list, const std::function<void(Canvas&, float)>& draw) {
        // The draw lambdas capture this function's shapes by reference, so they must not be called
        // after DrawDrums returns.
        sheet.AddFrames(list, FrameCount, Width, Height, Pivot, GemPixelsPerUnit, draw);
    };
    const Shape tomFace = PuckFace(Tom), tomSilhouette = PuckSilhouette(Tom);
    const Shape squareFace = SquareFace(), squareSilhouette = SquareSilhouette();
    const Shape cymbalFace = CymbalFace();
    const Vec2 half{Tom.halfWidth, Tom.faceHalfHeight};

    DrawBody(add("tomBody"), tomSilhouette, tomFace, 1);
    DrawBody(add("tomGhostBody"), tomSilhouette, tomFace, 0.6f);
    DrawTomHead(add("tomHead"), tomFace, false, false);
    DrawTomHead(add("tomGhostHead"), tomFace, true, false);
    DrawTomHead(add("spTomHead"), tomFace, false, true);
    DrawTomHead(add("spTomGhostHead"), tomFace, true, true);
    DrawBody(add("squareBody"), squareSilhouette, squareFace, 1);
    DrawBody(add("squareGhostBody"), squareSilhouette, squareFace, 0.6f);
    DrawTomHead(add("squareHead"), squareFace, false, false);
    DrawTomHead(add("squareGhostHead"), squareFace, true, false);
    {
        Canvas& c = add("cymBody");
        c.Glow(cymbalFace, 6, Hex(0xffffff, 0.5f));
        c.Fill(Offset(cymbalFace, 3), Solid(Hex(0xd8d8d8)));
        c.Stroke(Offset(cymbalFace, 3), 2, Solid(Hex(0x101010, 0.85f)));
    }
    {
        Canvas& c = add("cymGhostBody");
        c.Fill(Offset(cymbalFace, 3), Solid(Hex(0xd8d8d8, 0.55f)));
        c.Stroke(Offset(cymbalFace, 3), 2, Solid(Hex(0x101010, 0.5f)));
    }
    DrawCymbalHead(add("cymHead"), false);
    DrawCymbalHead(add("cymGhostHead"), true);

    frames("tomAnimFrames", [&](Canvas& c, float p) { DrawShimmer(c, tomFace, Tom.centre, half, p, 0.5f); });
    frames("tomAccentFrames", [&](Canvas& c, float p) { DrawAccentRing(c, tomFace, p); });
    frames("spTomBodyFrames", [&](Canvas& c, float p) {
        DrawBody(c, tomSilhouette, tomFace, 1);
        DrawStarPowerOverlay(c, tomFace, p);
    });
    frames("spTomOverlayFrames", [&](Canvas& c, float p) { DrawShimmer(c, tomFace, Tom.centre, half, p, 0.8f); });
    // These frames contain the head as well as the ring, whereas tomAccentFrames and
    // cymAccentFrames hold the ring alone.
    frames("squareAccentHeadFrames", [&](Canvas& c, float p) {
        DrawTomHead(c, squareFace, false, false);
        DrawAccentRing(c, squareFace, p);
    });
    frames("squareAnimFrames", [&](Canvas& c, float p) { DrawShimmer(c, squareFace, Tom.centre, half, p, 0.5f); });
    frames("cymAnimFrames", [&](Canvas& c, float p) { DrawShimmer(c, cymbalFace, Tom.centre, half, p, 0.5f); });
    frames("cymAccentFrames", [&](Canvas& c, float p) { DrawAccentRing(c, cymbalFace, p); });
    frames("spCymOverlayFrames", [&](Canvas& c, float p) { DrawStarPowerOverlay(c, cymbalFace, p); });

    // The kick: a bar across the four pad lanes (2.5 units).
    constexpr int KickWidth = 760, KickHeight = 48;
    const Vec2 kickCentre{380, 24};
    const Shape kick = RoundedRect(kickCentre, {370, 11}, 11);
    auto addKick = [&](const std::string& name) -> Canvas& { return sheet.Add(name, KickWidth, KickHeight, Pivot, GemPixelsPerUnit); };
    {
        Canvas& c = addKick("kickBody");
        c.Fill(kick, LinearGradient({0, 13}, {0, 35}, {{0, Hex(0xffffff)}, {0.5f, Hex(0xc8c8c8)}, {1, Hex(0x808080)}}));
        c.Bevel(kick, 5, {0.2f, 1}, 0.35f);
        c.Stroke(kick, 2, Solid(Hex(0x101010, 0.85f)));
    }
    {
        Canvas& c = addKick("kickHead");
        const Shape line = RoundedRect(kickCentre + Vec2{0, -3}, {348, 2.5f}, 2.5f);
        c.Fill(line, Solid({1, 1, 1, 0.85f}));
    }
    sheet.AddFrames("kickAnimFrames", FrameCount, KickWidth, KickHeight, Pivot, GemPixelsPerUnit,
                    [&](Canvas& c, float p) { DrawShimmer(c, kick, kickCentre, {370, 11}, p, 0.55f); });
    sheet.AddFrames("spKickOverlayFrames", FrameCount, KickWidth, KickHeight, Pivot, GemPixelsPerUnit, [&](Canvas& c, float p) {
        DrawShimmer(c, kick, kickCentre, {370, 11}, p, 0.8f);
        // Offsets of -285, -95, 95 and 285 are the middles of four equal 190-pixel parts of the
        // 760-pixel canvas. Each twinkle runs a quarter loop ahead of the one to its left.
        for (int i = 0; i < 4; ++i) DrawTwinkle(c, kickCentre + Vec2{-285 + 190 * float(i), 0}, 8, std::fmod(p + 0.25f * float(i), 1.0f));
    });
}

// DrawDrums is private to this file, so constructing this object is what makes it reachable from
// outside. Objects at this scope are initialised top to bottom, so Tom and Pivot are set first.
const AtlasRegistration drums("highway", "drums", &DrawDrums);

}  // namespace
}  // namespace artgen::highway
