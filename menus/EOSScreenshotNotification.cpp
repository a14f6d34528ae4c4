/*
 * Shows a saved picture by wrapping it in a texture that this component owns and the image only
 * points to. Hide and OnDestroy therefore clear the image's pointer before they free the texture.
 */
#include "menus/EOSScreenshotNotification.h"

#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "render/Texture.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

void EOSScreenshotNotification::Show(const engine::Image& picture) {
    gameObject()->SetActive(true);
    if (title) title->text = MenuServices::Current().Translate("Screenshot Saved");
    if (!image) return;
    // A picture without size gets no texture; its image object is switched off, while the title
    // still shows.
    texture_ = picture.width > 0 && picture.height > 0 ? std::make_unique<engine::Texture>(picture) : nullptr;
    image->texture = texture_.get();
    image->gameObject()->SetActive(texture_ != nullptr);
}

void EOSScreenshotNotification::Hide() {
    if (image) image->texture = nullptr;
    texture_.reset();
    gameObject()->SetActive(false);
}

void EOSScreenshotNotification::OnDestroy() {
    if (image) image->texture = nullptr;
    texture_.reset();
}

}  // namespace zanvel
