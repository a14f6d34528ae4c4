#pragma once
// The built-in menu background picture as a frame of the game shows it: scaled to cover the frame
// and cropped evenly, filtered like the GPU does. A probe can then tell the bare background from
// anything drawn over it, whatever the picture looks like.
#include "engine/TestDriver.h"
#include "tests/support/PixelProbe.h"

namespace testsupport {

class MenuBackdrop {
public:
    // The picture of that "menu_background" value (1, the default, unless told otherwise).
    explicit MenuBackdrop(int value = 1);

    bool loaded() const { return picture_.width > 0; }
    // The colour the background alone gives pixel (x, y) of a frame of that size.
    Rgb Expected(int frameWidth, int frameHeight, int x, int y) const;
    // Whether the frame shows nothing but the background at (x, y).
    bool IsBare(const engine::CapturedFrame& frame, int x, int y, int tolerance = 8) const;

private:
    engine::CapturedFrame picture_;
};

}  // namespace testsupport
