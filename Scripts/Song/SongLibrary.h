#pragma once
// The in-memory song library. The sort modes come first: the setting sort_filter is an index into
// SortModeNames, so their count fixes its range.
#include <array>
#include <string_view>

namespace zanvel {

class SongLibrary {
public:
    static constexpr std::array<std::string_view, 25> SortModeNames{
        "Song", "Artist", "Artist - Album", "Album", "Charter", "Playlist", "Genre", "Year", "Song Length",
        "Date Added", "Source", "Play Count", "Stars Earned", "Percentage", "Intensity - Lead Guitar",
        "Intensity - Bass Guitar", "Intensity - 6 Fret Lead Guitar", "Intensity - 6 Fret Bass Guitar",
        "Intensity - 6 Fret Rhythm Guitar", "Intensity - 6 Fret Guitar Coop", "Intensity - Rhythm Guitar",
        "Intensity - Guitar Coop", "Intensity - Keys", "Intensity - Drums", "Intensity - Pro Drums"};
};

}  // namespace zanvel
