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

// `menu` is the main menu's own object: the music picks songs while it is shown.
void AddMainMenuExtras(engine::Transform* canvas, engine::Transform* menu, ConfirmationMenu* dialog, MainMenuLinks& links);

}  // namespace zanvel
