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
    // depthBits: 24 gives a depth buffer with an 8-bit stencil, 16 a depth buffer alone, 0 none.
    RenderTarget(int width, int height, int depthBits = 24);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // Changes the depth buffer; the target is made again on its next use.
    void SetDepth(int depthBits);
    // Changes the size (at least 1 x 1); the target is made again, empty, on its next use.
    void Resize(int width, int height);
    // Frees the GPU storage; the target is made again, empty, on its next use.
    void Release();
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
    int width_, height_, depth_;
    std::uint32_t framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    std::uint32_t context_ = 0;
    std::unique_ptr<Texture> texture_;
};

}  // namespace engine
