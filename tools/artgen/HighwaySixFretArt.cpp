// The six-fret notes of the highway atlas: black, white and both-row gems (shields pointing down,
// up, and a diamond of both), their rims, tap and HOPO marks, star-power rims, the bolt and the
// open bar.
#include "AtlasRegistry.h"
#include "HighwayArtKit.h"
#include "SpriteSheet.h"

namespace artgen::highway {
namespace {

// Builds the six-fret sprites from one outline per row shape, so that bodies, rims, wells and
// marks fit over each other. DrawSixFret asks Gem for the outline and passes it to the small Draw
// helpers, each of which paints one layer on a canvas of the same size and pivot. The open bar
// repeats the idea with its own shape and a wider canvas. The sprites join the same "highway"
// atlas as the five-fret notes, and their "ghl" prefix keeps the names apart.
constexpr int Width = 128, Height = 112;
const Vec2 Centre{64, 56};
const Vec2 Pivot{0.5f, 0.5f};

// Row shapes: a shield pointing down (black), up (white), and both rows together.
Shape Gem(int kind, bool mirrored) {
    // Only the both-row shape uses this sign, as the two shields are symmetrical. Flipping x also
    // reverses the order in which the points run round the outline.
    const float m = mirrored ? -1.0f : 1.0f;
    std::vector<Vec2> black{{-48, -30}, {48, -30}, {48, 6}, {0, 40}, {-48, 6}};
    std::vector<Vec2> white{{-48, 30}, {48, 30}, {48, -6}, {0, -40}, {-48, -6}};
    // The chord of both rows leans one way (the other for a left-handed player).
    std::vector<Vec2> both{{-48 * m, -16}, {0, -48}, {48 * m, -22}, {48 * m, 16}, {0, 48}, {-48 * m, 22}};
    // Kind 0 is black, 1 is white and any other value gives both rows. The reference lets the loop
    // below move the chosen points in place.
    std::vector<Vec2>& points = kind == 0 ? black : kind == 1 ? white : both;
    for (Vec2& p : points) p = Centre + p;
    // Pulling the outline in by two pixels leaves room for what is drawn outside it: the straight
    // sides move from x 16 and 112 to 18 and 110.
    return Offset(Polygon(points), -2);
}

// Indexed by the same kind number that Gem takes, so the order must match.
const char* const RowNames[] = {"ghlBlack", "ghlWhite", "ghlBoth"};

void DrawBody(Canvas& c, const Shape& gem) {
    // The dark shape is three pixels larger and painted first, so it remains visible as a border
    // around the body.
    c.Fill(Offset(gem, 3), Solid(Hex(0x141414, 0.9f)));
    c.Fill(gem, LinearGradient({0, Centre.y - 48}, {0, Centre.y + 48}, {{0, Hex(0xffffff)}, {0.55f, Hex(0xd4d4d4)}, {1, Hex(0x8a8a8a)}}));
    c.Bevel(gem, 10, {0.4f, 1}, 0.45f);
}

// The range of 48 each way is the height of the both-row shape. The shorter shields use it too, so
// the metal is shaded by the same scale on all three.
void DrawRim(Canvas& c, const Shape& gem) { DrawMetalRim(c, gem, 6, Centre.y - 48, Centre.y + 48); }

void DrawTapWell(Canvas& c, const Shape& gem, float alpha) {
    const Shape well = Offset(gem, -13);
    c.Fill(well, Solid(Hex(0x0a0a0a, alpha)));
    c.InnerShadow(well, 6, 0.5f * alpha);
}

void DrawHopoMark(Canvas& c, const Shape& gem) {
    const Shape mark = Outline(Offset(gem, -15), 4);
    c.Glow(mark, 6, {1, 1, 1, 0.6f});
    c.Fill(mark, Solid({1, 1, 1, 1}));
}

void DrawSpRim(Canvas& c, const Shape& gem) {
    c.Glow(Outline(gem, 4), 10, Hex(0x9ff6ff, 0.85f));
    c.Fill(Outline(gem, 3), Solid(Hex(0xe0fdff)));
}

Shape Bolt(Vec2 centre, float scale) {
    std::vector<Vec2> points{{-6, -30}, {14, -30}, {4, -6}, {16, -6}, {-10, 32}, {-2, 4}, {-14, 4}};
    // The points are offsets from the bolt's centre, so scaling them before adding it keeps the
    // bolt in place.
    for (Vec2& p : points) p = centre + p * scale;
    return Polygon(points);
}

void DrawBolt(Canvas& c, Vec2 centre, float scale) {
    const Shape bolt = Bolt(centre, scale);
    c.Glow(bolt, 8, Hex(0x9ff6ff, 0.8f));
    c.Fill(bolt, LinearGradient(centre + Vec2{0, -30 * scale}, centre + Vec2{0, 30 * scale}, {{0, Hex(0xffffff)}, {1, Hex(0xbff8ff)}}));
    c.Stroke(bolt, 1.5f, Solid(Hex(0x0c2a30, 0.8f)));
}

void DrawSixFret(SpriteSheet& sheet) {
    auto add = [&](const std::string& name) -> Canvas& { return sheet.Add(name, Width, Height, Pivot, GemPixelsPerUnit); };
    for (int kind = 0; kind < 3; ++kind) {
        const std::string row = RowNames[kind];
        const Shape gem = Gem(kind, false);
        DrawBody(add(row + "Body"), gem);
        DrawHopoMark(add(row + "HopoMark"), gem);
        DrawSpRim(add(row + "SpRim"), gem);
        // The both-row rims are left to the next loop because they need a version for each hand;
        // the other both-row layers are made once, unmirrored.
        if (kind < 2) {
            DrawRim(add(row + "Overlay"), gem);
            Canvas& tap = add(row + "TapOverlay");
            DrawRim(tap, gem);
            DrawTapWell(tap, gem, 1);
        }
    }
    for (const bool lefty : {false, true}) {
        const Shape gem = Gem(2, lefty);
        const std::string suffix = lefty ? "Lefty" : "";
        DrawRim(add("ghlBothOverlay" + suffix), gem);
        Canvas& tap = add("ghlBothTapOverlay" + suffix);
        DrawRim(tap, gem);
        DrawTapWell(tap, gem, 1);
    }
    // The well on its own, without a rim and slightly see-through, unlike the opaque one inside
    // the tap overlays.
    DrawTapWell(add("ghlBothTapMark"), Gem(2, false), 0.9f);
    DrawBolt(add("ghlSpBolt"), Centre, 1);

    // The open bar across the three columns (2 units), with its bolt and marks.
    constexpr int OpenWidth = 600, OpenHeight = 72;
    const Vec2 openCentre{300, 36};
    // The bar covers x 10 to 590 and y 20 to 52; the gradient in drawBar repeats 20 and 52 as
    // plain numbers.
    const Shape bar = RoundedRect(openCentre, {290, 16}, 16);
    auto addOpen = [&](const std::string& name) -> Canvas& { return sheet.Add(name, OpenWidth, OpenHeight, Pivot, GemPixelsPerUnit); };
    auto drawBar = [&](Canvas& c) {
        c.Fill(Offset(bar, 3), Solid(Hex(0x141414, 0.9f)));
        c.Fill(bar, LinearGradient({0, 20}, {0, 52}, {{0, Hex(0xffffff)}, {0.5f, Hex(0xd0d0d0)}, {1, Hex(0x8c8c8c)}}));
        c.Bevel(bar, 6, {0.2f, 1}, 0.35f);
    };
    drawBar(addOpen("ghlOpenBody"));
    {
        Canvas& c = addOpen("ghlOpenSpBody");
        drawBar(c);
        c.Glow(Outline(bar, 3), 10, Hex(0x9ff6ff, 0.8f));
    }
    {
        Canvas& c = addOpen("ghlOpenHopoMark");
        const Shape line = RoundedRect(openCentre, {255, 3.5f}, 3.5f);
        c.Glow(line, 7, {1, 1, 1, 0.7f});
        c.Fill(line, Solid({1, 1, 1, 1}));
    }
    {
        Canvas& c = addOpen("ghlOpenTapMark");
        // This mark is 520 by 14 pixels against 510 by 7 for the HOPO line, so it frames that line
        // if both are shown.
        c.Fill(RoundedRect(openCentre, {260, 7}, 7), Solid(Hex(0x0a0a0a, 0.9f)));
    }
    // The bolt has a small canvas of its own, and at scale 1.1 it spans about y 7 to 75 of the 80
    // rows.
    DrawBolt(sheet.Add("ghlOpenBolt", 64, 80, Pivot, GemPixelsPerUnit), {32, 40}, 1.1f);
}

const AtlasRegistration sixFret("highway", "sixfret", &DrawSixFret);

}  // namespace
}  // namespace artgen::highway
