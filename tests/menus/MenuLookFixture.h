#pragma once
// Menus drawn at 1920x1080 in the offscreen context for pixel probes. Each shot is also written as a
// PNG into ZANVEL_MENU_LOOK_DIR when that is set, so the screens can be looked at.
#include <cstdlib>
#include <filesystem>

#include "render/PngWriter.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/PixelProbe.h"

namespace menustest {

inline bool Dark(testsupport::Rgb c) { return c.r < 45 && c.g < 45 && c.b < 55; }
inline bool Light(testsupport::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class MenuLookFixture : public MenuFixture {
protected:
    MenuLookFixture() : MenuFixture({.window = true, .width = 1920, .height = 1080}) {}

    engine::CapturedFrame Shot(const char* name) {
        engine::CapturedFrame frame = driver.Screenshot();
        if (const char* folder = std::getenv("ZANVEL_MENU_LOOK_DIR")) {
            engine::Image image(frame.width, frame.height);
            image.pixels = frame.rgba;
            engine::WritePng(std::filesystem::path(folder) / name, image);
        }
        return frame;
    }
};

}  // namespace menustest
