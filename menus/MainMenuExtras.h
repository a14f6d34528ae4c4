#pragma once
// What the main menu scene carries besides its menus: the audio manager when none exists yet, the menu
// music with its now-playing panel (started once the song scan has filled the library), the notice of
// a newer build, and the hidden sequences.
namespace engine {
class Transform;
}

namespace zanvel {

class ConfirmationMenu;
struct MainMenuLinks;

void AddMainMenuExtras(engine::Transform* canvas, ConfirmationMenu* dialog, MainMenuLinks& links);

}  // namespace zanvel
