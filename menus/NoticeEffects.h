#pragma once
// Small attention effects: the wiggling notice mark and the toast that says a screenshot was saved.
#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class RawImage;
class Text;
}  // namespace engine::ui

namespace zanvel {

// Rocks, pulses and brightens towards white on a beat of its own, in real time.
class ExclamationWiggle : public engine::Component {
public:
    engine::Color baseColor{1.0f, 0.62f, 0.16f, 1.0f};

    // Rotation in degrees, scale and colour at a time (seconds since start).
    struct Pose {
        float degrees;
        float scale;
        engine::Color colour;
    };
    static Pose At(float seconds, const engine::Color& base);

protected:
    void Update() override;
};

// Shows the saved picture with its title and slides it away once hidden.
class EOSScreenshotNotification : public engine::Component {
public:
    engine::ui::Text* title = nullptr;
    engine::ui::RawImage* image = nullptr;
    float fadeSeconds = 0.25f;
    // The animation flag: true fades the toast out.
    bool isHidden = true;

    void Show(engine::Texture* texture);
    void Hide() { isHidden = true; }

protected:
    void Update() override;

private:
    engine::ui::CanvasGroup* Group();
    engine::ui::CanvasGroup* group_ = nullptr;
};

}  // namespace zanvel
