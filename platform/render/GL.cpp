/*
 * Names this thread's current GL context by its window's SDL id.
 */
#include "render/GL.h"

#include <SDL.h>

namespace engine {

std::uint32_t CurrentGLContext() {
    if (!SDL_GL_GetCurrentContext()) return 0;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace engine
