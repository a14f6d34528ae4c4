#include "render/GL.h"

#include <SDL.h>

namespace engine {

void* CurrentGLContext() { return SDL_GL_GetCurrentContext(); }

}  // namespace engine
