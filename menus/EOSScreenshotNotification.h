#pragma once
// The results screen's notice that a score screenshot was saved: a small panel with "Screenshot Saved"
// over the saved picture itself, shown until the results screen hides it again.
#include <memory>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace zanvel {

class EOSScreenshotNotification : public engine::Component {
public:
    engine::ui::Text* title = nullptr;
    engine::ui::RawImage* image = nullptr;

    // Shows the notice with the picture (kept until the next Show or until the notice goes).
    void Show(const engine::Image& picture);
    void Hide();

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<engine::Texture> texture_;
};

}  // namespace zanvel
