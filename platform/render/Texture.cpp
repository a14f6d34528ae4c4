/*
 * Holds pixels in CPU memory and sends them to a GL texture when Apply runs, either whole through
 * glTexImage2D or as the one rectangle that changed. Writers take a new version and record what is
 * stale; Apply reads and clears that record. Bind is the way in for drawing: it makes sure a name
 * exists in the current context, uploads when dirty_ is set and brings the sampler up to date. A
 * texture that wraps a render target's colour has no CPU pixels and skips the upload.
 */
#include "render/Texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "render/GL.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : width_(width), height_(height), format_(format), mipChain_(mipChain), linear_(linear) {
    if (width < 1 || height < 1) throw std::invalid_argument("Texture size must be at least 1 x 1");
    // Each factor is widened before multiplying, so a large size does not overflow int.
    pixels_.assign(std::size_t(width) * std::size_t(height) * BytesPerPixel(), 0);
}

Texture::Texture(const Image& image, bool mipChain, bool linear)
    : Texture(image.width, image.height, TextureFormat::RGBA32, mipChain, linear) {
    SetPixels(image);
}

// With dirty_ false and ownsPixels_ false, Bind goes straight to binding the adopted name, and
// neither glName replaces it nor the destructor deletes it.
Texture::Texture(int width, int height, std::uint32_t adoptedName)
    : width_(width), height_(height), format_(TextureFormat::RGBA32), mipChain_(false), linear_(true),
      name_(adoptedName), dirty_(false), ownsPixels_(false) {}

std::uint64_t Texture::NextVersion() {
    static std::uint64_t last = 0;
    // The first version is 1, so a cache whose stored version starts at 0 cannot match a texture
    // by accident.
    return ++last;
}

Texture::~Texture() {
    // A GL name means something only in its own context: deleted under another one, the same
    // number could be a different texture.
    if (name_ != 0 && ownsPixels_ && context_ == CurrentGLContext()) glDeleteTextures(1, &name_);
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || format_ != TextureFormat::RGBA32) return;
    std::uint8_t* p = &pixels_[(std::size_t(height_ - 1 - y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = color.r; p[1] = color.g; p[2] = color.b; p[3] = color.a;
    MarkChanged(x, y, x + 1, y + 1);
}

std::span<std::uint8_t> Texture::RowsForWriting(int firstRow, int rows) {
    firstRow = std::clamp(firstRow, 0, height_);
    rows = std::clamp(rows, 0, height_ - firstRow);
    // CPU rows count from the top, the changed rectangle from the bottom: in a texture 10 high,
    // rows 2 to 4 are y 5 to 7, marked as 5 up to 8. The version changes here, before the caller
    // has written anything.
    if (rows > 0) MarkChanged(0, height_ - firstRow - rows, width_, height_ - firstRow);
    const std::size_t rowBytes = std::size_t(width_) * BytesPerPixel();
    return std::span<std::uint8_t>(pixels_).subspan(std::size_t(firstRow) * rowBytes, std::size_t(rows) * rowBytes);
}

void Texture::MarkChanged(int x0, int y0, int x1, int y1) {
    version_ = NextVersion();
    // An empty rectangle is replaced, not merged, or its zeros would stretch every change to the
    // corner. Otherwise one box covers all changes: pixels (1, 1) and (5, 3) give x 1 to 6 and y 1
    // to 4, so 15 pixels go up.
    if (changedX0_ >= changedX1_) {
        changedX0_ = x0, changedY0_ = y0, changedX1_ = x1, changedY1_ = y1;
    } else {
        changedX0_ = std::min(changedX0_, x0), changedY0_ = std::min(changedY0_, y0);
        changedX1_ = std::max(changedX1_, x1), changedY1_ = std::max(changedY1_, y1);
    }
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
    version_ = NextVersion();
    dirty_ = true;
    wholeStale_ = true;
}

void Texture::Reinitialize(int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("Texture size must be at least 1 x 1");
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height) * BytesPerPixel(), 0);
    version_ = NextVersion();
    dirty_ = true;
    // The GL storage still has the old size, which glTexSubImage2D cannot change; the next Apply
    // has to allocate it anew.
    wholeStale_ = true;
}

std::uint32_t Texture::glName() {
    // A new name has neither storage nor sampler settings, so all of it is marked for sending
    // again.
    if (ownsPixels_ && (name_ == 0 || context_ != CurrentGLContext())) {
        glGenTextures(1, &name_);
        context_ = CurrentGLContext();
        dirty_ = true;
        wholeStale_ = true;
        samplerApplied_ = false;
    }
    return name_;
}

