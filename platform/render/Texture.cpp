#include "render/Texture.h"

#include <cstring>
#include <stdexcept>

#include "render/GL.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : width_(width), height_(height), format_(format), mipChain_(mipChain), linear_(linear) {
    if (width < 1 || height < 1) throw std::invalid_argument("Texture size must be at least 1 x 1");
    pixels_.assign(std::size_t(width) * std::size_t(height) * BytesPerPixel(), 0);
}

Texture::Texture(const Image& image, bool mipChain, bool linear)
    : Texture(image.width, image.height, TextureFormat::RGBA32, mipChain, linear) {
    SetPixels(image);
}

Texture::Texture(int width, int height, std::uint32_t adoptedName)
    : width_(width), height_(height), format_(TextureFormat::RGBA32), mipChain_(false), linear_(true),
      name_(adoptedName), dirty_(false), ownsPixels_(false) {}

Texture::~Texture() {
    if (name_ != 0 && ownsPixels_ && context_ == CurrentGLContext()) glDeleteTextures(1, &name_);
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || format_ != TextureFormat::RGBA32) return;
    std::uint8_t* p = &pixels_[(std::size_t(height_ - 1 - y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = color.r; p[1] = color.g; p[2] = color.b; p[3] = color.a;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || format_ != TextureFormat::RGBA32) return {};
    const std::uint8_t* p = &pixels_[(std::size_t(height_ - 1 - y) * std::size_t(width_) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixels(const Image& image) {
    // The pixel count is checked too: the upload reads width * height * 4 bytes.
    if (image.width != width_ || image.height != height_ || format_ != TextureFormat::RGBA32 ||
        image.pixels.size() != pixels_.size()) {
        throw std::invalid_argument("Image size differs from the texture's");
    }
    pixels_ = image.pixels;
    dirty_ = true;
}

void Texture::Reinitialize(int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("Texture size must be at least 1 x 1");
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height) * BytesPerPixel(), 0);
    dirty_ = true;
}

std::uint32_t Texture::glName() {
    if (ownsPixels_ && (name_ == 0 || context_ != CurrentGLContext())) {
        glGenTextures(1, &name_);
        context_ = CurrentGLContext();
        dirty_ = true;
        samplerApplied_ = false;
    }
    return name_;
}

void Texture::Apply(bool updateMipmaps) {
    if (!ownsPixels_) return;
    glBindTexture(GL_TEXTURE_2D, glName());
    // Drawing happens in gamma space: an sRGB texture shows its stored values as they are, like a
    // linear one, so colours read from files and palettes reach the screen unchanged.
    const GLenum internal = format_ == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    const GLenum layout = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
    const std::size_t rowBytes = std::size_t(width_) * BytesPerPixel();
    // GL's first row is the bottom one: upload the CPU rows in reverse.
    std::vector<std::uint8_t> flipped(pixels_.size());
    for (int row = 0; row < height_; ++row) {
        std::memcpy(&flipped[std::size_t(row) * rowBytes], &pixels_[std::size_t(height_ - 1 - row) * rowBytes], rowBytes);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width_, height_, 0, layout, GL_UNSIGNED_BYTE,
                 flipped.data());
    if (format_ == TextureFormat::R8) {
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};  // coverage reads as white with alpha
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    if (mipChain_ && updateMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    samplerApplied_ = false;
    ApplySampler();
    dirty_ = false;
}

void Texture::ApplySampler() {
    if (samplerApplied_ && appliedWrap_ == wrapMode && appliedFilter_ == filterMode) return;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT
                       : wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                               : GL_CLAMP_TO_EDGE;
    const bool mips = mipChain_ && ownsPixels_;
    const GLint minFilter = filterMode == FilterMode::Point ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                            : filterMode == FilterMode::Bilinear ? (mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR)
                                                                 : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    appliedWrap_ = wrapMode;
    appliedFilter_ = filterMode;
    samplerApplied_ = true;
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glName();
    if (dirty_) {
        Apply();
    } else {
        glBindTexture(GL_TEXTURE_2D, glName());
        ApplySampler();
    }
}

Texture* Texture::white() {
    static Texture* texture = new Texture(Image(1, 1, {255, 255, 255, 255}));  // lives with the GL context
    return texture;
}

}  // namespace engine
