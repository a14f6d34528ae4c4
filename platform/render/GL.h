#pragma once
// The OpenGL entry points, for the render, text and UI code only.
#include <cstdint>

#include <epoxy/gl.h>

namespace engine {

// Identifies the GL context current on this thread (0: none) by its window's id, which SDL never
// reuses. GL objects remember the context they were made in, are made again in a new one (each test
// opens its own window), and are only deleted while their own context is current.
std::uint32_t CurrentGLContext();

}  // namespace engine
