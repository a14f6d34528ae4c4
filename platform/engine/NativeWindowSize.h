#pragma once
// The size the display server gives a window, asked of the server itself. Where a desktop refuses a
// request (full screen on a display without a window manager), SDL reports the size it asked for,
// not the one the window has; drawing and layout need the one it has.
struct SDL_Window;

namespace engine {

// False where the video driver has no server to ask (SDL's own report then stands).
bool NativeWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace engine
