#pragma once
// The menu background picture chosen by the "menu_background" setting: 0 the animated background,
// 1 to 13 a picture, 14 plain black. Applied at start and again whenever the setting changes.
#include <array>
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine
namespace engine::ui {
class RawImage;
}

namespace zanvel {

class BlackMenu : public engine::Component {
public:
    static constexpr int PlainBlack = 14;
    static constexpr double AnimationPeriod = 600;  // seconds

    engine::ui::RawImage* image = nullptr;  // its own when not set
    int lastValue = -1;
    engine::Material* defaultMaterial = nullptr;
    engine::Material* animatedMaterial = nullptr;
    std::array<engine::Texture*, 14> backgrounds{};
    // Fills an empty entry of `backgrounds` the first time its value is shown, so only the pictures
    // a player picks are ever loaded.
    std::function<engine::Texture*(int value)> loadBackground;

    static bool IsPlainBlackBackground();
    // Without force nothing happens while the setting still has the value applied last.
    void Apply(bool force);

protected:
    engine::Texture* Background(int value);
    void Start() override;
    // Also moves the animated background on: its material's "_uTime" is the real time in seconds,
    // wrapped where the animation loops.
    void Update() override;
};

}  // namespace zanvel
