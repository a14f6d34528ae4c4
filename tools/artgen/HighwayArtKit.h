#pragma once
// Shapes and finishes shared by the highway's atlas parts. Gems are drawn as pucks seen from the
// highway camera: an elliptic top face over a short side band. Everything the game tints (bodies,
// highlights, tails) is drawn in white and greys, so the player's colour times the shading gives a
// shaded gem of that colour; caps and rims that keep their own colours are drawn in them.
#include "Canvas.h"

namespace artgen::highway {

// Pixels per world unit of the gems and tails: a five-fret gem of 128 pixels is about 0.43 units,
// a little narrower than the half unit between lanes.
constexpr float GemPixelsPerUnit = 300;

struct Puck {
    Vec2 centre;            // of the top face
    float halfWidth;        // of the face and the band
    float faceHalfHeight;   // of the face ellipse (the camera's foreshortening)
    float depth;            // height of the side band below the face
};

Shape PuckFace(const Puck& puck);
Shape PuckSilhouette(const Puck& puck);
// A tinted body: a shaded band, a bright face with a soft bevel, a dark clean outline. `hollow`
// leaves a dark well in the face (tap notes) with only a coloured rim of `rimWidth`.
void DrawPuckBody(Canvas& canvas, const Puck& puck, bool hollow, float rimWidth = 0);
// A white band that sweeps across `face` (of half-size `half` about `centre`) as phase runs from 0 to 1, with a fixed gloss on top.
void DrawShimmer(Canvas& canvas, const Shape& face, Vec2 centre, Vec2 half, float phase, float strength);
// A four-pointed twinkle at `centre`, turning and pulsing with phase.
void DrawTwinkle(Canvas& canvas, Vec2 centre, float radius, float phase);
// A metal ring of `thickness` on the edge of `shape`: light above, dark below, with a fine rim.
void DrawMetalRim(Canvas& canvas, const Shape& shape, float thickness, float top, float bottom);
// A soft-edged vertical strip across the whole canvas, brightest in the middle (tails, stripes).
void DrawStrip(Canvas& canvas, float coreWidth, float edgeSoftness, float coreBrightness, float alpha);
// Deterministic value noise in [0, 1] for grain and sparkle.
float Noise(float x, float y);

}  // namespace artgen::highway
