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
    if (static_cast<int>(pages.size()) <= index) pages.resize(static_cast<std::size_t>(index) + 1);
    Entry& entry = pages[static_cast<std::size_t>(index)];
    const AtlasPage& page = atlas.Page(index);
    if (!entry.texture) {
        entry.texture = std::make_unique<Texture>(AtlasPage::kSize, AtlasPage::kSize, TextureFormat::R8);
    }
    if (entry.version != page.version) {
        std::copy(page.coverage.begin(), page.coverage.end(), entry.texture->GetRawTextureData().begin());
        entry.texture->Apply(false);
        entry.version = page.version;
    }
    return entry.texture.get();
}

}  // namespace engine::ui
