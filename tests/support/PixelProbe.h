#pragma once
// Pixel probes on a captured frame: the colour at a point, checked within a tolerance.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/TestDriver.h"

namespace testsupport {

struct Rgb {
    int r, g, b;
};

inline Rgb At(const engine::CapturedFrame& frame, int x, int y) {
    const std::uint8_t* p = frame.at(x, y);
    return {p[0], p[1], p[2]};
}

inline void ExpectColor(const engine::CapturedFrame& frame, int x, int y, Rgb expected, int tolerance = 3) {
    const Rgb got = At(frame, x, y);
    EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << x << "," << y;
}

}  // namespace testsupport
