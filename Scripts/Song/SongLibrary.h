#pragma once
// The one in-memory song library: every song the scan found, the shared metadata values that the
// song cache stores, the running set list, the active filters and the grouped view of the song
// select screen. For each sort mode the visible songs become a list of groups with their songs in
// order; groupings are built on demand and cached per mode, and their rows are numbered so that
// headers and songs are addressed by one row index. Main thread only, except the tables and lists
// the scan fills while no menu reads the library.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Song/RandomGenerator.h"
#include "Song/SongFilter.h"
#include "Song/SongGroup.h"
#include "Song/SongMetadataValue.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/SongHash.h"
#include "shell/KeyValueFile.h"

namespace zanvel {

class SongEntry;
using SongPtr = std::shared_ptr<SongEntry>;

// Walks a song list, skipping filtered songs unless told otherwise.
struct SongListCursor {
    int Index = -1;
    const std::vector<SongPtr>* List = nullptr;
    int LastIndex = -1;
    bool IncludeFiltered = false;

    SongListCursor(const std::vector<SongPtr>& list, bool includeFiltered)
        : List(&list), LastIndex(static_cast<int>(list.size()) - 1), IncludeFiltered(includeFiltered) {}

    // True while the cursor stands on a song.
    bool Advance();
    bool AdvanceFinished() { return !Advance(); }
    const SongPtr& Current() const { return (*List)[static_cast<std::size_t>(Index)]; }
    SongListCursor Copy() const { return *this; }
};

// A row of the grouped list: a header (group set) or a song (song set); both null past the end.
struct LibraryRow {
    SongGroup* group = nullptr;
    SongEntry* song = nullptr;
};

class SongLibrary {
public:
    static constexpr int SortModeCount = 25;
    static constexpr std::array<std::string_view, SortModeCount> SortModeNames{"Song",
                                                                    "Artist",
                                                                    "Artist - Album",
                                                                    "Album",
                                                                    "Charter",
                                                                    "Playlist",
                                                                    "Genre",
                                                                    "Year",
                                                                    "Song Length",
                                                                    "Date Added",
                                                                    "Source",
                                                                    "Play Count",
                                                                    "Stars Earned",
                                                                    "Percentage",
                                                                    "Intensity - Lead Guitar",
                                                                    "Intensity - Bass Guitar",
                                                                    "Intensity - 6 Fret Lead Guitar",
                                                                    "Intensity - 6 Fret Bass Guitar",
                                                                    "Intensity - 6 Fret Rhythm Guitar",
                                                                    "Intensity - 6 Fret Guitar Coop",
                                                                    "Intensity - Rhythm Guitar",
                                                                    "Intensity - Guitar Coop",
                                                                    "Intensity - Keys",
                                                                    "Intensity - Drums",
                                                                    "Intensity - Pro Drums"};
    static constexpr std::array<std::string_view, MetadataKindCount> FallbackTexts{
        "Unknown Name", "Unknown Artist", "Unknown Album", "Unknown Genre", "Unknown Year", "Unknown Charter",
        "Unknown Playlist"};
    static constexpr std::array<std::string_view, 20> FilterCaptions{
        "Clear All Filters", "Add Search Filter", "Available", "Lead Guitar", "Drums", "Pro Drums",
        "Bass Guitar", "Keys", "6 Fret Lead Guitar", "6 Fret Bass Guitar", "6 Fret Rhythm", "6 Fret Guitar Coop",
        "Rhythm Guitar", "Guitar Coop", "Lyrics", "Video", "Modchart", "Current Charter", "Current Playlist",
        "Current Source"};
    static bool IsFilterCaption(std::string_view caption);

    // Library contents (library order: the order the scan added them).
    static inline std::vector<SongPtr> Songs;
    static inline std::vector<SongPtr> SetlistSongs;
    static inline std::vector<int> SetlistSpeeds;  // percent
    static inline std::vector<std::string> SetlistNotes;
    static inline std::vector<SongPtr> HashOrderedSongs;
    static inline std::array<std::optional<SongGrouping>, SortModeCount> GroupingCache;
    static inline SongGrouping* CurrentGroups = nullptr;
    static inline int CurrentSortIndex = -1;
    static inline std::array<std::vector<std::shared_ptr<SongMetadataValue>>, MetadataKindCount> MetadataTables;
    static inline RandomGenerator Random;

