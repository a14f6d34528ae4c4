#pragma once
// The OpenGL entry points, for the render, text and UI code only.
#include <epoxy/gl.h>

namespace engine {

// The GL context current on this thread, or null. GL objects remember the context they were made in
// and are made again in a new one (a test may open a second window), and are only deleted while
// their own context is current.
void* CurrentGLContext();

}  // namespace engine
