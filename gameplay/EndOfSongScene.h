#pragma once
// Lays out the results scene "EndOfSong" at 1920 x 1080: the song header and band result at the top,
// the four players' panels across the middle, the hints and the next set-list song at the bottom.
namespace zanvel {

void BuildEndOfSongScene();

}  // namespace zanvel
