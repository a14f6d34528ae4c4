#pragma once
// The named filters of the filter list as song tests. The "Current ..." filters compare with a
// reference song: the row itself when it is a song, the first song of a header's group, none for an
// empty group or no row.
#include <optional>
#include <string_view>

#include "Song/SongFilter.h"
#include "Song/SongLibrary.h"

namespace zanvel {

class SongListFilters {
public:
    // None for a name without a test, and for a "Current ..." name that has nothing to compare with.
    static std::optional<SongPredicate> GetFilter(std::string_view name, const LibraryRow* row);
    static const SongEntry* ReferenceSong(const LibraryRow* row);
};

}  // namespace zanvel
