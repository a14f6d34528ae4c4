/*
 * Keeps a single-channel texture for glyph atlas pages and refreshes it when Page is asked for it.
 * Entries live in a function-local static and hold the page version last uploaded. Comparing that
 * version with the atlas decides whether, and which, rows are copied.
 */
#include "ui/GlyphTextures.h"

#include <algorithm>

#include "render/Texture.h"
#include "text/GlyphAtlas.h"

namespace engine::ui {

std::vector<GlyphTextures::Entry>& GlyphTextures::entries() {
    static std::vector<Entry> pages;
    return pages;
}

Texture* GlyphTextures::Page(int index) {
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    if (index < 0 || index >= atlas.PageCount()) return nullptr;
    auto& pages = entries();
    // Growing the vector may move the entries, but the textures sit behind unique_ptr, so pointers
    // returned earlier stay valid.
    if (static_cast<int>(pages.size()) <= index) pages.resize(static_cast<std::size_t>(index) + 1);
    Entry& entry = pages[static_cast<std::size_t>(index)];
    const AtlasPage& page = atlas.Page(index);
    if (!entry.texture) {
        entry.texture = std::make_unique<Texture>(AtlasPage::kSize, AtlasPage::kSize, TextureFormat::R8);
    }
    if (entry.version != page.version) {
        // Only the rows that gained glyphs since the last upload go up: a whole page is 1 MB.
        const auto changed = [&](std::uint32_t rowVersion) { return rowVersion > entry.version; };
        // The range includes unchanged rows in between: changes in rows 10 and 14 copy 5 rows from
        // row 10. With no changed row, first is the end and last the beginning, so nothing is
        // copied.
        const auto first = std::find_if(page.rowVersions.begin(), page.rowVersions.end(), changed);
        const auto last = std::find_if(page.rowVersions.rbegin(), page.rowVersions.rend(), changed).base();
        if (first < last) {
            const auto firstRow = static_cast<int>(first - page.rowVersions.begin());
            const auto rows = static_cast<int>(last - first);
            const auto from = page.coverage.begin() + static_cast<std::ptrdiff_t>(firstRow) * AtlasPage::kSize;
            std::copy(from, from + static_cast<std::ptrdiff_t>(rows) * AtlasPage::kSize,
                      entry.texture->RowsForWriting(firstRow, rows).begin());
        }
        entry.texture->Apply(false);
        entry.version = page.version;
    }
    return entry.texture.get();
}

}  // namespace engine::ui
