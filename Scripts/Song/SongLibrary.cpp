/*
 * Holds the songs in static lists and turns them into a grouped view addressed by row number. Sort
 * picks a mode, builds its grouping or takes it from the cache, points CurrentGroups at it and
 * numbers the rows, and the row lookups rely on those numbers. Filters only set a flag on the
 * songs and mark a regroup as pending; the next Sort then drops the cached groupings.
 * CurrentGroups points into the cache, so whatever empties the cache must also null it. The
 * metadata tables have a text index beside them that has to be reset whenever a table is replaced.
 */
#include "Song/SongLibrary.h"

#include <algorithm>
#include <random>
#include <unordered_map>

#include "Song/SongEntry.h"
#include "Song/SongLibraryContext.h"
#include "Song/SongSortModes.h"
#include "StrikeCore/BigEndian.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/StringUtils.h"
#include "StrikeCore/TextFile.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace zanvel {

using StrikeCore::Instrument;

namespace {

// Null means not loaded yet; GetSources fills it and ForgetSources makes it null again.
std::unique_ptr<KeyValueFile>& SourcesTable() {
    static std::unique_ptr<KeyValueFile> sources;
    return sources;
}

bool IsBlank(std::string_view text) { return StrikeCore::InvariantText::Trim(text).empty(); }

// Stored text to table position, per kind, so a scan of many songs finds shared values without
// walking whole tables. Entries appended to a table by other code are picked up on the next
// lookup; a table emptied elsewhere is indexed anew.
struct TableIndex {
    std::unordered_map<std::string, std::size_t> positions;
    std::size_t indexed = 0;

    void Sync(const std::vector<std::shared_ptr<SongMetadataValue>>& table) {
        // A shrunken size is the one sign of an emptied table seen here. Code that swaps in a
        // table at least as long must reset the index itself, as ReadMetadataTables does.
        if (indexed > table.size()) {
            positions.clear();
            indexed = 0;
        }
        // try_emplace keeps the first position of a repeated text: with equal texts at 2 and 5,
        // lookups give 2.
        for (; indexed < table.size(); ++indexed) positions.try_emplace(table[indexed]->text, indexed);
    }
};

std::array<TableIndex, MetadataKindCount>& TableIndexes() {
    static std::array<TableIndex, MetadataKindCount> indexes;
    return indexes;
}

}  // namespace

// Index starts at -1, so this must be called once before Current, and Current may be read only
// after it returned true. LastIndex is fixed when the cursor is made, so the list must not shrink
// during the walk.
bool SongListCursor::Advance() {
    ++Index;
    while (!IncludeFiltered && Index <= LastIndex && (*List)[static_cast<std::size_t>(Index)]->filtered) ++Index;
    return Index <= LastIndex;
}

bool SongLibrary::IsFilterCaption(std::string_view caption) {
    return std::find(FilterCaptions.begin(), FilterCaptions.end(), caption) != FilterCaptions.end();
}

void SongLibrary::Clear() {
    Songs.clear();
    ClearRunningSetlist();
    HashOrderedSongs.clear();
    for (auto& slot : GroupingCache) slot.reset();
    // The slots it pointed into were just emptied.
    CurrentGroups = nullptr;
    CurrentSortIndex = -1;
    ClearMetadataTables();
    ActiveFilters.clear();
    ActiveFilterNames.clear();
    FiltersApplied = false;
    AnyVisible = false;
    RegroupPending = false;
    FilteredView.clear();
}

std::shared_ptr<SongMetadataValue> SongLibrary::GetOrAddMetadataValue(MetadataKind kind, std::string_view text) {
    const int slot = static_cast<int>(kind);
    if (slot < 0 || slot >= MetadataKindCount) return nullptr;
    // Blank text shares the fallback entry of its kind, so all songs without an artist get the
    // same value.
    const std::string_view given = IsBlank(text) ? FallbackTexts[slot] : text;
    // Values store their text with colour names replaced, so the lookup compares that form.
    const std::string stored = StrikeCore::StringUtils::ReplaceColorNames(given);
    auto& table = MetadataTables[slot];
    TableIndex& index = TableIndexes()[static_cast<std::size_t>(slot)];
    index.Sync(table);
    if (const auto found = index.positions.find(stored); found != index.positions.end()) return table[found->second];
    // The table size before the append becomes the value's index, which keeps index and position
    // equal. The text index is not touched here: the next Sync sees one more entry than it has
    // indexed and adds it.
    auto value = SongMetadataValue::Create(kind, given, static_cast<std::int32_t>(table.size()));
    table.push_back(value);
    return value;
}

