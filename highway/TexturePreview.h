#pragma once
// Three thumbnails side by side while a custom background list is stepped through on the settings
// page: the previous, the chosen and the next entry. The pictures are the thumbnail cache's previews;
// one not made yet leaves its place empty until the page asks again. Each place keeps only the
// picture it shows.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "render/Texture.h"

namespace engine::ui {
class RawImage;
}

namespace zanvel {

class TexturePreview final : public engine::Component {
public:
    enum class ListKind { Images = 0, Videos = 1 };
    struct Place {
        engine::Ref<engine::GameObject> frame;
        engine::Ref<engine::ui::RawImage> image;
        std::shared_ptr<engine::Texture> texture;
    };

    // Shared by every preview: whether the frames show.
    static inline bool visible = false;

    std::array<Place, 3> places;  // left, centre, right
    // The custom background list of a kind; the game state's unless set.
    std::function<std::optional<std::vector<std::string>>(ListKind)> listOf;

    void ShowNeighbourPreviews(int index, ListKind kind);
    void SetPreviewsVisible(bool shown);
    // The image's scale for a picture of that width / height: the long side fills the frame.
    static glm::vec3 AspectScale(float aspect);

private:
    void ShowThumbnail(Place& place, const std::string& source);
    void Clear(Place& place);
};

}  // namespace zanvel
