#pragma once
// The game's sprites by name: an atlas picture drawn by the build's art generator and its sprite
// table, both under the built-in "Atlases/" folder, turned into engine sprites of one texture.
//
// The table is text: a header line "atlas <picture> <width> <height>", then one line per sprite,
// "sprite <name> <x> <y> <width> <height> <pivot x> <pivot y> <pixels per unit>", the rectangle in
// pixels from the picture's bottom-left corner; '#' starts a comment line.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "render/Sprite.h"
#include "render/Texture.h"

namespace zanvel {

struct SpriteTableEntry {
    std::string name;
    engine::Rect rect;
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
};

struct SpriteTable {
    std::string picture;
    int width = 0, height = 0;
    std::vector<SpriteTableEntry> sprites;
};

// Throws std::runtime_error naming the line for a malformed line, a repeated name or a rectangle
// outside the picture.
SpriteTable ParseSpriteTable(std::string_view text);

class SpriteAtlas {
public:
    // Loads "Atlases/<name>.sprites" and its picture; throws std::runtime_error when either is
    // missing or malformed, or the picture's size is not the table's.
    static std::unique_ptr<SpriteAtlas> Load(const std::string& name);
    // The atlas loaded once per run and kept for the rest of it.
    static SpriteAtlas& Shared(const std::string& name);

    const std::string& name() const { return name_; }
    engine::Texture* texture() const { return texture_.get(); }
    // Null when the atlas has no sprite of that name.
    const engine::Sprite* Find(std::string_view spriteName) const;
    // Throws std::out_of_range naming the sprite and the atlas when there is none.
    const engine::Sprite& Get(std::string_view spriteName) const;
    std::vector<std::string> Names() const;

private:
    std::string name_;
    std::unique_ptr<engine::Texture> texture_;
    std::map<std::string, engine::Sprite, std::less<>> sprites_;
};

}  // namespace zanvel