std::shared_ptr<SongMetadataValue> SongLibrary::GetMetadataValue(MetadataKind kind, std::int32_t index) {
    const int slot = static_cast<int>(kind);
    if (slot < 0 || slot >= MetadataKindCount) return nullptr;
    const auto& table = MetadataTables[slot];
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : nullptr;
}

// Table and index are emptied together, since an old position would otherwise point at a different
// value or past the end. Values still held through a shared pointer live on.
void SongLibrary::ClearMetadataTables() {
    for (auto& table : MetadataTables) table.clear();
    for (TableIndex& index : TableIndexes()) index = {};
}

// A value's index is not written, because it equals its position. Keeping the order of the texts
// is what lets GetMetadataValue find the same value after reading.
void SongLibrary::WriteMetadataTables(StrikeCore::BinaryWriter& writer) {
    for (int kind = 0; kind < MetadataKindCount; ++kind) {
        writer.WriteByte(static_cast<std::uint8_t>(kind));
        writer.WriteInt32(static_cast<std::int32_t>(MetadataTables[kind].size()));
        for (const auto& value : MetadataTables[kind]) writer.WriteString(value->text);
    }
}

// The kind byte, not the loop counter, chooses the table, so the kinds may come in another order.
// A throw part of the way through leaves the tables read before it already replaced.
void SongLibrary::ReadMetadataTables(StrikeCore::BinaryReader& reader) {
    for (int table = 0; table < MetadataKindCount; ++table) {
        const std::uint8_t kind = reader.ReadByte();
        if (kind >= MetadataKindCount)
            throw StrikeCore::BinaryFormatError("metadata kind " + std::to_string(kind) + " has no table");
        const std::int32_t count = reader.ReadInt32();
        // Every text takes at least its one-byte length.
        if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining())
            throw StrikeCore::BinaryFormatError("metadata table of " + std::to_string(count) + " values");
        auto& values = MetadataTables[kind];
        values.clear();
        // The text index of this kind is built anew from the values read.
        TableIndexes()[kind] = {};
        // The count was checked against the bytes left, so a damaged count cannot ask for a huge
        // reservation.
        values.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            values.push_back(SongMetadataValue::Create(static_cast<MetadataKind>(kind), reader.ReadString(), i));
    }
}

// The three lists run in parallel by position, so they are emptied together.
void SongLibrary::ClearRunningSetlist() {
    SetlistSongs.clear();
    SetlistSpeeds.clear();
    SetlistNotes.clear();
}

// The result is a snapshot that GetSongHashes and IndexOfSong read, so it has to be built again
// after songs are added.
void SongLibrary::BuildSortedList() {
    // Byte by byte from the first, as SongHash::CompareTo orders: each checksum as two big-endian
    // numbers beside its song's place, so the sort never follows a song pointer.
    struct HashKey {
        std::uint64_t high, low;
        std::size_t place;
    };
    std::vector<HashKey> keys;
    keys.reserve(Songs.size());
    for (std::size_t place = 0; place < Songs.size(); ++place) {
        const auto& bytes = Songs[place]->checksum.checksum;
        // Big-endian reading makes number order equal byte order: 00 FF... sorts before 01 00...
        // because the first byte weighs most. Songs with equal checksums end up next to each other
        // in no fixed order.
        keys.push_back({StrikeCore::BigEndianPrefix(bytes.data(), 8), StrikeCore::BigEndianPrefix(bytes.data() + 8, 8),
                        place});
    }
    std::sort(keys.begin(), keys.end(), [](const HashKey& a, const HashKey& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    });
    HashOrderedSongs.clear();
    HashOrderedSongs.reserve(keys.size());
    for (const HashKey& key : keys) HashOrderedSongs.push_back(Songs[key.place]);
}

