#pragma once
// The glyph atlas pages as textures; the rows of a page that gained glyphs are uploaded again.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

class GlyphTextures {
public:
    static Texture* Page(int index);

private:
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::uint32_t version = 0;  // of the page, when last uploaded; a new texture holds a blank page
    };
    static std::vector<Entry>& entries();
};

}  // namespace engine::ui
