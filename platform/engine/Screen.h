#pragma once
// The main window as the game sees it. Without a window (in-process tests that do not open one) the screen
// reads as 1920x1080 at 60 Hz, windowed, and the setters only record what was asked.
#include <vector>

#include "engine/Window.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    static void SetResolution(int width, int height, FullScreenMode mode);
    static FullScreenMode fullScreenMode();
    static void SetFullScreenMode(FullScreenMode mode);
    static bool fullScreen();
    // The screen saver and display sleep: never (true) or the system's choice (false).
    static void SetNeverSleep(bool never);
};

class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
