#pragma once
// The "New Personal Best!" banner over the score box. Show plays its animation forwards (it slides
// in and fades up) or backwards (it slides out and fades away); it has no other per-frame work.
#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace zanvel {

class HighScoreDisplay final : public engine::Component {
public:
    static constexpr const char* BaseAnimation = "BaseAnimation";
    static constexpr const char* BaseAnimationBackwards = "BaseAnimationBackwards";

    engine::ui::Text* displayText = nullptr;
    engine::GameObject* objects = nullptr;  // the banner
    engine::ui::CanvasGroup* fade = nullptr;
    engine::ui::RectTransform* motion = nullptr;
    bool practiceMode = false;

    void Show(bool backwards);
    const char* playingState() const { return backwards_ ? BaseAnimationBackwards : BaseAnimation; }
    // 0 hidden above its place, 1 fully shown.
    float shown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    bool backwards_ = true;
    float shown_ = 0.0f;
    float restY_ = 0.0f;
};

}  // namespace zanvel
