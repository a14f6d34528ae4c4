#pragma once
// An off-screen framebuffer: an RGBA8 colour texture (usable by materials like any texture) with a
// 24-bit depth and 8-bit stencil buffer.
#include <cstdint>
#include <memory>

#include "render/Image.h"

namespace engine {

class Texture;

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Its colour as a texture (GL context needed; created on first use).
    Texture* texture();
    // Makes it the framebuffer drawn to (GL context needed; created on first use).
    void Bind();
    // Its pixels, top row first.
    Image ReadPixels();

    // Binds the window's framebuffer again.
    static void BindDefault();
    // The pixels of the framebuffer bound for drawing, top row first.
    static Image ReadBoundPixels(int width, int height);

private:
    void Create();
    int width_, height_;
    std::uint32_t framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    std::uint32_t context_ = 0;
    std::unique_ptr<Texture> texture_;
};

}  // namespace engine
