#pragma once
// The glyph atlas pages as textures, uploaded again whenever a page gained glyphs.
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
        std::uint32_t version = ~0u;
    };
    static std::vector<Entry>& entries();
};

}  // namespace engine::ui
