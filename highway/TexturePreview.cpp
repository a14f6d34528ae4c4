/*
 * Shows the thumbnails of a list entry and its two neighbours in three places: previous, current
 * and next. ShowNeighbourPreviews chooses an entry for each place, then ShowThumbnail loads it or
 * Clear leaves an empty frame. Both set the frame from visible, which SetPreviewsVisible controls.
 */
#include "highway/TexturePreview.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/GlobalVariables.h"
#include "shell/ThumbnailService.h"
#include "ui/Image.h"

namespace zanvel {

// Fits the picture into a unit square without distortion: an aspect of 2 gives 1 by 0.5, an aspect
// of 0.5 gives 0.5 by 1.
glm::vec3 TexturePreview::AspectScale(float aspect) {
    if (aspect > 1) return {1, 1 / aspect, 1};
    return {aspect, 1, 1};
}

void TexturePreview::SetPreviewsVisible(bool shown) {
    visible = shown;
    for (Place& place : places)
        if (place.frame) place.frame->SetActive(shown);
}

void TexturePreview::ShowNeighbourPreviews(int index, ListKind kind) {
    std::optional<std::vector<std::string>> list;
    if (listOf) {
        list = listOf(kind);
    } else if (const GlobalVariables* game = GlobalVariables::instance) {
        list = kind == ListKind::Images ? game->imageBackgrounds : game->videoBackgrounds;
    }
    if (!list) {
        // This also sets visible to false, so frames stay hidden on later calls until
        // SetPreviewsVisible(true).
        SetPreviewsVisible(false);
        return;
    }
    const int count = static_cast<int>(list->size());
    // A negative index means no current entry: the left frame is hidden, the middle one is empty
    // and the right one shows entry 0. The index must not exceed the list's size, because the left
    // place reads entry i - 1.
    const int i = index < 0 ? -1 : index;
    Place& left = places[0];
    if (i <= 0) {
        if (index < 0) {
            if (left.frame) left.frame->SetActive(false);
        } else {
            // At the first entry the left frame stays, but empty.
            Clear(left);
        }
    } else {
        ShowThumbnail(left, (*list)[static_cast<size_t>(i - 1)]);
    }
    if (index < 0 || i >= count) {
        Clear(places[1]);
    } else {
        ShowThumbnail(places[1], (*list)[static_cast<size_t>(i)]);
    }
    Place& right = places[2];
    // With 3 entries and index 2 there is no next one, so the right frame is hidden.
    if (i + 1 >= count) {
        if (right.frame) right.frame->SetActive(false);
    } else {
        ShowThumbnail(right, (*list)[static_cast<size_t>(i + 1)]);
    }
}

void TexturePreview::ShowThumbnail(Place& place, const std::string& source) {
    ThumbnailService* thumbnails = ThumbnailService::Current();
    std::shared_ptr<engine::Texture> texture = thumbnails ? GlobalVariables::LoadTexture(thumbnails->GetThumbnailPath(source)) : nullptr;
    if (!texture) {
        Clear(place);
        return;
    }
    // The place keeps the texture alive, as the image below is given only a plain pointer to it.
    place.texture = std::move(texture);
    if (place.frame) place.frame->SetActive(visible);
    if (engine::ui::RawImage* image = place.image.get()) {
        image->SetEnabled(true);
        image->texture = place.texture.get();
        image->transform()->SetLocalScale(AspectScale(static_cast<float>(place.texture->width()) / static_cast<float>(place.texture->height())));
    }
}

void TexturePreview::Clear(Place& place) {
    if (place.frame) place.frame->SetActive(visible);
    if (engine::ui::RawImage* image = place.image.get()) {
        image->SetEnabled(false);
        // The image lets go of the pointer before the place drops its share of the texture.
        image->texture = nullptr;
    }
    place.texture.reset();
}

}  // namespace zanvel
