#pragma once
// A GPU texture with a CPU copy of its pixels. The CPU copy is top row first; the upload flips it so
// that texture coordinate v = 0 is the image's bottom edge, and sprite rectangles count pixels from the
// bottom-left corner.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "render/Image.h"

namespace engine {

enum class TextureFormat { RGBA32, R8 };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
            bool linear = true);
    explicit Texture(const Image& image, bool mipChain = false, bool linear = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipChain_; }
    // Not linear means the pixels are sRGB-encoded. The renderer blends in gamma space, so both
    // kinds draw their stored values unchanged; the flag tells callers what the pixels hold.
    bool linear() const { return linear_; }

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

    // The CPU pixels (4 bytes per pixel for RGBA32, 1 for R8), top row first; write, then Apply.
    std::span<std::uint8_t> GetRawTextureData() {
        wholeStale_ = true;
        version_ = NextVersion();
        return pixels_;
    }
    std::span<const std::uint8_t> GetRawTextureData() const { return pixels_; }
    // The CPU pixels of `rows` whole rows from firstRow on (counted from the top, as the raw data
    // is); write, then Apply: only these rows go up, where the raw data would send all of them.
    std::span<std::uint8_t> RowsForWriting(int firstRow, int rows);
    // x from the left, y from the bottom (texture coordinates).
    void SetPixel(int x, int y, Color32 color);
    Color32 GetPixel(int x, int y) const;
    void SetPixels(const Image& image);  // same size
    // Uploads the CPU pixels (again). After SetPixel alone only the rectangle they changed goes up.
    void Apply(bool updateMipmaps = true);
    // Resizes the texture; the pixels are cleared.
    void Reinitialize(int width, int height);

    // Binds to the texture unit, uploading first if pixels changed; GL context needed.
    void Bind(int unit);
    std::uint32_t glName();

    // Changes whenever its CPU pixels may have (no two textures ever share one), so a picture drawn
    // from it can be kept while it stays the same.
    std::uint64_t version() const { return version_; }
    // Its pixels are drawn on the GPU (a render target's colour): version() does not follow them.
    bool rendered() const { return !ownsPixels_; }

    // A 1 x 1 white texture, for untextured drawing.
    static Texture* white();

private:
    friend class RenderTarget;
    Texture(int width, int height, std::uint32_t adoptedName);  // wraps a render target's colour
    static std::uint64_t NextVersion();
    // Adds x0 <= x < x1, y0 <= y < y1 (from the bottom) to what the next Apply sends.
    void MarkChanged(int x0, int y0, int x1, int y1);
    void ApplySampler();
    void UploadWhole();
    void UploadChanged();
    std::size_t BytesPerPixel() const { return format_ == TextureFormat::R8 ? 1 : 4; }

    int width_, height_;
    TextureFormat format_;
    bool mipChain_, linear_;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t name_ = 0;
    std::uint32_t context_ = 0;
    bool dirty_ = true;
    // The GL storage no longer matches the CPU pixels as a whole (none yet, resized, written through
    // the raw data); otherwise only the rectangle SetPixel changed, x0 <= x < x1 and y0 <= y < y1.
    bool wholeStale_ = true;
    int changedX0_ = 0, changedY0_ = 0, changedX1_ = 0, changedY1_ = 0;
    bool ownsPixels_ = true;  // false for render-target colour, which lives on the GPU only
    std::uint64_t version_ = NextVersion();
    TextureWrapMode appliedWrap_{};
    FilterMode appliedFilter_{};
    bool samplerApplied_ = false;
};

}  // namespace engine
