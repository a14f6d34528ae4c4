/*
 * Finds the song test behind a filter name by reducing the given row to one reference song,
 * possibly null, and passing both to SongSearch::ForCaption.
 */
#include "menus/SongListFilters.h"

#include "Song/SongEntry.h"
#include "Song/SongSearch.h"

namespace zanvel {

const SongEntry* SongListFilters::ReferenceSong(const LibraryRow* row) {
    if (!row) return nullptr;
    if (row->song) return row->song;
    if (row->group && !row->group->Songs.empty()) return row->group->Songs.front().get();
    return nullptr;
}

std::optional<SongPredicate> SongListFilters::GetFilter(std::string_view name, const LibraryRow* row) {
    return SongSearch::ForCaption(name, ReferenceSong(row));
}

}  // namespace zanvel
