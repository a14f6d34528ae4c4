#pragma once
// Shapes as signed distance functions in pixel units: negative inside, positive outside, zero on the
// edge. Drawing turns the distance into coverage, so every edge is anti-aliased over one pixel and
// shapes combine (union, cut, offset) without losing that.
#include <functional>
#include <vector>

#include "Vec.h"

namespace artgen {

using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius);
// A rectangle of half-size `half` around `centre` with corners rounded by `radius`.
Shape RoundedRect(Vec2 centre, Vec2 half, float radius);
// The band of `thickness` centred on the circle of `radius`.
Shape Ring(Vec2 centre, float radius, float thickness);
// The part of a ring from angle `from` to angle `to` (radians, measured from +x towards +y, so
// clockwise on a picture whose y runs down; `to` > `from`), with round ends.
Shape Arc(Vec2 centre, float radius, float thickness, float from, float to);
// A segment from a to b grown by `radius` (a line with round caps).
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A closed polygon (any winding, simple or not; inside by the even-odd rule).
Shape Polygon(std::vector<Vec2> points);
// A regular star of `points` tips between the two radii, the first tip pointing up.
Shape Star(Vec2 centre, int points, float outerRadius, float innerRadius);
// An ellipse of half-axes `half` (a close approximation of the true distance, exact on the edge).
Shape Ellipse(Vec2 centre, Vec2 half);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);
// Grows (positive) or shrinks (negative) a shape by `amount` pixels.
Shape Offset(Shape a, float amount);
// The outline of a shape as a band of `width` on its edge.
Shape Outline(Shape a, float width);
// The shape moved by `delta`.
Shape Translate(Shape a, Vec2 delta);
// The shape stretched by `scale` about `origin` (distances scaled by the smaller factor).
Shape Scale(Shape a, Vec2 origin, Vec2 scale);

}  // namespace artgen
