#pragma once
// Pixel probes on a captured frame: the colour at a point, checked within a tolerance.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <algorithm>

#include "engine/TestDriver.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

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

// A box of frame pixels, top row 0, both ends included.
struct PixelBox {
    int x0, y0, x1, y1;
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Where a UI element's rectangle lies on a frame of its canvas.
inline PixelBox BoxOf(const engine::ui::RectTransform& rect, const engine::ui::Canvas& canvas, int frameHeight) {
    const float scale = canvas.scaleFactor();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const glm::vec2 corner : rect.GetCanvasCorners()) {
        x0 = std::min(x0, corner.x * scale);
        x1 = std::max(x1, corner.x * scale);
        y0 = std::min(y0, static_cast<float>(frameHeight) - corner.y * scale);
        y1 = std::max(y1, static_cast<float>(frameHeight) - corner.y * scale);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

// A box given in shares of the frame's width and height, for frames of any size.
struct FrameShare {
    float left, top, right, bottom;
    PixelBox In(const engine::CapturedFrame& frame) const {
        return {static_cast<int>(left * static_cast<float>(frame.width)), static_cast<int>(top * static_cast<float>(frame.height)),
                static_cast<int>(right * static_cast<float>(frame.width)) - 1, static_cast<int>(bottom * static_cast<float>(frame.height)) - 1};
    }
};

// The pixels of the box (cut to the frame) that pass the test.
template <typename Test>
int Count(const engine::CapturedFrame& frame, const PixelBox& box, Test test) {
    int count = 0;
    for (int y = std::max(box.y0, 0); y <= std::min(box.y1, frame.height - 1); ++y) {
        for (int x = std::max(box.x0, 0); x <= std::min(box.x1, frame.width - 1); ++x) count += test(At(frame, x, y)) ? 1 : 0;
    }
    return count;
}

// A box given by its left and top pixels and the pixels just past its right and bottom edges.
struct Box {
    int left, top, right, bottom;
};

template <typename Test>
int CountPixels(const engine::CapturedFrame& frame, Box box, Test test) {
    return Count(frame, PixelBox{box.left, box.top, box.right - 1, box.bottom - 1}, test);
}

template <typename Test>
int CountIn(const engine::CapturedFrame& frame, const FrameShare& share, Test test) {
    return Count(frame, share.In(frame), test);
}

// The pixels of the box (cut to both frames) whose colour differs between two frames of one size by
// more than `step` (summed over r, g and b): what moved or changed from one to the other.
inline int ChangedPixels(const engine::CapturedFrame& a, const engine::CapturedFrame& b, Box box, int step = 60) {
    int changed = 0;
    for (int y = std::max(box.top, 0); y < std::min({box.bottom, a.height, b.height}); ++y) {
        for (int x = std::max(box.left, 0); x < std::min({box.right, a.width, b.width}); ++x) {
            const Rgb p = At(a, x, y), q = At(b, x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > step ? 1 : 0;
        }
    }
    return changed;
}

// The sharp edges in a box: pixels whose brightness (r + g + b) differs from their right neighbour's by
// more than `step`. Text and thin lines have hundreds of them; blurred, every edge becomes a slope of
// small steps and next to none are left, while a dim layer alone keeps most of them.
inline int SharpEdges(const engine::CapturedFrame& frame, Box box, int step = 45) {
    const auto brightness = [&frame](int x, int y) {
        const Rgb c = At(frame, x, y);
        return c.r + c.g + c.b;
    };
    int edges = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, frame.height); ++y) {
        for (int x = std::max(box.left, 0); x + 1 < std::min(box.right, frame.width); ++x) {
            edges += std::abs(brightness(x + 1, y) - brightness(x, y)) > step ? 1 : 0;
        }
    }
    return edges;
}

}  // namespace testsupport
