/*
 * Works out which colour the menu background alone would give a frame pixel, and compares captured
 * pixels with it. The constructor loads the picture once; Expected then samples it on the CPU, and
 * IsBare sets that result against the colour the frame really has.
 */
#include "tests/support/MenuBackdrop.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Resources.h"
#include "menus/MenuBackground.h"
#include "tests/support/PngFile.h"

namespace testsupport {

MenuBackdrop::MenuBackdrop(int value) {
    // A picture that isn't found leaves picture_ at 0 x 0, which loaded() reports as false.
    if (const auto path = engine::Resources::Locate(fmt::format("Atlases/MenuBackground{:02}.png", value))) {
        picture_ = ReadPngFile(*path);
    }
}

// Needs a loaded picture, since its size is divided by here; IsBare checks that first.
Rgb MenuBackdrop::Expected(int frameWidth, int frameHeight, int x, int y) const {
    const engine::Rect uv = zanvel::CoverUvRect(float(picture_.width) / float(picture_.height), float(frameWidth) / float(frameHeight));
    // The crop is even, so measured from the top it starts where it does from the bottom.
    const float u = uv.x + (float(x) + 0.5f) / float(frameWidth) * uv.width;
    const float v = uv.y + (float(y) + 0.5f) / float(frameHeight) * uv.height;
    // Texel centres lie at half steps: u = 0.25 on a picture 10 wide gives 2.0, exactly texel 2.
    // The clamp repeats the edge texels.
    const float px = std::clamp(u * float(picture_.width) - 0.5f, 0.0f, float(picture_.width - 1));
    const float py = std::clamp(v * float(picture_.height) - 0.5f, 0.0f, float(picture_.height - 1));
    const int x0 = int(px), y0 = int(py);
    const int x1 = std::min(x0 + 1, picture_.width - 1), y1 = std::min(y0 + 1, picture_.height - 1);
    const float tx = px - float(x0), ty = py - float(y0);
    auto channel = [&](int c) {
        auto at = [&](int sx, int sy) { return float(picture_.at(sx, sy)[c]); };
        const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
        const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
        return int(std::lround(top + (bottom - top) * ty));
    };
    return {channel(0), channel(1), channel(2)};
}

bool MenuBackdrop::IsBare(const engine::CapturedFrame& frame, int x, int y, int tolerance) const {
    if (!loaded()) return false;
    const Rgb got = At(frame, x, y), want = Expected(frame.width, frame.height, x, y);
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance;
}

}  // namespace testsupport
