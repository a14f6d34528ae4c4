// The hidden ball game, atlas "Pong": the paddles, the court's walls and centre dashes, the ball's own
// looks (five that spin and a glossy orb that does not) and the two layers of the ball's face. The
// paddles, the face and the court parts are drawn in light neutral tones because the game tints them.
#include <cmath>

#include "AtlasRegistry.h"
#include "SpriteSheet.h"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;

void Paddle(SpriteSheet& sheet) {
    // 0.36 x 2 units: a glowing capsule with a bright core line.
    Canvas& c = sheet.Add("paddle", 36, 200);
    const Shape body = RoundedRect(c.centre(), {10, 92}, 10);
    c.Glow(body, 6, White(0.45f));
    c.Fill(body, LinearGradient({4, 0}, {32, 0}, {{0, White(1)}, {0.5f, {0.86f, 0.88f, 0.92f, 1}}, {1, {0.62f, 0.64f, 0.7f, 1}}}));
    c.Bevel(body, 3, {-1, 0}, 0.3f);
    c.Fill(Capsule({15, 20}, {15, 180}, 1.6f), Solid(White(0.8f)));
}

void Court(SpriteSheet& sheet) {
    Canvas& wall = sheet.Add("wall", 128, 24);
    const Shape bar = RoundedRect(wall.centre(), {60, 5}, 5);
    wall.Glow(bar, 6, White(0.35f));
    wall.Fill(bar, LinearGradient({0, 6}, {0, 18}, {{0, White(1)}, {1, {0.7f, 0.72f, 0.78f, 1}}}));

    Canvas& dash = sheet.Add("centre_dash", 16, 48);
    dash.Fill(RoundedRect(dash.centre(), {4, 18}, 4), Solid(White(0.9f)));
}

// One spinning look of the ball: a shape glowing in its colour, with a light gloss on top.
void Look(SpriteSheet& sheet, const char* name, const Shape& shape, Rgba colour) {
    Canvas& c = sheet.Add(name, 64, 64);
    c.Glow(shape, 6, WithAlpha(colour, 0.55f));
    c.Fill(shape, RadialGradient({26, 24}, 34, {{0, Shade(colour, 1.45f)}, {0.55f, colour}, {1, Shade(colour, 0.6f)}}));
    c.Stroke(shape, 1.5f, Solid(Shade(colour, 1.6f)));
    c.Gloss(shape, 8, 30, 0.35f, 0.0f);
}

void Balls(SpriteSheet& sheet) {
    const Vec2 centre{32, 32};
    Look(sheet, "ball_0", Star(centre, 5, 25, 11), Hex(0xFFC83D));
    Look(sheet, "ball_1", Star(centre, 8, 25, 15), Hex(0xFF5FA2));
    Look(sheet, "ball_2", Polygon({{32, 6}, {56, 32}, {32, 58}, {8, 32}}), Hex(0x3DD6FF));
    std::vector<Vec2> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float angle = kPi / 3 * static_cast<float>(i) + kPi / 6;
        hexagon.push_back({32 + 24 * std::cos(angle), 32 + 24 * std::sin(angle)});
    }
    Look(sheet, "ball_3", Polygon(hexagon), Hex(0x9B6BFF));
    Look(sheet, "ball_4", Union(Ring(centre, 20, 5), Circle(centre, 9)), Hex(0x5BE37D));

    Canvas& orb = sheet.Add("ball_5", 64, 64);
    const Shape sphere = Circle(centre, 23);
    orb.Glow(sphere, 6, White(0.5f));
    orb.Fill(sphere, RadialGradient({24, 22}, 32, {{0, White(1)}, {0.6f, {0.82f, 0.85f, 0.92f, 1}}, {1, {0.45f, 0.48f, 0.58f, 1}}}));
    orb.Gloss(sphere, 10, 28, 0.5f, 0.0f);
}

void Face(SpriteSheet& sheet) {
    // Tinted by the game: the fill in a fret's light colour, the features in the fret's colour.
    const Vec2 centre{32, 32};
    Canvas& fill = sheet.Add("face_fill", 64, 64);
    fill.Glow(Circle(centre, 24), 5, White(0.4f));
    fill.Fill(Circle(centre, 24), RadialGradient({26, 24}, 32, {{0, White(1)}, {1, {0.78f, 0.78f, 0.8f, 1}}}));

    Canvas& features = sheet.Add("face_features", 64, 64);
    const Shape eyes = Union(Ellipse({24, 26}, {3.5f, 5}), Ellipse({40, 26}, {3.5f, 5}));
    const Shape smile = Arc({32, 32}, 13, 3.2f, 0.2f * kPi, 0.8f * kPi);
    features.Fill(Union(Union(eyes, smile), Ring(centre, 24, 2.5f)), Solid(White(1)));
}

void DrawPong(SpriteSheet& sheet) {
    Paddle(sheet);
    Court(sheet);
    Balls(sheet);
    Face(sheet);
}

const AtlasRegistration registration{"Pong", "court", DrawPong};
const AtlasLayoutRegistration layout{"Pong", {256, 2}};

}  // namespace
}  // namespace artgen
