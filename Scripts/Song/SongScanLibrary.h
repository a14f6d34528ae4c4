#pragma once
// What the song scan fills and asks of the song library: the song list in library order, the
// seven tables of shared metadata values that the song cache stores, and the library's steps
// around a scan. The library points these at its own lists when it is installed; until then a
// scan fills this object's own lists.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Song/SongMetadataValue.h"

namespace zanvel {

class SongEntry;
using MetadataTableSet = std::array<std::vector<std::shared_ptr<SongMetadataValue>>, MetadataKindCount>;

struct SongScanLibrary {
    std::vector<std::shared_ptr<SongEntry>>* songs = &ownSongs;
    MetadataTableSet* metadataTables = &ownTables;
    // Drops the built groupings and empties the metadata tables (default: the tables only).
    std::function<void()> resetSortCache;
    // Rebuilds the library's checksum-ordered list (default: nothing).
    std::function<void()> buildSortedList;
    std::function<void()> clearRunningSetlist;

    std::vector<std::shared_ptr<SongEntry>> ownSongs;
    MetadataTableSet ownTables;

    SongScanLibrary() = default;
    SongScanLibrary(const SongScanLibrary&) = delete;
    SongScanLibrary& operator=(const SongScanLibrary&) = delete;

    // Makes song entries share their metadata values through this object's tables.
    void Install();

    void ResetSortCache();
    void BuildSortedList();
    // One value per kind and text, its index its place in the table.
    std::shared_ptr<SongMetadataValue> GetOrAddMetadataValue(MetadataKind kind, std::string_view text);
    // Null for an index outside the table.
    std::shared_ptr<SongMetadataValue> GetMetadataValue(MetadataKind kind, std::int32_t index) const {
        return ValueAt(*metadataTables, kind, index);
    }
    static std::shared_ptr<SongMetadataValue> ValueAt(const MetadataTableSet& tables, MetadataKind kind, std::int32_t index);
};

}  // namespace zanvel
