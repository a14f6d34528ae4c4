/*
 * Rasterises a glyph the first time it is asked for and copies its coverage into the newest page,
 * then answers later requests from a map. Get fills the entry, Place reserves room on the current
 * shelf, and Changed marks the touched rows for upload. Page 0 starts with a small solid block, so
 * it must go through EnsureFirstPage before anything else is packed.
 */
#include "text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "text/Font.h"

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
}

void AtlasPage::Changed(int firstRow, int rows) {
    ++version;
    for (int row = firstRow; row < firstRow + rows; ++row) rowVersions[static_cast<std::size_t>(row)] = version;
}

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::EnsureFirstPage() {
    if (!pages_.empty()) return;
    pages_.push_back(std::make_unique<AtlasPage>());
    AtlasPage& page = *pages_[0];
    // The block is 3 by 3 so that its centre pixel has full coverage on all sides and filtering
    // there still reads 255.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) page.coverage[y * AtlasPage::kSize + x] = 255;
    }
    page.Changed(0, 3);
    shelfX_ = 3 + kPadding;
    shelfY_ = 0;
    shelfHeight_ = 3 + kPadding;
}

bool GlyphAtlas::Place(int width, int height, AtlasGlyph& glyph) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > AtlasPage::kSize || h > AtlasPage::kSize) return false;
    EnsureFirstPage();
    // With shelfX_ at 1000, a glyph 30 wide needs 31 and would end at 1031, past 1024, so a new
    // shelf starts. Space left on older shelves is not revisited.
    if (shelfX_ + w > AtlasPage::kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > AtlasPage::kSize) {
        pages_.push_back(std::make_unique<AtlasPage>());
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    glyph.page = static_cast<int>(pages_.size()) - 1;
    glyph.x = shelfX_;
    glyph.y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(Font& font, std::uint32_t glyphIndex, int pixelSize) {
    auto key = std::make_tuple(&font, glyphIndex, pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // The entry exists before rendering, so a glyph that fails is remembered with page -1 and not
    // tried again. Map references stay valid as more glyphs are added.
    AtlasGlyph& glyph = glyphs_[key];
    font.SetPixelSize(pixelSize);
    FT_Face face = font.face();
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return glyph;  // drawn as nothing rather than failing the whole label
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = face->glyph->bitmap_left;
    glyph.bearingY = face->glyph->bitmap_top;
    if (glyph.width == 0 || glyph.height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
        !Place(glyph.width, glyph.height, glyph)) {
        glyph.page = -1;
        return glyph;
    }
    AtlasPage& page = *pages_[static_cast<std::size_t>(glyph.page)];
    for (int row = 0; row < glyph.height; ++row) {
        // The pitch is the byte step between rows and may exceed the width, so rows are copied one
        // at a time.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width,
                  page.coverage.begin() + (glyph.y + row) * AtlasPage::kSize + glyph.x);
    }
    page.Changed(glyph.y, glyph.height);
    return glyph;
}

}  // namespace engine
