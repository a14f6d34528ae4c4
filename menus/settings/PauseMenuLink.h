#pragma once
// What the pause menu's settings pages use of the pause menu: its object (activated again when a page
// is left), its restart-required flag (while set it offers only restart or quit) and the pause
// screen's title label.
#include <functional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace zanvel {

struct PauseMenuLink {
    engine::GameObject* pauseMenu = nullptr;
    std::function<bool()> restartRequired;
    std::function<void(bool)> setRestartRequired;
    engine::ui::Text* pausedText = nullptr;

    bool Exists() const { return restartRequired && setRestartRequired; }
    bool RestartRequired() const { return restartRequired && restartRequired(); }
    void SetRestartRequired(bool value) const {
        if (setRestartRequired) setRestartRequired(value);
    }
};

}  // namespace zanvel
