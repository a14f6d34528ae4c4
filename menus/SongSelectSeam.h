#pragma once
// Where the main menu hands over to song select. Song select is a screen of its own; until it is part of
// the game, opening it takes the first song of the library as the chosen song and goes straight on to
// player selection, which is where song select leads once a song is chosen.
namespace zanvel {

class PlayerSelectionCanvas;

void OpenSongSelect(PlayerSelectionCanvas& playerSelection);

}  // namespace zanvel
