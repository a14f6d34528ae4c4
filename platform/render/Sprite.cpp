#include "render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <tuple>

#include "render/Texture.h"

namespace engine {

namespace {

// Where a filter's sample at a texel may read: the texel itself or, for one outside the texture,
// the one its wrap mode gives. False where that is not a single texel (a mirrored edge).
bool Address(int& x, int& y, int width, int height, TextureWrapMode wrap) {
    if (x >= 0 && y >= 0 && x < width && y < height) return true;
    switch (wrap) {
        case TextureWrapMode::Clamp:
            x = std::clamp(x, 0, width - 1);
            y = std::clamp(y, 0, height - 1);
            return true;
        case TextureWrapMode::Repeat:
            x = (x % width + width) % width;
            y = (y % height + height) % height;
            return true;
        case TextureWrapMode::Mirror: return false;
    }
    return false;
}

glm::vec4 VisiblePartOf(const Texture& texture, const Rect& rect) {
    constexpr glm::vec4 whole(0, 0, 1, 1);
    const int width = texture.width(), height = texture.height();
    if (texture.rendered() || texture.mipmaps() || texture.format() != TextureFormat::RGBA32 || !(rect.width > 0) ||
        !(rect.height > 0) || width <= 0 || height <= 0) {
        return whole;
    }
    const std::span<const std::uint8_t> pixels = texture.GetRawTextureData();
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return whole;
    // A sample inside texel cell i reads texels i - 1 to i + 1 at most (bilinear or point), so
    // the texels that show lie within one texel of a texel whose alpha is not 0: the scan takes in
    // the ring of texels around the rect, which the rect's edge cells read.
    const int x0 = static_cast<int>(std::floor(rect.x)) - 1, x1 = static_cast<int>(std::ceil(rect.x + rect.width)) + 1;
    const int y0 = static_cast<int>(std::floor(rect.y)) - 1, y1 = static_cast<int>(std::ceil(rect.y + rect.height)) + 1;
    int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int ax = x, ay = y;
            if (!Address(ax, ay, width, height, texture.wrapMode)) return whole;
            // The CPU copy is top row first.
            const std::size_t at = (static_cast<std::size_t>(height - 1 - ay) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(ax)) * 4 + 3;
            if (pixels[at] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < minX) return glm::vec4(0);
    // The cells from minX - 1 to maxX + 1 (and so in y) show: from the edge of the first to the far
    // edge of the last, within the rect.
    const auto fraction = [](float edge, float start, float size) { return std::clamp((edge - start) / size, 0.0f, 1.0f); };
    return {fraction(static_cast<float>(minX - 1), rect.x, rect.width), fraction(static_cast<float>(minY - 1), rect.y, rect.height),
            fraction(static_cast<float>(maxX + 2), rect.x, rect.width), fraction(static_cast<float>(maxY + 2), rect.y, rect.height)};
}

}  // namespace

Sprite Sprite::Create(Texture* texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border) {
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Pixels per unit must be above 0");
    Sprite sprite;
    sprite.texture_ = texture;
    sprite.rect_ = rect;
    sprite.pivot_ = pivot;
    sprite.pixelsPerUnit_ = pixelsPerUnit;
    sprite.border_ = border;
    return sprite;
}

glm::vec4 Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

glm::vec4 Sprite::visiblePart() const {
    struct Known {
        std::uint64_t version = 0;
        TextureWrapMode wrap{};
        glm::vec4 part{};
    };
    using Key = std::tuple<const Texture*, float, float, float, float>;
    // Kept for the textures and rects drawn; a texture whose pixels change is worked out again.
    static std::map<Key, Known> known;
    constexpr std::size_t kMostKnown = 16384;  // past this, textures long gone are forgotten with the rest
    const Key key{texture_, rect_.x, rect_.y, rect_.width, rect_.height};
    auto found = known.find(key);
    if (found != known.end() && found->second.version == texture_->version() && found->second.wrap == texture_->wrapMode) {
        return found->second.part;
    }
    if (found == known.end() && known.size() >= kMostKnown) known.clear();
    const Known now{texture_->version(), texture_->wrapMode, VisiblePartOf(*texture_, rect_)};
    known.insert_or_assign(key, now);
    return now.part;
}

}  // namespace engine
