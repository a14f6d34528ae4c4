#pragma once
// The main window as the game sees it. Without a window (in-process tests that do not open one) the screen
// reads as 1920x1080 at 60 Hz, windowed, and the setters only record what was asked. The size of the plain
// window is kept in the preferences, so the next start opens the window as the player left it.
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

    // Keeps the main window's size for the next start while it is a plain window (not full screen or
    // maximised), so a window resized by hand comes back as it was.
    static void RememberWindowSize();
    // The window size kept from an earlier run, or the given size when none (or none plausible) was kept.
    static Resolution RememberedWindowSize(Resolution fallbackSize);
};

class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
