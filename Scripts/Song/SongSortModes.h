#pragma once
// Builds the grouping of one sort mode from the visible songs: the groups in order, each with
// its songs in the mode's order. Titles that need words are translated through the library's
// context; keys are ordered by the current culture with empty keys last.
#include "Song/SongGroup.h"

namespace zanvel {

class SongSortModes {
public:
    enum Mode : int {
        Song = 0, Artist, ArtistAlbum, Album, Charter, Playlist, Genre, Year, SongLength, DateAdded, Source,
        PlayCount, StarsEarned, Percentage, FirstIntensity, LastIntensity = FirstIntensity + 10,
    };

    // The grouping of the mode over the songs of SongLibrary that are not filtered.
    static SongGrouping Build(int mode);
};

}  // namespace zanvel
