#pragma once
// The boot scene's message box on screen: a centred panel on its own canvas with a title, a message,
// a busy spinner and one button whose child label shows the caption. It only mirrors what it is
// given; the scene keeps the state and decides what the button does.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace zanvel {

// Turns its object steadily so that a plain image reads as "busy".
class SpinnerMotion : public engine::Component {
public:
    float degreesPerSecond = -270;  // clockwise

protected:
    void Update() override;
};

class BootMessageBox {
public:
    // Builds the composite under parent, hidden; clicks on the button call onButtonClick.
    BootMessageBox(engine::Transform* parent, std::function<void()> onButtonClick);

    void Show(bool spinner, const std::string& title, const std::string& message, bool buttonShown,
              const std::string& buttonCaption);
    void Hide();

    engine::GameObject* box() const { return box_; }
    engine::GameObject* spinner() const { return spinner_; }
    engine::ui::Button* button() const { return button_; }

private:
    engine::GameObject* box_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* message_ = nullptr;
    engine::GameObject* spinner_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Text* buttonLabel_ = nullptr;
};

}  // namespace zanvel
