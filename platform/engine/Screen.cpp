#include "engine/Screen.h"

#include <SDL2/SDL.h>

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
        return;
    }
    if (width > 0 && height > 0) {
        fallback.width = width;
        fallback.height = height;
    }
    fallback.mode = mode;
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
    fallback.cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
