#pragma once
// Lays out the online lobby of the main menu scene: the lobby's list beside the chat lines, the
// server details dialog and the server browser, all built hidden and linked to each other.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zanvel {

class ConfirmationMenu;
class OnlineMenu;

struct OnlineLobbyScreenLinks {
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* songSelect = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
};

OnlineMenu* BuildOnlineLobby(engine::Transform* canvas, const OnlineLobbyScreenLinks& links);

}  // namespace zanvel
