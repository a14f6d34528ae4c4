/*
 * Gradients are closures that own their stops, reduce a pixel position to one number and look up
 * its colour in a shared function.
 */
#include "Paint.h"

namespace artgen {

Rgba Sample(const std::vector<ColorStop>& stops, float position) {
    if (stops.empty()) return {};
    if (position <= stops.front().position) return stops.front().color;
    // Each earlier stop has been passed by now, so two stops at one position give a hard step.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (position <= stops[i].position) {
            const float span = stops[i].position - stops[i - 1].position;
            const float t = span > 0 ? (position - stops[i - 1].position) / span : 1;
            return Mix(stops[i - 1].color, stops[i].color, t);
        }
    }
    return stops.back().color;
}

Paint Solid(Rgba color) {
    return [=](Vec2) { return color; };
}

Paint LinearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
    const Vec2 axis = to - from;
    const float length2 = Dot(axis, axis);
    return [=, stops = std::move(stops)](Vec2 p) {
        // Dividing by the squared length puts the end at 1: from {0, 2} to {0, 94}, y = 48 gives
        // 46 * 92 / 8464 = 0.5.
        return Sample(stops, length2 > 0 ? Dot(p - from, axis) / length2 : 0);
    };
}

Paint RadialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops) {
    return [=, stops = std::move(stops)](Vec2 p) { return Sample(stops, radius > 0 ? Length(p - centre) / radius : 0); };
}

}  // namespace artgen