    // Filter state.
    static inline std::vector<SongFilter> ActiveFilters;
    static inline std::vector<std::string> ActiveFilterNames;
    static inline bool FiltersApplied = false;
    static inline bool AnyVisible = false;
    static inline bool RegroupPending = false;
    static inline std::vector<SongPtr> FilteredView;

    // Empties everything back to the start-up state (tests, a fresh scan).
    static void Clear();

    // Tables of shared metadata values.
    static std::shared_ptr<SongMetadataValue> GetOrAddMetadataValue(MetadataKind kind, std::string_view text);
    // Null for an index outside the table.
    static std::shared_ptr<SongMetadataValue> GetMetadataValue(MetadataKind kind, std::int32_t index);
    static void ClearMetadataTables();
    // The tables as the song cache stores them: per kind its kind byte, an int32 count and the
    // value texts. Reading replaces the table of each kind read; it throws
    // StrikeCore::BinaryFormatError for a kind byte without a table, a negative count or a table
    // that runs past the data.
    static void WriteMetadataTables(StrikeCore::BinaryWriter& writer);
    static void ReadMetadataTables(StrikeCore::BinaryReader& reader);

    static int SongCount() { return static_cast<int>(Songs.size()); }
    static SongListCursor GetCursor() { return SongListCursor(Songs, false); }
    static void ClearRunningSetlist();
    // Takes the song out of the library, its hash order and the running set list, and drops the
    // cached groupings so that the next sort no longer shows it.
    static void RemoveSong(const SongEntry* song);
    static void BuildSortedList();
    static std::vector<StrikeCore::SongHash> GetSongHashes(int start, int count);
    static int IndexOfSong(const SongEntry& song);
    static void SetAvailableOnline(bool available);

    // Chart sources: icon name = display name, from sources.txt of the persistent folder or the
    // built-in list.
    static KeyValueFile& GetSources();
    static void LoadSources();
    // Drops the loaded table so the next GetSources reads it again (tests).
    static void ForgetSources();

    // Sorting. A name not among SortModeNames is ignored (the mode stays).
    static void Sort(std::optional<std::string_view> modeName = std::nullopt, bool force = false);
    static void Resort();
    static std::string_view CurrentSortName();
    static void ResetSortCache();
    static void RefreshScoreGroups();
    static void RefreshFolderGroups();
    static void AssignRowIndices();

    // Rows.
    static int RowCount();
    static int FindGroupIndex(int row, int startIndex);
    static LibraryRow GetRow(int row);
    static int RowOf(const SongGroup* group);
    static int RowOf(const SongEntry* song);
    static int RowOfSong(const SongEntry* song);
    // The group of the current grouping that holds the song, with its place there; null when none does.
    static SongGroup* GroupOf(const SongEntry* song, int* position);
    static int GroupStartRow(int row);
    static void ToggleGroup(SongGroup& group);

    // Filters.
    static void AddFilter(SongPredicate predicate, std::string caption, bool flag = false);
    static void AddFilterEntry(SongFilter filter);
    static void ApplyFilter(const SongFilter& filter);
    static void ApplyFilters();
    static void ResetFiltered();
    static void RemoveFilter(std::string_view caption);
    static void RemoveFilterAndApply(std::string_view caption);
    static void ClearFilters();
    static bool HasFilter(std::string_view caption);
    static SongEntry* FindFirst(const SongPredicate& test);
    static std::span<const SongFilter> GetActiveFilters() { return ActiveFilters; }
    static bool IsReady() { return !FiltersApplied || AnyVisible; }
    static std::vector<SongPtr>& GetFilteredView(bool allSongs);

    // Random picks.
    static SongEntry* PickRandomSong(bool visibleOnly);
    static int RowOfRandomSong();
    static int RandomRowInGroup(int row);
    // Index in Songs of a random song with that part (any song for None); -1 when no song has it.
    static int RandomSongWithPart(StrikeCore::Instrument instrument, StrikeCore::Difficulty difficulty);

private:
    static int SortModeIndex(std::string_view name);
    static void BuildGrouping(int mode);
};

}  // namespace zanvel
