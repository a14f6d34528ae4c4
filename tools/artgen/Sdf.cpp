/*
 * Builds shapes as functions from a point to a signed distance: negative inside, zero on the edge,
 * positive outside. Primitives compute that number, and combinators wrap other shapes held by
 * value, so a finished shape stays valid after its parts are gone. Combined, scaled and elliptical
 * shapes keep the sign right, but their value can differ from the true distance.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artgen {

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

Shape RoundedRect(Vec2 centre, Vec2 half, float radius) {
    // A radius beyond the shorter half side would push the corner centres past the middle, so it
    // is capped there.
    radius = std::min({radius, half.x, half.y});
    return [=](Vec2 p) {
        // q is measured from the corner centres: with half 46 and radius 18, a point 46 right of
        // centre has q.x = 18, and 18 - 18 = 0 puts it on the edge.
        const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Ring(Vec2 centre, float radius, float thickness) {
    return [=](Vec2 p) { return std::abs(Length(p - centre) - radius) - thickness * 0.5f; };
}

namespace {
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float length2 = Dot(ba, ba);
    // Clamping keeps the nearest point between the ends, which rounds a capsule's caps; equal ends
    // leave a circle.
    const float h = length2 > 0 ? Clamp01(Dot(pa, ba) / length2) : 0;
    return Length(pa - ba * h);
}
}  // namespace

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Arc(Vec2 centre, float radius, float thickness, float from, float to) {
    const Vec2 start = centre + Vec2{std::cos(from), std::sin(from)} * radius;
    const Vec2 end = centre + Vec2{std::cos(to), std::sin(to)} * radius;
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float along = std::fmod(std::atan2(d.y, d.x) - from, 2 * Pi);
        // fmod keeps the sign of its input: with from = Pi, an angle of -Pi / 2 gives -3 Pi / 2,
        // wrapped here to Pi / 2 past the start.
        if (along < 0) along += 2 * Pi;
        if (along <= to - from) return std::abs(Length(d) - radius) - thickness * 0.5f;
        // Beyond the sweep the nearer end point counts, giving round caps.
        return std::min(Length(p - start), Length(p - end)) - thickness * 0.5f;
    };
}

Shape Polygon(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) {
        float distance = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[i], b = points[j];
            distance = std::min(distance, SegmentDistance(p, a, b));
            // Each edge crossed to the right of p flips the state. The uneven comparison counts a
            // shared corner once and skips level edges, whose division would be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -distance : distance;
    };
}

Shape Star(Vec2 centre, int points, float outerRadius, float innerRadius) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // The first corner is an outer tip at -Pi / 2, towards smaller y; five points make ten
        // corners 36 degrees apart.
        const float angle = Pi * float(i) / float(points) - Pi / 2;
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
    }
    return Polygon(std::move(corners));
}

Shape Ellipse(Vec2 centre, Vec2 half) {
    // The distance in the unit circle's space, scaled back by the local stretch (exact on the edge).
    return [=](Vec2 p) {
        const Vec2 q{(p.x - centre.x) / half.x, (p.y - centre.y) / half.y};
        const float k0 = Length(q);
        const Vec2 g{q.x / half.x, q.y / half.y};
        const float k1 = Length(g);
        // At the exact centre the gradient vanishes, so the shorter half axis stands in for the
        // depth.
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(half.x, half.y);
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape cut) {
    return [=](Vec2 p) { return std::max(a(p), -cut(p)); };
}
// A positive amount grows the shape, a negative one shrinks it: -2 moves the edge 2 inwards.
Shape Offset(Shape a, float amount) {
    return [=](Vec2 p) { return a(p) - amount; };
}
Shape Outline(Shape a, float width) {
    return [=](Vec2 p) { return std::abs(a(p)) - width * 0.5f; };
}
Shape Translate(Shape a, Vec2 delta) {
    return [=](Vec2 p) { return a(p - delta); };
}
Shape Scale(Shape a, Vec2 origin, Vec2 scale) {
    // The smaller factor keeps a stretched shape from reporting more than its real distance
    // outside; abs keeps the sign right when a negative scale mirrors it.
    const float smaller = std::min(std::abs(scale.x), std::abs(scale.y));
    return [=](Vec2 p) {
        const Vec2 q{origin.x + (p.x - origin.x) / scale.x, origin.y + (p.y - origin.y) / scale.y};
        return a(q) * smaller;
    };
}

}  // namespace artgen
