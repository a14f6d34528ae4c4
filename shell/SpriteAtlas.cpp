/*
 * Turns a text table and a picture into named sprites that share one texture. ParseSpriteTable
 * checks the whole table first, Load then compares the decoded picture with it and cuts the
 * sprites, and Shared keeps each loaded atlas for later calls. Problems in the data end in
 * exceptions, so a half-built atlas is never returned.
 */
#include "shell/SpriteAtlas.h"

#include <charconv>
#include <set>
#include <stdexcept>

#include "engine/Resources.h"
#include "shell/VXImage.h"

namespace zanvel {

namespace {

// The views point into the caller's text and are valid only as long as it is. Carriage return
// counts as a separator, so tables with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

template <class Number>
bool ParseNumber(std::string_view word, Number& value) {
    // The whole word must be consumed: "12" parses, while "12px" and "+12" fail.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

}  // namespace

SpriteTable ParseSpriteTable(std::string_view text) {
    SpriteTable table;
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    bool haveHeader = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the clamp then removes just what is left instead of
        // stepping past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        const auto words = Words(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        // Builds the exception without throwing it, so each call site has a visible throw.
        auto fail = [&](const std::string& why) {
            return std::runtime_error("Sprite table line " + std::to_string(lineNumber) + ": " + why);
        };
        if (words[0] == "atlas") {
            // A second atlas line is refused as well, since the sprites already read were checked
            // against the first one's size.
            if (haveHeader || words.size() != 4 || !ParseNumber(words[2], table.width) ||
                !ParseNumber(words[3], table.height) || table.width < 1 || table.height < 1) {
                throw fail("expected one \"atlas <picture> <width> <height>\"");
            }
            table.picture = words[1];
            haveHeader = true;
            continue;
        }
        if (words[0] != "sprite" || words.size() != 9) throw fail("expected \"sprite\" and eight values");
        if (!haveHeader) throw fail("a sprite before the atlas line");
        SpriteTableEntry entry;
        entry.name = words[1];
        int x = 0, y = 0, w = 0, h = 0;
        if (!ParseNumber(words[2], x) || !ParseNumber(words[3], y) || !ParseNumber(words[4], w) ||
            !ParseNumber(words[5], h) || !ParseNumber(words[6], entry.pivot.x) || !ParseNumber(words[7], entry.pivot.y) ||
            !ParseNumber(words[8], entry.pixelsPerUnit)) {
            throw fail("a value is not a number");
        }
        // Comparing x with width - w avoids the overflow that x + w could have. In a 256 wide
        // picture a sprite 64 wide may start at 192 but not at 193. Writing the last test as
        // !(value > 0) also rejects NaN, which a plain <= 0 would let through.
        if (x < 0 || y < 0 || w < 1 || h < 1 || x > table.width - w || y > table.height - h || !(entry.pixelsPerUnit > 0)) {
            throw fail("sprite \"" + entry.name + "\" lies outside the picture or has no size");
        }
        // The name is copied into the set here because the entry itself is moved into the table
        // below.
        if (!seen.insert(entry.name).second) throw fail("sprite \"" + entry.name + "\" is listed twice");
        entry.rect = {float(x), float(y), float(w), float(h)};
        table.sprites.push_back(std::move(entry));
    }
    if (!haveHeader) throw std::runtime_error("Sprite table has no atlas line");
    return table;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& name) {
    const auto text = engine::Resources::LoadText("Atlases/" + name + ".sprites");
    if (!text) throw std::runtime_error("Sprite atlas \"" + name + "\" has no sprite table");
    const SpriteTable table = ParseSpriteTable(*text);
    const auto bytes = engine::Resources::LoadBytes("Atlases/" + table.picture);
    if (!bytes) throw std::runtime_error("Sprite atlas \"" + name + "\" has no picture " + table.picture);
    VXImage image{std::span<const std::uint8_t>(*bytes)};
    // The sizes must agree before the copy below, because the texture is allocated from the
    // table's size while the pixels come from the picture, and the rectangles were checked against
    // the table alone.
    if (!image.IsLoaded() || image.GetWidth() != table.width || image.GetHeight() != table.height) {
        throw std::runtime_error("Sprite atlas \"" + name + "\": the picture does not decode to the table's size");
    }
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->name_ = name;
    // Sprite pixels are stored as they are shown (gamma space), like every texture of the game.
    atlas->texture_ = std::make_unique<engine::Texture>(table.width, table.height, engine::TextureFormat::RGBA32, false, false);
    image.CopyPixelsTo(atlas->texture_->GetRawTextureData());
    atlas->texture_->wrapMode = engine::TextureWrapMode::Clamp;
    atlas->texture_->filterMode = engine::FilterMode::Bilinear;
    for (const SpriteTableEntry& entry : table.sprites) {
        // The sprites are made with a plain pointer to the texture that the atlas owns, so a
        // sprite must not be used after its atlas is gone.
        atlas->sprites_.emplace(entry.name,
                                engine::Sprite::Create(atlas->texture_.get(), entry.rect, entry.pivot, entry.pixelsPerUnit));
    }
    return atlas;
}

// Load runs before anything is inserted, so a failed load leaves no entry and the next call tries
// again. Entries are never erased, which keeps the returned references valid. The map has no lock,
// so calls from different threads must not overlap.
SpriteAtlas& SpriteAtlas::Shared(const std::string& name) {
    static std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) found = loaded.emplace(name, Load(name)).first;
    return *found->second;
}

const engine::Sprite* SpriteAtlas::Find(std::string_view spriteName) const {
    const auto found = sprites_.find(spriteName);
    return found == sprites_.end() ? nullptr : &found->second;
}

const engine::Sprite& SpriteAtlas::Get(std::string_view spriteName) const {
    if (const engine::Sprite* sprite = Find(spriteName)) return *sprite;
    throw std::out_of_range("Sprite atlas \"" + name_ + "\" has no sprite \"" + std::string(spriteName) + "\"");
}

// The names come out in the map's sorted order, not in the order of the table.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

}  // namespace zanvel
