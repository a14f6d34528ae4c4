#include "render/Sprite.h"

#include <stdexcept>

#include "render/Texture.h"

namespace engine {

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

}  // namespace engine
