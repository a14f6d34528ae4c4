// The built-in source icons, written as pictures "Game Icons/<name>" and listed in the built-in
// icon list: round badges, each in a colour of its own with a simple emblem, legible at the small
// size the song list and the results show them.
#include <cmath>

#include "AtlasRegistry.h"
#include "Canvas.h"

namespace artgen {
namespace {

constexpr int Size = 128;
constexpr float kPi = 3.14159265f;

// The badge every icon stands on: a disc in the icon's colour with a light rim and a gloss.
void Badge(Canvas& c, Rgba colour) {
    const Shape disc = Circle(c.centre(), 58);
    c.Fill(disc, RadialGradient({52, 44}, 80, {{0, Shade(colour, 1.35f)}, {0.6f, colour}, {1, Shade(colour, 0.55f)}}));
    c.InnerShadow(disc, 6, 0.35f);
    c.Stroke(disc, 3, Solid(Shade(colour, 1.7f)));
}

void Emblem(Canvas& c, const Shape& shape) {
    c.Glow(shape, 4, {0, 0, 0, 0.45f});
    c.Fill(shape, LinearGradient({0, 30}, {0, 98}, {{0, White(1)}, {1, {0.84f, 0.86f, 0.9f, 1}}}));
}

void Finish(Canvas& c) { c.Gloss(Circle(c.centre(), 56), 8, 60, 0.28f, 0.0f); }

// The game's own charts: a bold Z.
void Zanvel(Canvas& c) {
    Badge(c, {0.12f, 0.5f, 0.95f, 1});
    Emblem(c, Polygon({{38, 36}, {92, 36}, {92, 48}, {56, 82}, {92, 82}, {92, 94}, {36, 94}, {36, 82}, {72, 48}, {38, 48}}));
    Finish(c);
}

// Charts shared by players: three figures joined in a ring.
void Community(Canvas& c) {
    Badge(c, {0.2f, 0.72f, 0.36f, 1});
    Shape figures = Ring(c.centre(), 30, 5);
    for (int i = 0; i < 3; ++i) {
        const float angle = -kPi / 2 + float(i) * 2 * kPi / 3;
        figures = Union(figures, Circle({64 + 30 * std::cos(angle), 64 + 30 * std::sin(angle)}, 12));
    }
    Emblem(c, figures);
    Finish(c);
}

// Charts made for the stage: a star.
void Encore(Canvas& c) {
    Badge(c, {0.92f, 0.62f, 0.1f, 1});
    Emblem(c, Star(c.centre(), 5, 36, 15));
    Finish(c);
}

// Drum-first packs: two crossed sticks over a drum head.
void Drumline(Canvas& c) {
    Badge(c, {0.85f, 0.18f, 0.22f, 1});
    Emblem(c, Union(Ellipse({64, 76}, {30, 14}), Union(Capsule({40, 34}, {76, 70}, 4.5f), Capsule({88, 34}, {52, 70}, 4.5f))));
    Finish(c);
}

// Charts for practice: a metronome.
void Practice(Canvas& c) {
    Badge(c, {0.55f, 0.3f, 0.85f, 1});
    Emblem(c, Subtract(Union(Polygon({{48, 96}, {80, 96}, {70, 32}, {58, 32}}), Capsule({64, 88}, {84, 44}, 3.5f)), Circle({64, 90}, 2)));
    Finish(c);
}

const PictureRegistration zanvel("Game Icons/zanvel", Size, Size, &Zanvel);
const PictureRegistration community("Game Icons/community", Size, Size, &Community);
const PictureRegistration encore("Game Icons/encore", Size, Size, &Encore);
const PictureRegistration drumline("Game Icons/drumline", Size, Size, &Drumline);
const PictureRegistration practice("Game Icons/practice", Size, Size, &Practice);

}  // namespace
}  // namespace artgen
