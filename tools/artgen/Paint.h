#pragma once
// What fills a shape: a colour for every pixel position. Gradients take colour stops at positions
// 0 to 1 along their axis or radius.
#include <functional>
#include <vector>

#include "Vec.h"

namespace artgen {

using Paint = std::function<Rgba(Vec2)>;

struct ColorStop {
    float position;
    Rgba color;
};

Paint Solid(Rgba color);
// Colours along the line from `from` (position 0) to `to` (position 1), clamped beyond the ends.
Paint LinearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
// Colours by distance from `centre`: 0 there, 1 at `radius`, clamped beyond.
Paint RadialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops);

// The colour of a stop list at a position (stops in ascending order).
Rgba Sample(const std::vector<ColorStop>& stops, float position);

}  // namespace artgen
