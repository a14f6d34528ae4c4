// The settings pages' part of the menu skin, atlas "Menu": the outline around a row whose value is
// being edited, the on/off switch (track, knob and check mark), the value slider (track, fill and
// handle) and the two frames of a page, dim while it is only previewed and lit while it has the input.
// Tracks and bars are nine-sliced with the corner sizes the settings screen's builder uses.
#include "AtlasRegistry.h"
#include "SpriteSheet.h"

namespace artgen {
namespace {

constexpr Rgba kAccent = {1.0f, 0.62f, 0.16f, 1.0f};
constexpr Rgba kWell = {0.02f, 0.025f, 0.035f, 0.85f};

void EditingRow(SpriteSheet& sheet) {
    // The selected row's bar with an accent rim, so an edited row reads apart from a selected one;
    // nine-sliced at 22 like the plain bar.
    Canvas& c = sheet.Add("row_bar_editing", 64, 56);
    const Shape body = RoundedRect(c.centre(), {30, 26}, 14);
    c.Glow(body, 3, WithAlpha(kAccent, 0.6f));
    c.Fill(body, LinearGradient({0, 2}, {0, 54}, {{0, {1, 0.97f, 0.92f, 1}}, {1, {0.93f, 0.84f, 0.70f, 1}}}));
    c.Stroke(body, 3.0f, Solid(kAccent));
    c.Gloss(Offset(body, -3), 3, 26, 0.3f, 0.0f);
}

void Switch(SpriteSheet& sheet) {
    // A capsule track (sliced at 16), a round knob and a check mark drawn white to be tinted.
    Canvas& track = sheet.Add("switch_track", 64, 32);
    const Shape groove = RoundedRect(track.centre(), {30, 14}, 14);
    track.Fill(groove, Solid(kWell));
    track.InnerShadow(groove, 4, 0.6f);
    track.Stroke(groove, 1.2f, Solid({0.45f, 0.5f, 0.62f, 0.7f}));

    Canvas& knob = sheet.Add("switch_knob", 32, 32);
    const Shape disc = Circle(knob.centre(), 12);
    knob.Glow(disc, 3, {0, 0, 0, 0.55f});
    knob.Fill(disc, RadialGradient({13, 12}, 16, {{0, {1, 1, 1, 1}}, {1, {0.78f, 0.80f, 0.85f, 1}}}));

    Canvas& check = sheet.Add("check", 32, 32);
    const Shape mark = Union(Capsule({7, 17}, {13, 23}, 2.6f), Capsule({13, 23}, {25, 9}, 2.6f));
    check.Glow(mark, 2, {0, 0, 0, 0.5f});
    check.Fill(mark, Solid({1, 1, 1, 1}));
}

void ValueSlider(SpriteSheet& sheet) {
    // Track and fill as thin capsules (sliced at 8 left and right) and a round handle.
    Canvas& track = sheet.Add("slider_track", 32, 16);
    const Shape groove = RoundedRect(track.centre(), {15, 5}, 5);
    track.Fill(groove, Solid(kWell));
    track.InnerShadow(groove, 3, 0.5f);

    Canvas& fill = sheet.Add("slider_fill", 32, 16);
    const Shape bar = RoundedRect(fill.centre(), {15, 5}, 5);
    fill.Fill(bar, LinearGradient({0, 3}, {0, 13}, {{0, Shade(kAccent, 1.2f)}, {1, Shade(kAccent, 0.85f)}}));

    Canvas& handle = sheet.Add("slider_handle", 32, 32);
    const Shape disc = Circle(handle.centre(), 10);
    handle.Glow(disc, 3, {0, 0, 0, 0.55f});
    handle.Fill(disc, RadialGradient({14, 12}, 14, {{0, {1, 1, 1, 1}}, {1, {0.80f, 0.82f, 0.86f, 1}}}));
    handle.Stroke(disc, 1.5f, Solid(kAccent));
}

void PageFrames(SpriteSheet& sheet) {
    // The frame over a page: a faint rim while previewed, an accent rim while focused; sliced at 28.
    for (const bool focused : {false, true}) {
        Canvas& c = sheet.Add(focused ? "page_frame_focused" : "page_frame_preview", 96, 96);
        const Shape rim = RoundedRect(c.centre(), {46, 46}, 18);
        if (focused) c.Glow(rim, 4, WithAlpha(kAccent, 0.45f));
        c.Stroke(rim, focused ? 2.5f : 1.5f, Solid(focused ? kAccent : Rgba{0.5f, 0.55f, 0.66f, 0.45f}));
    }
}

void DrawSettingsSkin(SpriteSheet& sheet) {
    EditingRow(sheet);
    Switch(sheet);
    ValueSlider(sheet);
    PageFrames(sheet);
}

const AtlasRegistration registration{"Menu", "settings", DrawSettingsSkin};

}  // namespace
}  // namespace artgen
