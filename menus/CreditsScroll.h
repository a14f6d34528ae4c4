#pragma once
// The "Credits" scene's scrolling: after a pause the credits rise slowly, quickly while a player holds a
// strum direction, and the scene returns to the main menu once they have left the top of the screen or
// a player presses back.
#include <array>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace zanvel {

class CreditsScroll : public engine::Component {
public:
    static constexpr const char* SceneName = "Credits";

    engine::ui::RectTransform* containerTransform = nullptr;
    float containerScrollSpeed = 5;
    float containerFastScrollSpeed = 50;
    float scrollDelay = 5;  // seconds
    // Canvas units per unit of the speeds above.
    float unitScale = 12;
    // Loads the main menu; tests put in their own.
    std::function<void()> leaveScene;

    float currentSpeed = 0;
    float elapsed = 0;
    std::array<glm::vec2, 4> corners{};

    // Leaves the menus for the credits: the settings are saved on the way.
    static void Open();

protected:
    void Start() override;
    void Update() override;

private:
    void Leave();
    bool left_ = false;
};

}  // namespace zanvel