namespace {
constexpr std::size_t KeptScratchBytes = std::size_t(1) << 20;

// Rows reversed for an upload, kept between uploads so that a texture written every frame allocates
// nothing; one larger than KeptScratchBytes is let go after its upload.
std::vector<std::uint8_t>& Scratch() {
    static std::vector<std::uint8_t> rows;
    return rows;
}

// GL's first row is the bottom one: `rows` rows of CPU pixels (top row first) from the one GL puts
// first upwards, each rowBytes long, stride apart.
const std::uint8_t* GlRows(const std::uint8_t* firstGlRow, std::size_t rowBytes, std::size_t rows, std::size_t stride) {
    std::vector<std::uint8_t>& flipped = Scratch();
    flipped.resize(rowBytes * rows);
    // The source steps backwards through the CPU rows: for a 2 x 3 RGBA32 texture sent whole, the
    // copies start at bytes 16, 8 and 0.
    for (std::size_t row = 0; row < rows; ++row) std::memcpy(&flipped[row * rowBytes], firstGlRow - row * stride, rowBytes);
    return flipped.data();
}
}  // namespace

void Texture::Apply(bool updateMipmaps) {
    if (!ownsPixels_) return;
    // glName has to run before wholeStale_ is tested, since a new name sets that flag.
    glBindTexture(GL_TEXTURE_2D, glName());
    // The rows are packed without gaps; at GL's default alignment of 4, an R8 row 5 wide would be
    // read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (wholeStale_) {
        UploadWhole();
    } else {
        UploadChanged();
    }
    // GL has copied the rows by now. The swap frees the memory, which clear() would keep.
    if (Scratch().capacity() > KeptScratchBytes) std::vector<std::uint8_t>().swap(Scratch());
    wholeStale_ = false;
    changedX0_ = changedY0_ = changedX1_ = changedY1_ = 0;
    if (mipChain_ && updateMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // An upload leaves the sampler state as it was: it is sent again only when it changed.
    ApplySampler();
    dirty_ = false;
}

void Texture::UploadWhole() {
    // Drawing happens in gamma space: an sRGB texture shows its stored values as they are, like a
    // linear one, so colours read from files and palettes reach the screen unchanged.
    const GLenum internal = format_ == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    const GLenum layout = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
    const std::size_t rowBytes = std::size_t(width_) * BytesPerPixel();
    const std::uint8_t* rows = GlRows(&pixels_[std::size_t(height_ - 1) * rowBytes], rowBytes, std::size_t(height_), rowBytes);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width_, height_, 0, layout, GL_UNSIGNED_BYTE, rows);
    if (format_ == TextureFormat::R8) {
        // A stored 128 is sampled as (1, 1, 1, 0.5).
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};  // coverage reads as white with alpha
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

void Texture::UploadChanged() {
    if (changedX0_ >= changedX1_ || changedY0_ >= changedY1_) return;
    const GLenum layout = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
    const std::size_t pixel = BytesPerPixel(), stride = std::size_t(width_) * pixel;
    const std::size_t rowBytes = std::size_t(changedX1_ - changedX0_) * pixel;
    // GL row y is CPU row height - 1 - y: the rectangle's bottom GL row is its lowest CPU row.
    const std::uint8_t* bottom = &pixels_[std::size_t(height_ - 1 - changedY0_) * stride + std::size_t(changedX0_) * pixel];
    const std::uint8_t* rows = GlRows(bottom, rowBytes, std::size_t(changedY1_ - changedY0_), stride);
    glTexSubImage2D(GL_TEXTURE_2D, 0, changedX0_, changedY0_, changedX1_ - changedX0_, changedY1_ - changedY0_, layout,
                    GL_UNSIGNED_BYTE, rows);
}

void Texture::ApplySampler() {
    // samplerApplied_ is needed beside the two values, as their initial ones could equal the
    // wanted modes before anything was sent.
    if (samplerApplied_ && appliedWrap_ == wrapMode && appliedFilter_ == filterMode) return;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT
                       : wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                               : GL_CLAMP_TO_EDGE;
    // A minifying filter that reads mipmaps leaves a texture without them incomplete, so Trilinear
    // falls back to plain linear there.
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
    // Called for its effect: it may set dirty_, which the next line tests. The unit is made active
    // first because Apply binds to the active one.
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
