#pragma once
// The menus and practice displays over the gameplay scene: the pause menu with its question dialog,
// the practice section menu, and in practice the statistics panel and the section name.
namespace zanvel {

class GameManager;
class PauseMenu;

// Returns the pause menu, which the scene links to the panels it shows and hides.
PauseMenu* BuildGameplayMenus(GameManager& manager);

}  // namespace zanvel
