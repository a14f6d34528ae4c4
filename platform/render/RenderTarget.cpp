/*
 * Holds a framebuffer with a colour texture and an optional depth buffer, made lazily. The
 * constructor, SetDepth and Resize only record settings or drop the storage; texture and Bind call
 * Create when there is no framebuffer or the GL context has changed. The Texture object is kept
 * across remakes and pointed at the new storage, so pointers to it stay valid while the target
 * lives.
 */
#include "render/RenderTarget.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "render/GL.h"
#include "render/Texture.h"

namespace engine {

namespace {
void CheckDepth(int depthBits) {
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) throw std::invalid_argument("Render target depth must be 0, 16 or 24 bits");
}
}  // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits) : width_(width), height_(height), depth_(depthBits) {
    if (width < 1 || height < 1) throw std::invalid_argument("Render target size must be at least 1 x 1");
    CheckDepth(depthBits);
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    // In another context these names could belong to something else, so there they are only
    // forgotten.
    if (framebuffer_ != 0 && context_ == CurrentGLContext()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
        if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
    }
    framebuffer_ = colour_ = depthStencil_ = 0;
    if (texture_) texture_->name_ = 0;  // samples nothing until it is made again
}

void RenderTarget::SetDepth(int depthBits) {
    CheckDepth(depthBits);
    if (depthBits == depth_) return;
    Release();
    depth_ = depthBits;
}

void RenderTarget::Resize(int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("Render target size must be at least 1 x 1");
    // An unchanged size keeps the storage and its pixels.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
}

void RenderTarget::Create() {
    GLint previous = 0;
    // The caller's framebuffer is bound again at the end, so asking for the texture in the middle
    // of drawing does not redirect it; the 2D texture binding is not put back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        // At 24 bits, depth and stencil share one buffer and the combined attachment; at 16 there
        // is depth alone.
        const bool stencil = depth_ == 24;
        glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depthStencil_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("Render target is incomplete");
    }
    context_ = CurrentGLContext();
    // Made again (a new depth buffer), it keeps its texture object, which others may hold.
    if (texture_) {
        texture_->name_ = colour_;
        texture_->width_ = width_;
        texture_->height_ = height_;
        // The new GL texture starts with default sampling parameters, so the old one's no longer
        // count as applied.
        texture_->samplerApplied_ = false;
    } else {
        texture_.reset(new Texture(width_, height_, colour_));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

Texture* RenderTarget::texture() {
    if (framebuffer_ == 0 || context_ != CurrentGLContext()) Create();
    return texture_.get();
}

void RenderTarget::Bind() {
    if (framebuffer_ == 0 || context_ != CurrentGLContext()) Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

Image RenderTarget::ReadPixels() {
    // Leaves this target bound for the caller.
    Bind();
    return ReadBoundPixels(width_, height_);
}

Image RenderTarget::ReadBoundPixels(int width, int height) {
    Image image(width, height);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    // Packs rows without padding, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL gives the bottom row first: with a height of 3, output row 0 comes from read row 2.
        std::memcpy(&image.pixels[std::size_t(y) * row], &bottomUp[std::size_t(height - 1 - y) * row], row);
    }
    return image;
}

}  // namespace engine
