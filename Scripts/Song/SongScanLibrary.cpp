/*
 * Keeps one table of shared metadata values per kind, so that equal texts resolve to the same
 * object. Install routes the song environment's lookups to GetOrAddMetadataValue, and ValueAt
 * fetches a value back by its position.
 */
#include "Song/SongScanLibrary.h"

#include "Song/SongEnvironment.h"

namespace zanvel {

void SongScanLibrary::Install() {
    // The lambda keeps a bare this, so the library must outlive every call made through the hook.
    SongEnvironment::Current().getOrAddMetadataValue = [this](MetadataKind kind, std::string_view text) {
        return GetOrAddMetadataValue(kind, text);
    };
}

void SongScanLibrary::ResetSortCache() {
    if (resetSortCache) {
        resetSortCache();
        return;
    }
    for (auto& table : *metadataTables) table.clear();
}

void SongScanLibrary::BuildSortedList() {
    if (buildSortedList) buildSortedList();
}

std::shared_ptr<SongMetadataValue> SongScanLibrary::GetOrAddMetadataValue(MetadataKind kind, std::string_view text) {
    const int slot = static_cast<int>(kind);
    if (slot < 0 || slot >= MetadataKindCount) return nullptr;
    auto& table = (*metadataTables)[slot];
    // Built before the search so that texts are compared in the form Create gives them. The index
    // passed is the next free position: with three values in the table it is 3, where push_back
    // then puts it. On a match the new value is dropped.
    auto value = SongMetadataValue::Create(kind, text, static_cast<std::int32_t>(table.size()));
    for (const auto& known : table)
        if (known->text == value->text) return known;
    table.push_back(value);
    return value;
}

std::shared_ptr<SongMetadataValue> SongScanLibrary::ValueAt(const MetadataTableSet& tables, MetadataKind kind,
                                                            std::int32_t index) {
    const int slot = static_cast<int>(kind);
    if (slot < 0 || slot >= MetadataKindCount) return nullptr;
    const auto& table = tables[slot];
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace zanvel
