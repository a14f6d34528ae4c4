#pragma once
// An object of the HUD canvas stretched over a player's column (fractions of the screen's width)
// from the bottom of the screen to its top, for the widgets that stand in that player's view.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zanvel {

engine::GameObject* CreateHudColumn(engine::Transform* canvas, const std::string& name, float left, float right);

}  // namespace zanvel
