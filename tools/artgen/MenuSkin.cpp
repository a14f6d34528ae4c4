// The menu skin, atlas "Menu": the dark panels behind every list, the bar behind the selected row
// and its accent, the difficulty pie (disc, rings and tier-3 ring), the frame around a pie and the
// instrument icons on it, the scroll bar, the strip behind the tips line and the best-score marks. Bars and pies are drawn in light neutral tones because the
// menus tint them; the panels carry their own colour. Rounded shapes are meant to be drawn nine-sliced
// with the corner sizes the game's skin table gives (menus/MenuSkin.h).
#include "AtlasRegistry.h"
#include "SpriteSheet.h"

namespace artgen {
namespace {

constexpr Rgba kPanelTop = {0.105f, 0.118f, 0.153f, 0.96f};
constexpr Rgba kPanelBottom = {0.063f, 0.071f, 0.094f, 0.96f};
constexpr Rgba kPanelEdge = {0.38f, 0.43f, 0.55f, 0.55f};
constexpr Rgba kAccent = {1.0f, 0.62f, 0.16f, 1.0f};

void Panel(SpriteSheet& sheet) {
    // 96 x 96 with corners of radius 18; nine-sliced at 28.
    Canvas& c = sheet.Add("panel", 96, 96);
    const Shape body = RoundedRect(c.centre(), {46, 46}, 18);
    c.Glow(body, 2.0f, {0, 0, 0, 0.5f});
    c.Fill(body, LinearGradient({0, 2}, {0, 94}, {{0, kPanelTop}, {1, kPanelBottom}}));
    c.InnerShadow(body, 6, 0.35f);
    c.Stroke(body, 1.5f, Solid(kPanelEdge));
    c.Gloss(Offset(body, -2), 2, 30, 0.07f, 0.0f);
}

void RowBar(SpriteSheet& sheet) {
    // The selected row's bar: a light capsule-ended bar with a soft top sheen; nine-sliced at 22.
    Canvas& c = sheet.Add("row_bar", 64, 56);
    const Shape body = RoundedRect(c.centre(), {30, 26}, 14);
    c.Fill(body, LinearGradient({0, 2}, {0, 54}, {{0, {1, 1, 1, 1}}, {1, {0.80f, 0.82f, 0.86f, 1}}}));
    c.Bevel(body, 4, {0, 1}, 0.25f);
    c.Gloss(Offset(body, -2), 2, 26, 0.35f, 0.0f);
}

void Accent(SpriteSheet& sheet) {
    // A glowing notch at the selected row's left edge; stretched vertically.
    Canvas& c = sheet.Add("row_accent", 24, 56);
    const Shape notch = RoundedRect({10, 28}, {4, 22}, 4);
    c.Glow(notch, 7, WithAlpha(kAccent, 0.55f));
    c.Fill(notch, LinearGradient({0, 6}, {0, 50}, {{0, Shade(kAccent, 1.25f)}, {1, Shade(kAccent, 0.8f)}}));
}

void Pie(SpriteSheet& sheet) {
    // Drawn white and tinted by tier: the disc that fills, the dark well behind it, the plain ring
    // and the notched ring of the top tier.
    const Vec2 centre{40, 40};
    Canvas& disc = sheet.Add("pie_fill", 80, 80);
    disc.Fill(Circle(centre, 30), RadialGradient({34, 32}, 34, {{0, {1, 1, 1, 1}}, {1, {0.78f, 0.78f, 0.78f, 1}}}));

    Canvas& well = sheet.Add("pie_well", 80, 80);
    well.Fill(Circle(centre, 31), Solid({0.03f, 0.035f, 0.05f, 0.92f}));
    well.InnerShadow(Circle(centre, 31), 5, 0.5f);

    Canvas& ring = sheet.Add("pie_ring", 80, 80);
    const Shape band = Ring(centre, 33, 4.5f);
    ring.Glow(band, 2, {0, 0, 0, 0.6f});
    ring.Fill(band, LinearGradient({0, 6}, {0, 74}, {{0, {1, 1, 1, 1}}, {1, {0.7f, 0.72f, 0.76f, 1}}}));

    Canvas& tier3 = sheet.Add("pie_ring_tier3", 80, 80);
    const Shape spiked = Union(Ring(centre, 33, 4.5f), Subtract(Star(centre, 12, 39, 33), Circle(centre, 31)));
    tier3.Glow(spiked, 2, {0, 0, 0, 0.6f});
    tier3.Fill(spiked, LinearGradient({0, 1}, {0, 79}, {{0, {1, 1, 1, 1}}, {1, {0.72f, 0.72f, 0.76f, 1}}}));
}

void PieFrame(SpriteSheet& sheet) {
    // The tile around an instrument's pie; the active one is lit, the inactive one dim. Sliced at 20.
    for (const bool active : {true, false}) {
        Canvas& c = sheet.Add(active ? "pie_frame_active" : "pie_frame_inactive", 64, 64);
        const Shape tile = RoundedRect(c.centre(), {30, 30}, 12);
        c.Fill(tile, Solid(active ? Rgba{0.17f, 0.19f, 0.25f, 0.95f} : Rgba{0.09f, 0.10f, 0.13f, 0.85f}));
        c.Stroke(tile, 1.5f, Solid(active ? WithAlpha(kAccent, 0.9f) : Rgba{0.3f, 0.32f, 0.38f, 0.5f}));
    }
}

void ScrollBar(SpriteSheet& sheet) {
    // Track and handle, capsules drawn upright; sliced at 8 top and bottom.
    Canvas& track = sheet.Add("scroll_track", 16, 64);
    const Shape groove = RoundedRect(track.centre(), {5, 30}, 5);
    track.Fill(groove, Solid({0.02f, 0.02f, 0.03f, 0.7f}));
    track.InnerShadow(groove, 3, 0.5f);

    Canvas& handle = sheet.Add("scroll_handle", 16, 64);
    const Shape grip = RoundedRect(handle.centre(), {5, 30}, 5);
    handle.Fill(grip, LinearGradient({0, 2}, {16, 2}, {{0, Shade(kAccent, 1.2f)}, {1, Shade(kAccent, 0.85f)}}));
    handle.Gloss(grip, 2, 20, 0.3f, 0.0f);
}

void TipsStrip(SpriteSheet& sheet) {
    // The strip behind the tips line: dark in the middle, fading out at both ends, with a thin light
    // rule along its top. Stretched horizontally.
    Canvas& c = sheet.Add("tips_strip", 256, 48);
    const Shape strip = RoundedRect(c.centre(), {128, 24}, 0);
    c.Fill(strip, [](Vec2 p) {
        const float fade = SmoothStep(0, 60, p.x) * SmoothStep(256, 196, p.x);
        return Rgba{0.04f, 0.045f, 0.06f, 0.85f * fade};
    });
    const Shape rule = RoundedRect({128, 1.5f}, {128, 1}, 0);
    c.Fill(rule, [](Vec2 p) {
        const float fade = SmoothStep(0, 80, p.x) * SmoothStep(256, 176, p.x);
        return Rgba{kPanelEdge.r, kPanelEdge.g, kPanelEdge.b, 0.9f * fade};
    });
}

void ButtonGlyphs(SpriteSheet& sheet) {
    // The glyphs of the button tips, drawn light so that the game tints them with the fret's colour:
    // a guitar's round fret button, a six-fret guitar's upright key, a drum pad and a key cap for
    // the keyboard and the system buttons (its label is text laid over it).
    Canvas& fret = sheet.Add("glyph_fret", 64, 64);
    const Shape button = Circle(fret.centre(), 24);
    fret.Glow(button, 3, {0, 0, 0, 0.55f});
    fret.Fill(button, RadialGradient({26, 24}, 30, {{0, {1, 1, 1, 1}}, {1, {0.68f, 0.68f, 0.70f, 1}}}));
    fret.Stroke(button, 2.5f, Solid({1, 1, 1, 0.9f}));
    fret.Gloss(Offset(button, -4), 12, 32, 0.45f, 0.0f);

    Canvas& six = sheet.Add("glyph_sixfret", 64, 64);
    const Shape key = RoundedRect(six.centre(), {16, 24}, 7);
    six.Glow(key, 3, {0, 0, 0, 0.55f});
    six.Fill(key, LinearGradient({0, 8}, {0, 56}, {{0, {1, 1, 1, 1}}, {1, {0.70f, 0.71f, 0.74f, 1}}}));
    six.Bevel(key, 3, {0, 1}, 0.3f);

    Canvas& pad = sheet.Add("glyph_pad", 64, 64);
    const Shape head = Circle(pad.centre(), 25);
    pad.Glow(head, 3, {0, 0, 0, 0.55f});
    pad.Fill(head, Solid({0.82f, 0.82f, 0.84f, 1}));
    pad.Fill(Circle(pad.centre(), 18), RadialGradient({30, 28}, 22, {{0, {1, 1, 1, 1}}, {1, {0.78f, 0.78f, 0.80f, 1}}}));
    pad.Stroke(Circle(pad.centre(), 25), 2, Solid({1, 1, 1, 1}));

    Canvas& cap = sheet.Add("glyph_key", 96, 48);
    const Shape body = RoundedRect(cap.centre(), {44, 20}, 8);
    cap.Glow(body, 2, {0, 0, 0, 0.6f});
    cap.Fill(body, LinearGradient({0, 4}, {0, 44}, {{0, {0.26f, 0.28f, 0.34f, 1}}, {1, {0.15f, 0.16f, 0.20f, 1}}}));
    cap.Stroke(body, 1.5f, Solid({0.62f, 0.66f, 0.76f, 0.9f}));
    cap.Gloss(Offset(body, -2), 4, 20, 0.12f, 0.0f);
}

void Field(SpriteSheet& sheet) {
    // The dark inset a text is typed into, with a faint light rim; nine-sliced at 16.
    Canvas& c = sheet.Add("field", 64, 48);
    const Shape well = RoundedRect(c.centre(), {30, 22}, 10);
    c.Fill(well, LinearGradient({0, 2}, {0, 46}, {{0, {0.02f, 0.025f, 0.035f, 0.96f}}, {1, {0.05f, 0.055f, 0.07f, 0.96f}}}));
    c.InnerShadow(well, 5, 0.6f);
    c.Stroke(well, 1.2f, Solid(WithAlpha(kPanelEdge, 0.8f)));
}

void ServerMarks(SpriteSheet& sheet) {
    // The server browser's marks, drawn light for the rows to tint: a check for a server that takes
    // players, a padlock for one with a password, the arrow of the sort column (pointing down; the
    // game turns it for an ascending sort) and the open ring that spins while servers are asked.
    Canvas& check = sheet.Add("mark_check", 48, 48);
    const Shape tick = Union(Capsule({11, 25}, {20, 34}, 3.5f), Capsule({20, 34}, {37, 14}, 3.5f));
    check.Fill(tick, Solid({1, 1, 1, 1}));

    Canvas& lock = sheet.Add("mark_lock", 48, 48);
    const Shape shackle = Arc({24, 20}, 9, 3.5f, 3.14159265f, 2 * 3.14159265f);
    const Shape body = RoundedRect({24, 31}, {13, 10}, 3);
    lock.Fill(Union(Subtract(body, Circle({24, 30}, 3)), Union(shackle, Union(Capsule({15, 20}, {15, 24}, 1.75f),
                                                                                Capsule({33, 20}, {33, 24}, 1.75f)))),
              Solid({1, 1, 1, 1}));

    // The mark of unread news: a round badge with an exclamation mark cut out of it, drawn white for
    // the wiggle to tint.
    Canvas& notice = sheet.Add("mark_exclamation", 48, 48);
    const Shape stroke = Union(Capsule({24, 11}, {24, 27}, 3.5f), Circle({24, 35}, 3.5f));
    notice.Fill(Subtract(Circle(notice.centre(), 20), stroke), Solid({1, 1, 1, 1}));

    Canvas& arrow = sheet.Add("sort_arrow", 32, 32);
    arrow.Fill(Polygon({{6, 11}, {26, 11}, {16, 23}}), Solid({1, 1, 1, 1}));

    Canvas& ring = sheet.Add("load_ring", 64, 64);
    const Shape arc = Arc(ring.centre(), 22, 5, 0.0f, 4.7f);
    ring.Glow(arc, 3, WithAlpha(kAccent, 0.5f));
    ring.Fill(arc, Solid(kAccent));
}

void InstrumentIcons(SpriteSheet& sheet) {
    // The instruments of the difficulty pies, drawn light for the pies to tint: a guitar, a bass (a
    // longer, thinner neck), a snare drum with two sticks and a keyboard with its black keys cut out.
    const Paint light = LinearGradient({0, 4}, {0, 60}, {{0, {1, 1, 1, 1}}, {1, {0.80f, 0.82f, 0.86f, 1}}});
    auto stringed = [&](const char* name, float neckRadius, Vec2 headEnd) {
        Canvas& c = sheet.Add(name, 64, 64);
        const Shape body = Subtract(Union(Circle({22, 44}, 13), Circle({31, 35}, 10)), Circle({24, 42}, 3.5f));
        const Shape neck = Capsule({30, 34}, headEnd, neckRadius);
        const Shape head = Capsule(headEnd, {headEnd.x + 4, headEnd.y - 4}, neckRadius + 2);
        const Shape guitar = Union(body, Union(neck, head));
        c.Glow(guitar, 2, {0, 0, 0, 0.5f});
        c.Fill(guitar, light);
    };
    stringed("icon_guitar", 3.0f, {50, 14});
    stringed("icon_bass", 2.2f, {54, 9});

    Canvas& drums = sheet.Add("icon_drums", 64, 64);
    const Shape shell = Union(Ellipse({32, 36}, {21, 7}), Union(RoundedRect({32, 44}, {21, 8}, 3), Ellipse({32, 52}, {21, 6})));
    const Shape drum = Subtract(shell, Outline(Ellipse({32, 36}, {21, 7}), 2.0f));
    const Shape sticks = Union(Capsule({12, 8}, {30, 30}, 2.2f), Capsule({52, 8}, {34, 30}, 2.2f));
    drums.Glow(Union(drum, sticks), 2, {0, 0, 0, 0.5f});
    drums.Fill(Union(drum, sticks), light);

    Canvas& keys = sheet.Add("icon_keys", 64, 64);
    Shape board = RoundedRect({32, 34}, {27, 16}, 4);
    for (float x : {17.0f, 25.0f, 32.0f, 39.0f, 47.0f}) board = Subtract(board, RoundedRect({x, 38}, {0.8f, 12}, 0));
    for (float x : {21.0f, 29.0f, 43.0f}) board = Subtract(board, RoundedRect({x, 27}, {2.6f, 9}, 1));
    keys.Glow(board, 2, {0, 0, 0, 0.5f});
    keys.Fill(board, light);
}

void ScoreMarks(SpriteSheet& sheet) {
    // A song row's best-score marks, drawn light for the rows to tint: the star before the star count
    // and the badge of a full combo (its letters are a label over it).
    Canvas& star = sheet.Add("mark_star", 48, 48);
    const Shape tips = Star({24, 25}, 5, 21, 9);
    star.Glow(tips, 2, {0, 0, 0, 0.5f});
    star.Fill(tips, RadialGradient({20, 18}, 26, {{0, {1, 1, 1, 1}}, {1, {0.82f, 0.82f, 0.84f, 1}}}));

    Canvas& badge = sheet.Add("mark_full_combo", 64, 40);
    const Shape plate = RoundedRect(badge.centre(), {28, 15}, 8);
    badge.Glow(plate, 2, {0, 0, 0, 0.55f});
    badge.Fill(plate, LinearGradient({0, 4}, {0, 36}, {{0, {1, 1, 1, 1}}, {1, {0.78f, 0.78f, 0.80f, 1}}}));
    badge.Gloss(Offset(plate, -2), 3, 16, 0.35f, 0.0f);
}

void DrawMenuSkin(SpriteSheet& sheet) {
    Panel(sheet);
    RowBar(sheet);
    Accent(sheet);
    Pie(sheet);
    PieFrame(sheet);
    ScrollBar(sheet);
    TipsStrip(sheet);
    ButtonGlyphs(sheet);
    Field(sheet);
    ServerMarks(sheet);
    InstrumentIcons(sheet);
    ScoreMarks(sheet);
}

const AtlasRegistration registration{"Menu", "skin", DrawMenuSkin};
const AtlasLayoutRegistration layout{"Menu", {512, 2}};

}  // namespace
}  // namespace artgen
