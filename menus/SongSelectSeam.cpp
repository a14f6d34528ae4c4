/*
 * Makes the library's first song current, or keeps the session's when the library is empty, then
 * shows player selection if there is a song.
 */
#include "menus/SongSelectSeam.h"

#include "Song/SongLibrary.h"
#include "gameplay/GameplaySession.h"
#include "menus/PlayerSelectionCanvas.h"

namespace zanvel {

void OpenSongSelect(PlayerSelectionCanvas& playerSelection) {
    GameplaySession* session = GameplaySession::Current();
    if (!session) return;
    if (!SongLibrary::Songs.empty()) session->currentSong = SongLibrary::Songs.front();
    if (session->currentSong) playerSelection.Show(session->currentSong);
}

}  // namespace zanvel