std::vector<StrikeCore::SongHash> SongLibrary::GetSongHashes(int start, int count) {
    std::vector<StrikeCore::SongHash> hashes;
    const int available = static_cast<int>(HashOrderedSongs.size());
    if (start < 0 || start >= available || count <= 0) return hashes;
    // Comparing with what is left avoids adding start and count, which could overflow. With 10
    // songs, start 8 and count 5 give 2 hashes.
    count = std::min(count, available - start);
    hashes.reserve(static_cast<std::size_t>(count));
    for (int i = start; i < start + count; ++i) hashes.push_back(HashOrderedSongs[static_cast<std::size_t>(i)]->checksum);
    return hashes;
}

// Gives the place in hash order, not in Songs. Songs are compared by address, so another entry
// with the same checksum does not match.
int SongLibrary::IndexOfSong(const SongEntry& song) {
    for (std::size_t i = 0; i < HashOrderedSongs.size(); ++i)
        if (HashOrderedSongs[i].get() == &song) return static_cast<int>(i);
    return -1;
}

void SongLibrary::SetAvailableOnline(bool available) {
    for (const SongPtr& song : Songs) song->isAvailableOnline = available;
}

KeyValueFile& SongLibrary::GetSources() {
    if (!SourcesTable()) {
        // The table must exist before LoadSources runs, because LoadSources calls back here when
        // there is none and the two would recurse without end.
        SourcesTable() = std::make_unique<KeyValueFile>([](const std::string& message) { engine::Debug::Log(message); });
        LoadSources();
    }
    return *SourcesTable();
}

void SongLibrary::LoadSources() {
    if (!SourcesTable()) {
        // GetSources creates the table and loads it, so going on would load it twice.
        GetSources();
        return;
    }
    const std::filesystem::path file = SongLibraryContext::Current().PersistentFolder() / "sources.txt";
    std::error_code error;
    // With the error code, a failing check counts as no file instead of throwing. The built-in
    // list then serves, as it does when the file is there but cannot be read.
    if (std::filesystem::is_regular_file(file, error)) {
        try {
            SourcesTable()->Parse(StrikeCore::TextFile::ReadAllText(file));
            return;
        } catch (const std::exception& e) {
            engine::Debug::LogError("Cannot read " + file.string() + ": " + e.what());
        }
    }
    SourcesTable()->Parse(engine::Resources::LoadText("sources").value_or(""));
}

// References handed out by GetSources dangle after this.
void SongLibrary::ForgetSources() { SourcesTable().reset(); }

int SongLibrary::SortModeIndex(std::string_view name) {
    const auto it = std::find(SortModeNames.begin(), SortModeNames.end(), name);
    return it == SortModeNames.end() ? -1 : static_cast<int>(it - SortModeNames.begin());
}

// A name selects that mode; no name steps to the next one, so 24 wraps to 0, or takes the saved
// mode on the first call. With force the name is ignored and the current mode is rebuilt. An empty
// library returns at once and leaves mode and groups as they were.
void SongLibrary::Sort(std::optional<std::string_view> modeName, bool force) {
    if (Songs.empty()) return;
    if (!force) {
        if (modeName) {
            const int index = SortModeIndex(*modeName);
            if (index >= 0) CurrentSortIndex = index;
        } else if (CurrentSortIndex == -1) {
            CurrentSortIndex = std::clamp(SongLibraryContext::Current().SavedSortMode(), 0, SortModeCount - 1);
        } else {
            CurrentSortIndex = (CurrentSortIndex + 1) % SortModeCount;
        }
    }
    // Reached without a mode when the first call is forced or gives an unknown name.
    if (CurrentSortIndex < 0) CurrentSortIndex = std::clamp(SongLibraryContext::Current().SavedSortMode(), 0, SortModeCount - 1);
    // This has to come before the cache test below, or a grouping made under the old filters would
    // be shown again.
    if (RegroupPending) ResetSortCache();
    const int mode = CurrentSortIndex;
    // These modes follow scores and filters that change without a regroup, so they are rebuilt on
    // every call.
    const bool alwaysRebuilt = mode >= SongSortModes::Percentage && mode <= SongSortModes::FirstIntensity + 2;
    if (!GroupingCache[static_cast<std::size_t>(mode)] || force || alwaysRebuilt) BuildGrouping(mode);
    // One flag serves all modes, since the reset above emptied every slot and not just the current
    // one.
    RegroupPending = false;
    CurrentGroups = &*GroupingCache[static_cast<std::size_t>(mode)];
    AssignRowIndices();
}

