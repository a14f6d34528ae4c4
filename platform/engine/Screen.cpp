/*
 * Answers questions about the screen from the main window when there is one, and otherwise from
 * the fallback record that the setters fill. Window::main() is asked again on each call that needs
 * it, so a window set later takes over at once. The windowed size goes to PlayerPrefs through
 * KeepWindowSize and comes back through RememberedWindowSize, both under the same plausibility
 * test. The cursor and the sleep setting depend on SDL video being initialised, not on a window.
 */
#include "engine/Screen.h"

#include <SDL2/SDL.h>

#include "engine/PlayerPrefs.h"

namespace engine {

namespace {
// What a screen without a window reports.
struct Fallback {
    int width = 1920;
    int height = 1080;
    FullScreenMode mode = FullScreenMode::Windowed;
    bool cursorVisible = true;
};
Fallback fallback;

constexpr const char* windowWidthKey = "windowWidth";
constexpr const char* windowHeightKey = "windowHeight";

// A size a window can take: a damaged preference must not open a window nobody can see or use.
bool PlausibleWindowSize(int width, int height) {
    // The limits themselves pass: 320x200 is accepted, 319x200 is not.
    return width >= 320 && height >= 200 && width <= 16384 && height <= 16384;
}

void KeepWindowSize(int width, int height) {
    if (!PlausibleWindowSize(width, height)) return;
    // An unchanged size writes nothing, so this can be called often without touching the
    // preferences.
    if (engine::PlayerPrefs::GetInt(windowWidthKey) == width && engine::PlayerPrefs::GetInt(windowHeightKey) == height)
        return;
    engine::PlayerPrefs::SetInt(windowWidthKey, width);
    engine::PlayerPrefs::SetInt(windowHeightKey, height);
}
}  // namespace

int Screen::width() { return Window::main() ? Window::main()->drawableWidth() : fallback.width; }

int Screen::height() { return Window::main() ? Window::main()->drawableHeight() : fallback.height; }

Resolution Screen::currentResolution() {
    return Window::main() ? Window::main()->currentResolution() : Resolution{fallback.width, fallback.height, 60};
}

std::vector<Resolution> Screen::resolutions() {
    return Window::main() ? Window::main()->resolutions() : std::vector<Resolution>{currentResolution()};
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    if (Window* window = Window::main()) {
        window->SetFullScreenMode(mode);
        window->SetSize(width, height);
        // A full screen size is not kept, or the next plain window would open at that size.
        if (mode == FullScreenMode::Windowed) KeepWindowSize(width, height);
        return;
    }
    // A size of zero or less leaves the recorded one in place, while the mode below is still
    // taken.
    if (width > 0 && height > 0) {
        fallback.width = width;
        fallback.height = height;
    }
    fallback.mode = mode;
}

void Screen::RememberWindowSize() {
    const Window* window = Window::main();
    // This is the window's own size, not the drawable size that width() reports; the two can
    // differ on high-density displays.
    if (window && window->fullScreenMode() == FullScreenMode::Windowed) KeepWindowSize(window->width(), window->height());
}

Resolution Screen::RememberedWindowSize(Resolution fallbackSize) {
    const int width = PlayerPrefs::GetInt(windowWidthKey), height = PlayerPrefs::GetInt(windowHeightKey);
    if (!PlausibleWindowSize(width, height)) return fallbackSize;
    // The refresh rate is not stored, so the caller's is passed through.
    return {width, height, fallbackSize.refreshRate};
}

FullScreenMode Screen::fullScreenMode() { return Window::main() ? Window::main()->fullScreenMode() : fallback.mode; }

void Screen::SetFullScreenMode(FullScreenMode mode) {
    if (Window* window = Window::main()) {
        window->SetFullScreenMode(mode);
    } else {
        fallback.mode = mode;
    }
}

bool Screen::fullScreen() {
    const FullScreenMode mode = fullScreenMode();
    return mode == FullScreenMode::ExclusiveFullScreen || mode == FullScreenMode::FullScreenWindow;
}

void Screen::SetNeverSleep(bool never) {
    // Without SDL video the request is dropped, not recorded for later.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (never) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Cursor::visible() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return fallback.cursorVisible;
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Cursor::SetVisible(bool visible) {
    // Recorded even while SDL is up, so visible() has the last request to report once video is
    // shut down.
    fallback.cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
