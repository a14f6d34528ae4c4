#pragma once
// What a person sees in the "Main Menu" scene: the main menu's list, the news panel beside it, a profile
// panel for each of the four seats along the bottom edge, the confirmation dialog and the player
// selection screen (hidden until a song is chosen).
namespace zanvel {

void BuildMainMenuScene();

}  // namespace zanvel