void SongLibrary::BuildGrouping(int mode) {
    GroupingCache[static_cast<std::size_t>(mode)] = SongSortModes::Build(mode);
}

// The current mode is passed by name because Sort without a name would move on to the next mode.
void SongLibrary::Resort() {
    RegroupPending = true;
    if (CurrentSortIndex >= 0) Sort(SortModeNames[static_cast<std::size_t>(CurrentSortIndex)]);
    else Sort();
}

std::string_view SongLibrary::CurrentSortName() {
    return CurrentSortIndex >= 0 && CurrentSortIndex < SortModeCount ? SortModeNames[static_cast<std::size_t>(CurrentSortIndex)]
                                                                     : std::string_view();
}

void SongLibrary::RemoveSong(const SongEntry* song) {
    if (!song) return;
    const auto same = [song](const SongPtr& entry) { return entry.get() == song; };
    // From here on the pointer is only compared, not followed: these erasures may release the last
    // owner of the song.
    std::erase_if(Songs, same);
    std::erase_if(HashOrderedSongs, same);
    // Walking backwards keeps the places still to be visited unchanged by an erase, and the same
    // song may stand in the set list several times.
    for (std::size_t i = SetlistSongs.size(); i-- > 0;) {
        if (SetlistSongs[i].get() != song) continue;
        SetlistSongs.erase(SetlistSongs.begin() + static_cast<std::ptrdiff_t>(i));
        // The speeds and notes may be shorter than the songs, so each is checked before its
        // matching entry goes.
        if (i < SetlistSpeeds.size()) SetlistSpeeds.erase(SetlistSpeeds.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < SetlistNotes.size()) SetlistNotes.erase(SetlistNotes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& slot : GroupingCache) slot.reset();
    // Until the next Sort the row methods act as if there were no groups; RowCount gives 0, for
    // example.
    CurrentGroups = nullptr;
}

// Leaves no current grouping, so a Sort must follow before rows are used.
void SongLibrary::ResetSortCache() {
    for (auto& slot : GroupingCache) slot.reset();
    CurrentGroups = nullptr;
    ClearMetadataTables();
}

// Rebuilds only score groupings already in the cache; the others are built when Sort first needs
// them.
void SongLibrary::RefreshScoreGroups() {
    for (int mode : {int{SongSortModes::PlayCount}, int{SongSortModes::StarsEarned}, int{SongSortModes::Percentage}})
        if (GroupingCache[static_cast<std::size_t>(mode)]) BuildGrouping(mode);
    // When the current grouping was one of them, its new groups need their rows numbered.
    if (CurrentGroups && CurrentSortIndex >= 0 && GroupingCache[static_cast<std::size_t>(CurrentSortIndex)]) {
        CurrentGroups = &*GroupingCache[static_cast<std::size_t>(CurrentSortIndex)];
        AssignRowIndices();
    }
}

void SongLibrary::RefreshFolderGroups() {
    const std::size_t playlist = SongSortModes::Playlist;
    if (GroupingCache[playlist]) {
        // The mode is changed only while the build runs. Left at Playlist, the next Sort without a
        // name would step on from there instead of from the user's mode.
        const int saved = CurrentSortIndex;
        CurrentSortIndex = SongSortModes::Playlist;
        BuildGrouping(SongSortModes::Playlist);
        CurrentSortIndex = saved;
    }
    if (CurrentSortIndex >= 0 && GroupingCache[static_cast<std::size_t>(CurrentSortIndex)]) {
        CurrentGroups = &*GroupingCache[static_cast<std::size_t>(CurrentSortIndex)];
        // Other groupings were not rebuilt, so their row numbers still hold.
        if (CurrentSortIndex == SongSortModes::Playlist) AssignRowIndices();
    }
}

void SongLibrary::AssignRowIndices() {
    if (!CurrentGroups) return;
    // Empty groups leave the cached grouping itself, which moves the groups behind them; pointers
    // to groups taken earlier must not be used afterwards.
    std::erase_if(*CurrentGroups, [](const SongGroup& group) { return group.Songs.empty(); });
    int row = 0;
    for (SongGroup& group : *CurrentGroups) {
        // FirstRow is set before RowCount is asked, because the sum needs RowCount to give the
        // group's last row counted from the top of the list. Open groups of 3 and 2 songs get
        // headers at rows 0 and 4, with songs at 1 to 3 and 5 to 6.
        group.FirstRow = row;
        row = group.RowCount() + 1;
    }
}

int SongLibrary::RowCount() {
    if (!CurrentGroups || CurrentGroups->empty()) return 0;
    // Rows count from 0, so the total is the last row plus one: 7 for open groups of 3 and 2
    // songs.
    return CurrentGroups->back().RowCount() + 1;
}

// With headers at 0, 4 and 7, row 5 stops the search at the header of 7, index 2, and gives 1. The
// result is never below startIndex, so a caller must not start past the group it wants. It is also
// 0 when there are no groups, which callers have to rule out themselves.
int SongLibrary::FindGroupIndex(int row, int startIndex) {
    if (!CurrentGroups) return 0;
    // Groups are in row order: the group is the last one starting at or before the row (a binary
    // search, so that drawing a window of a large library stays cheap).
    const int count = static_cast<int>(CurrentGroups->size());
    const int first = std::max(startIndex, 0);
    if (first >= count) return 0;
    const auto begin = CurrentGroups->begin() + first;
    // Starting one past the first group means a row before it still gives that group rather than
    // an index below it.
    const auto after = std::upper_bound(begin + 1, CurrentGroups->end(), row,
                                        [](int r, const SongGroup& group) { return r < group.FirstRow; });
    return static_cast<int>(after - CurrentGroups->begin()) - 1;
}

LibraryRow SongLibrary::GetRow(int row) {
    if (!CurrentGroups || CurrentGroups->empty()) return {};
    SongGroup& group = (*CurrentGroups)[static_cast<std::size_t>(FindGroupIndex(row, 0))];
    if (row == group.FirstRow) return {&group, nullptr};
    const int position = row - group.FirstRow - 1;
    // A row past the end falls into the last group and is turned away here. A collapsed group has
    // no song rows, only its header.
    if (position < 0 || position >= static_cast<int>(group.Songs.size()) || group.Collapsed) return {};
    return {nullptr, group.Songs[static_cast<std::size_t>(position)].get()};
}

// Searches every group in turn and stops at the first match. The position is written only when the
// song is found, and may be null when the caller does not need it.
SongGroup* SongLibrary::GroupOf(const SongEntry* song, int* position) {
    if (!CurrentGroups || !song) return nullptr;
    for (SongGroup& group : *CurrentGroups) {
        for (std::size_t i = 0; i < group.Songs.size(); ++i) {
            if (group.Songs[i].get() != song) continue;
            if (position) *position = static_cast<int>(i);
            return &group;
        }
    }
    return nullptr;
}

int SongLibrary::RowOf(const SongGroup* group) { return group ? group->FirstRow : 1; }

// An unknown song gives 1, the row just below the first header. For a song in a collapsed group
// the number is the row it would have if the group were open, so open the group first.
int SongLibrary::RowOf(const SongEntry* song) {
    if (!song) return 1;
    int position = 0;
    const SongGroup* group = GroupOf(song, &position);
    return group ? group->FirstRow + position + 1 : 1;
}

// Unlike RowOf, a missing song gives 0, which no song can have because row 0 is a header.
int SongLibrary::RowOfSong(const SongEntry* song) {
    int position = 0;
    const SongGroup* group = GroupOf(song, &position);
    return group ? group->FirstRow + position + 1 : 0;
}

// Gives the first song row of the group after the one holding the row, and wraps to 1 from the
// last group. With open groups headed at 0 and 4, row 2 gives 5 and row 5 gives 1.
int SongLibrary::GroupStartRow(int row) {
    if (!CurrentGroups || CurrentGroups->empty()) return 1;
    const std::size_t index = static_cast<std::size_t>(FindGroupIndex(row, 0));
    return index + 1 < CurrentGroups->size() ? (*CurrentGroups)[index + 1].FirstRow + 1 : 1;
}

void SongLibrary::ToggleGroup(SongGroup& group) {
    const int change = group.ToggleCollapsed();
    if (!CurrentGroups) return;
    bool later = false;
    for (SongGroup& other : *CurrentGroups) {
        // Only groups after the toggled one move, so the test comes before the match below and the
        // group keeps its own header row. The change must be signed: closing 3 songs moves a
        // header from 4 to 1.
        if (later) other.FirstRow += change;
        if (&other == &group) later = true;
    }
}

// Filters.

void SongLibrary::AddFilter(SongPredicate predicate, std::string caption, bool) {
    if (!predicate) return;
    AddFilterEntry(SongFilter(std::move(predicate), std::move(caption)));
    // Runs even when the caption was already active and nothing was added.
    Resort();
}

void SongLibrary::AddFilterEntry(SongFilter filter) {
    // The caption identifies a filter; a second one with the same caption is ignored even if its
    // predicate differs.
    if (HasFilter(filter.Caption)) return;
    ActiveFilterNames.push_back(filter.Caption);
    ActiveFilters.push_back(std::move(filter));
    // Running just the new filter is enough, as filters only ever hide more songs. The regroup is
    // left to the caller, so several filters can be added before one Resort.
    ApplyFilter(ActiveFilters.back());
}

void SongLibrary::ApplyFilter(const SongFilter& filter) {
    int passed = 0;
    for (const SongPtr& song : Songs) {
        // Songs hidden by an earlier filter are not counted, so AnyVisible describes all filters
        // together. If the first leaves 4 of 10 songs, the second tests those 4.
        if (song->filtered) continue;
        if (filter.Predicate(*song)) ++passed;
        else song->filtered = true;
    }
    AnyVisible = passed > 0;
    FiltersApplied = true;
    RegroupPending = true;
}

// Never shows a hidden song again, so ResetFiltered has to run first when a filter was taken away.
void SongLibrary::ApplyFilters() {
    AnyVisible = false;
    for (const SongFilter& filter : ActiveFilters) ApplyFilter(filter);
}

void SongLibrary::ResetFiltered() {
    for (const SongPtr& song : Songs) song->filtered = false;
    // With this false, IsReady holds even though AnyVisible is false too.
    FiltersApplied = false;
    AnyVisible = false;
}

void SongLibrary::RemoveFilter(std::string_view caption) {
    const auto it = std::find_if(ActiveFilters.begin(), ActiveFilters.end(),
                                 [&](const SongFilter& filter) { return filter.Caption == caption; });
    if (it == ActiveFilters.end()) return;
    ActiveFilters.erase(it);
    if (const auto name = std::find(ActiveFilterNames.begin(), ActiveFilterNames.end(), caption);
        name != ActiveFilterNames.end())
        ActiveFilterNames.erase(name);
    // The flag does not tell which filter hid a song, so all songs are shown again and the
    // remaining filters run from the start.
    ResetFiltered();
    ApplyFilters();
    // ApplyFilter sets this as well, but it does not run when the last filter was removed.
    RegroupPending = true;
}

void SongLibrary::RemoveFilterAndApply(std::string_view caption) {
    RemoveFilter(caption);
    Resort();
}

void SongLibrary::ClearFilters() {
    ResetFiltered();
    ActiveFilters.clear();
    ActiveFilterNames.clear();
    Resort();
}

bool SongLibrary::HasFilter(std::string_view caption) {
    return std::any_of(ActiveFilters.begin(), ActiveFilters.end(),
                       [&](const SongFilter& filter) { return filter.Caption == caption; });
}

SongEntry* SongLibrary::FindFirst(const SongPredicate& test) {
    for (const SongPtr& song : Songs)
        if (!song->filtered && test(*song)) return song.get();
    return nullptr;
}

// The returned list is shared and refilled by the next call, including the one inside
// PickRandomSong, so copy it if it must last.
std::vector<SongPtr>& SongLibrary::GetFilteredView(bool allSongs) {
    FilteredView.clear();
    for (const SongPtr& song : Songs)
        if (allSongs || !song->filtered) FilteredView.push_back(song);
    return FilteredView;
}

// Random picks.

SongEntry* SongLibrary::PickRandomSong(bool visibleOnly) {
    if (!IsReady()) return nullptr;
    const std::vector<SongPtr>& list = visibleOnly ? GetFilteredView(false) : Songs;
    if (list.empty()) return nullptr;
    // The upper bound must be exclusive, as the size itself is no valid place.
    return list[static_cast<std::size_t>(Random.Range(0, static_cast<std::int32_t>(list.size())))].get();
}

int SongLibrary::RowOfRandomSong() {
    SongEntry* song = PickRandomSong(true);
    if (!song) return -1;
    // The group is opened before the row is computed, since songs of a collapsed group have no row
    // to jump to.
    if (SongGroup* group = GroupOf(song, nullptr); group && group->Collapsed) ToggleGroup(*group);
    return RowOf(song);
}

int SongLibrary::RandomRowInGroup(int row) {
    if (!CurrentGroups || CurrentGroups->empty()) return -1;
    auto& groups = *CurrentGroups;
    // The loop compares neighbouring headers and so never picks the last group; that one is the
    // default, also for rows outside the list.
    std::size_t index = groups.size() - 1;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i].FirstRow <= row && row < groups[i + 1].FirstRow) {
            index = i;
            break;
        }
    }
    SongGroup& group = groups[index];
    if (group.Collapsed) ToggleGroup(group);
    // Without songs the upper bound below would be -1, which the distribution does not allow.
    if (group.Songs.empty()) return group.FirstRow;
    static std::mt19937 platformRandom{std::random_device{}()};
    // Both ends are inclusive here: 3 songs draw 0 to 2, which become the three rows under the
    // header.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(group.Songs.size()) - 1);
    return group.FirstRow + 1 + pick(platformRandom);
}

