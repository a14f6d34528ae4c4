#pragma once
// The menus and practice displays over the gameplay scene: the pause menu with its question dialog,
// the practice section menu, and in practice the statistics panel and the section name.
namespace zanvel {

class GameManager;

void BuildGameplayMenus(GameManager& manager);

}  // namespace zanvel
