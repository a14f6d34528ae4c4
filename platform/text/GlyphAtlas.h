#pragma once
// Glyph bitmaps packed on demand into 8-bit coverage pages. Pages are CPU images; the renderer
// uploads the rows of a page that changed whenever its version changes.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

class Font;

struct AtlasPage {
    static constexpr int kSize = 1024;
    std::vector<std::uint8_t> coverage = std::vector<std::uint8_t>(kSize * kSize, 0);  // top row first
    std::uint32_t version = 0;  // bumped on every new glyph
    // The version at which each row last changed, so that an upload can send only the rows
    // changed since the version it sent last.
    std::vector<std::uint32_t> rowVersions = std::vector<std::uint32_t>(kSize, 0);
    void Changed(int firstRow, int rows);
};

struct AtlasGlyph {
    int page = -1;      // -1: nothing to draw (a space)
    int x = 0, y = 0;   // top-left corner in the page, pixels
    int width = 0, height = 0;
    int bearingX = 0;   // from the pen position to the bitmap's left edge
    int bearingY = 0;   // from the baseline up to the bitmap's top edge
};

class GlyphAtlas {
public:
    static GlyphAtlas& Instance();

    // The glyph of font at pixelSize, rasterised and packed the first time it is asked for.
    const AtlasGlyph& Get(Font& font, std::uint32_t glyphIndex, int pixelSize);
    const AtlasPage& Page(int index) const { return *pages_[static_cast<std::size_t>(index)]; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // A solid block in page 0 for underlines and strike-throughs: its centre pixel.
    static constexpr int kSolidX = 1, kSolidY = 1;
    void EnsureFirstPage();

private:
    bool Place(int width, int height, AtlasGlyph& glyph);

    std::map<std::tuple<const Font*, std::uint32_t, int>, AtlasGlyph> glyphs_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    // Shelf packing on the newest page: glyphs fill a row left to right, the next row starts
    // below the tallest glyph of the current one.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
