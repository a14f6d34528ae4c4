#pragma once
// Search filters of the song list and the tests behind the filter menu's captions. A query on a
// field becomes a filter captioned "<translated field>: <query>" that keeps songs whose field
// contains the query (ordinal, case ignored); Source matches the display name of a known source.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Song/SongFilter.h"

namespace zanvel {

class SongEntry;

class SongSearch {
public:
    enum class Field { Song, Artist, Album, Charter, Playlist, Genre, Source };
    static constexpr std::array<std::string_view, 7> FieldNames{"Song", "Artist", "Album", "Charter",
                                                                "Playlist", "Genre", "Source"};

    // Contains (filters) or starts with (type-ahead); the query is folded once, not per song.
    enum class Match { Contains, Prefix };
    static SongPredicate Predicate(Field field, std::string query, Match match = Match::Contains);
    static std::string Caption(Field field, std::string_view query);
    // Type-ahead: among the songs no filter hides, in library order, the one of lowest name (empty
    // names last, the first found on a tie) whose field starts with the text; none without a match.
    static const SongEntry* TypeAheadMatch(Field field, std::string_view text);
    // Adds the filter unless one of that caption is active, then gives the row of the first
    // visible match, or -1 when none matches.
    static int Search(Field field, std::string_view query);

    // The test of a filter-menu caption ("Lyrics", "Drums", "Current Charter", ...) for the
    // selected song; none for a caption without a test, for a "Current" caption without a selected
    // song, and for "Current Source" when the selected song's source is unknown.
    static std::optional<SongPredicate> ForCaption(std::string_view caption, const class SongEntry* selected);
};

}  // namespace zanvel