int SongLibrary::RandomSongWithPart(Instrument instrument, StrikeCore::Difficulty difficulty) {
    auto hasPart = [&](const SongEntry& song) { return instrument == Instrument::None || song.charts.Has(instrument, difficulty); };
    int last = -1;
    for (int i = SongCount() - 1; i >= 0; --i) {
        if (hasPart(*Songs[static_cast<std::size_t>(i)])) {
            last = i;
            break;
        }
    }
    // An empty library ends here too, so no number is drawn from an empty range.
    if (last < 0) {
        engine::Debug::Log("No song of the library has that part");
        return -1;
    }
    // A start past the last song with the part finds nothing and is drawn again; drawing the
    // second time among the starts that find one gives the same odds without looping.
    int start = Random.Range(0, SongCount());
    // With the part at 2 and 5 of 10 songs, starts 0 to 2 give 2 and 3 to 5 give 5, while 6 to 9
    // are drawn again from 0 to 5. A song after a long gap is therefore picked more often than one
    // right behind another match.
    if (start > last) start = Random.Range(0, last + 1);
    for (int i = start; i <= last; ++i) {
        if (!hasPart(*Songs[static_cast<std::size_t>(i)])) continue;
        engine::Debug::Log("Random song index: " + std::to_string(i));
        return i;
    }
    return last;  // not reached: the song at `last` has the part
}

}  // namespace zanvel
