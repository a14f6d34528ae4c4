/*
 * Builds the grouped song list for a sort mode from the songs the current filters leave visible.
 * Build picks one of two routes. Text modes go through GroupByKey, which collects the distinct
 * group keys, sorts those in the culture's order and then sorts the songs inside each group. Most
 * number modes sort the songs first and cut the sorted list into runs, with the keys computed once
 * per song and carried alongside. Source, stars, percentage and intensity have their own
 * bucketing. NameKey is the usual tie-breaker, and it points into the songs' metadata, which must
 * stay unchanged while a grouping is built.
 */
#include "Song/SongSortModes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include <fmt/format.h>

#include "Song/LibraryCulture.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "StrikeCore/BigEndian.h"

namespace zanvel {

using StrikeCore::Instrument;

namespace {

using TextOf = std::function<std::string(const SongEntry&)>;

// Indexed by mode - FirstIntensity in Build, so the order here must follow the numbering of the
// intensity modes: FirstIntensity + 1 is Bass.
constexpr std::array<Instrument, 11> IntensityInstruments{
    Instrument::Guitar,    Instrument::Bass,          Instrument::GHLGuitar, Instrument::GHLBass,
    Instrument::GHLRhythm, Instrument::GHLGuitarCoop, Instrument::Rhythm,    Instrument::GuitarCoop,
    Instrument::Keys,      Instrument::Drums,         Instrument::ProDrums};

const std::string& SortKeyOf(const SongMetadataValue* value) {
    // Static, so that the returned reference stays valid for a song without a value.
    static const std::string empty;
    return value ? value->SortKey : empty;
}

std::string GroupTextOf(const SongMetadataValue* value) {
    return value ? value->GroupText() : std::string();
}

// Sort keys ordinally without case, an empty key after any other; a song without a value counts
// as an empty key. Taken from a song once, so sorting compares keys side by side and never goes
// back to the song and its value for each pair. The first eight bytes of the key, read as one
// big-endian number, settle most comparisons without following the text into scattered memory.
struct NameKey {
    // Points to the text held by the song's metadata value; the key must not outlive that value.
    const std::string* folded = nullptr;  // null: the empty key
    std::uint64_t head = 0;

    static NameKey Of(const SongEntry& song) {
        const SongMetadataValue* name = song.Name();
        if (!name || name->SortKey.empty()) return {};
        const std::string& folded = name->SortFolded();
        return {&folded, StrikeCore::BigEndianPrefix(folded.data(), folded.size())};
    }
    int Compare(const NameKey& other) const {
        // Two empty keys are equal, and an empty key is greater than any other. This must come
        // first, as the lines below follow both pointers and an empty key's head of 0 would
        // otherwise sort it to the front.
        if (!folded || !other.folded) return !folded == !other.folded ? 0 : (!folded ? 1 : -1);
        // Texts that differ within their first eight bytes differ in the same way in their heads
        // (a shorter text is padded with zero bytes, which sort first as its end would).
        if (head != other.head) return head < other.head ? -1 : 1;
        // Reached when the heads are equal, as for "ABCDEFGH" and "ABCDEFGHI", which share their
        // first eight bytes.
        return folded->compare(*other.folded);
    }
    bool operator<(const NameKey& other) const { return Compare(other) < 0; }
};

// A number the mode orders by, then the name.
template <class Number>
struct NumberThenName {
    Number number;
    NameKey name;
};
// Function objects rather than functions, so that the sort inlines each comparison.
struct LargerFirst {
    // The number runs downwards but the name still runs upwards, so songs with equal numbers read
    // alphabetically.
    template <class Number>
    bool operator()(const NumberThenName<Number>& a, const NumberThenName<Number>& b) const {
        if (a.number != b.number) return a.number > b.number;
        return a.name < b.name;
    }
};
struct SmallerFirst {
    template <class Number>
    bool operator()(const NumberThenName<Number>& a, const NumberThenName<Number>& b) const {
        if (a.number != b.number) return a.number < b.number;
        return a.name < b.name;
    }
};

// Sorts the songs stably by a key computed once for each of them and gives the keys in the new
// order (each beside the song's old position), so that grouping by them does not go back to each
// song in scattered memory.
template <class KeyOf, class Less>
auto SortKeyed(std::vector<SongPtr>& songs, KeyOf keyOf, Less less) {
    using Key = std::decay_t<decltype(keyOf(*songs.front()))>;
    // The second member is the song's position before sorting. The key type above comes from an
    // unevaluated call, so an empty list is fine here.
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) keyed.emplace_back(keyOf(*songs[i]), i);
    // Stability matters for keys without a tie-breaker, such as the album track: equal songs stay
    // in the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<SongPtr> sorted;
    sorted.reserve(songs.size());
    // Each old position occurs once in the sorted keys, so each pointer is moved out once.
    // Afterwards keyed[n].first is the key of songs[n], which the callers rely on when they walk
    // both by one index.
    for (const auto& [key, i] : keyed) sorted.push_back(std::move(songs[i]));
    songs = std::move(sorted);
    return keyed;
}

template <class KeyOf, class Less>
void SortByKey(std::vector<SongPtr>& songs, KeyOf keyOf, Less less) {
    SortKeyed(songs, keyOf, less);
}

// Groups sorted songs by their keys: a new group starts wherever `same` says the key leaves the
// last one, titled from the key. The songs move into the groups.
template <class Keyed, class Same, class TitleOf>
SongGrouping RunsOfKeys(std::vector<SongPtr>& sorted, const Keyed& keys, Same same, TitleOf titleOf) {
    // The keys must be parallel to the songs and sorted so that equal keys are adjacent; a key
    // that came back later would open a second group with the same title.
    SongGrouping groups;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The test for the first song must stand before the comparison: it keeps i - 1 in range
        // and ensures that a group exists for back() below.
        if (i == 0 || !same(keys[i - 1].first, keys[i].first)) groups.emplace_back(titleOf(keys[i].first));
        groups.back().Songs.push_back(std::move(sorted[i]));
    }
    return groups;
}

// How the songs within a group are ordered.
using SortWithin = void (*)(std::vector<SongPtr>&);

void ByName(std::vector<SongPtr>& songs) {
    SortByKey(songs, NameKey::Of, std::less<NameKey>());
}

std::vector<SongPtr> VisibleSongs() {
    std::vector<SongPtr> visible;
    // The whole library is the upper bound; filters can leave fewer.
    visible.reserve(SongLibrary::Songs.size());
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        visible.push_back(cursor.Current());
    return visible;
}

std::string Translate(std::string_view key) {
    return SongLibraryContext::Current().Translate(key);
}

// A key in the culture's order, empty keys last and equal to each other.
struct CultureKey {
    std::string collation;
    bool empty = false;
    static CultureKey Of(const std::string& text) {
        return {text.empty() ? std::string() : LibraryCulture::CollationKey(text), text.empty()};
    }
    bool operator<(const CultureKey& other) const {
        // With one key empty and the other not, this one is less exactly when the other is the
        // empty one.
        if (empty != other.empty) return other.empty;
        return collation < other.collation;
    }
};

// The metadata values a group key is made from: songs that share them share the key, so the key
// text is made once for each set of values rather than once for each song.
using KeyValues = std::array<const SongMetadataValue*, 3>;
using KeyValuesOf = std::function<KeyValues(const SongEntry&)>;

// Hashes the addresses of the values, matching the array's equality, which also compares pointers.
// A null value is an ordinary input.
struct KeyValuesHash {
    std::size_t operator()(const KeyValues& values) const {
        std::size_t hash = 0;
        for (const SongMetadataValue* value : values)
            hash = hash * 1000003u ^ std::hash<const void*>()(value);
        return hash;
    }
};

// Songs are mapped to key indexes, the keys are sorted, and the songs are then dealt out to the
// groups. Sorting the keys rather than the songs means one collation key per group. keyOf must
// depend on nothing beyond the values valuesOf returns, since it runs for the first song of each
// set of values and the result is reused for the others.
SongGrouping GroupByKey(const KeyValuesOf& valuesOf, const TextOf& keyOf, const TextOf& titleOf,
                        SortWithin within) {
    std::unordered_map<KeyValues, std::size_t, KeyValuesHash> keyOfValues;
    // Different sets of values can give the same key text; this second map sends them to one index
    // and so to one group.
    std::unordered_map<std::string, std::size_t> keyIndex;
    std::vector<std::string> keys;
    std::vector<std::size_t> songKeys;
    std::vector<SongPtr> visible = VisibleSongs();
    songKeys.reserve(visible.size());
    for (const SongPtr& song : visible) {
        // The 0 is a placeholder, replaced below by the real key index when the set of values is
        // new.
        auto [known, first] = keyOfValues.try_emplace(valuesOf(*song), 0);
        if (first) {
            std::string key = keyOf(*song);
            // keys.size() is the index the new key gets when it is pushed on the next line. The
            // map takes a copy of the text, so moving the key afterwards is fine.
            auto [it, added] = keyIndex.try_emplace(key, keys.size());
            if (added) keys.push_back(std::move(key));
            known->second = it->second;
        }
        songKeys.push_back(known->second);
    }

    std::vector<CultureKey> cultureKeys;
    cultureKeys.reserve(keys.size());
    for (const std::string& key : keys) cultureKeys.push_back(CultureKey::Of(key));
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes and leaves keys in place, as songKeys refers to them by position. Keys that
    // differ as text but collate equally stay separate groups, in no particular order.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return cultureKeys[a] < cultureKeys[b]; });

    SongGrouping groups;
    groups.reserve(keys.size());
    // From key index to group position. If "B" is found before "A", the keys are {B, A}, order is
    // {1, 0} and groupOfKey is {1, 0}, so songs with key 0 go to the second group.
    std::vector<std::size_t> groupOfKey(keys.size());
    for (std::size_t key : order) {
        groupOfKey[key] = groups.size();
        // The key text serves as the title until titleOf, if there is one, replaces it below.
        groups.emplace_back(keys[key]);
    }
    // Counted beforehand so that each group's list is allocated once at its final size.
    std::vector<std::size_t> sizes(keys.size());
    for (std::size_t key : songKeys) ++sizes[key];
    for (std::size_t key = 0; key < keys.size(); ++key) groups[groupOfKey[key]].Songs.reserve(sizes[key]);
    for (std::size_t i = 0; i < visible.size(); ++i)
        groups[groupOfKey[songKeys[i]]].Songs.push_back(std::move(visible[i]));
    for (SongGroup& group : groups) {
        // Songs in one group share a key but may word the title differently. The title comes from
        // the first song in visible order, so it must be taken before the songs are sorted within
        // the group.
        if (titleOf && !group.Songs.empty()) group.Title = titleOf(*group.Songs.front());
        within(group.Songs);
    }
    return groups;
}

// Starts a new group whenever `differs` says the song leaves the last one.
template <class Differs, class TitleOf>
SongGrouping Runs(const std::vector<SongPtr>& sorted, Differs differs, TitleOf titleOf) {
    SongGrouping groups;
    // A raw pointer is enough, as the sorted list keeps its songs alive during the loop. Null
    // marks the first song, which always opens a group.
    const SongEntry* previous = nullptr;
    for (const SongPtr& song : sorted) {
        if (!previous || differs(*previous, *song)) groups.emplace_back(titleOf(*song));
        groups.back().Songs.push_back(song);
        previous = song.get();
    }
    return groups;
}

SongGrouping BySongLength() {
    std::vector<SongPtr> songs = SongLibrary::GetFilteredView(false);
    const auto keys = SortKeyed(
        songs,
        [](const SongEntry& song) {
            return NumberThenName<std::int32_t>{song.songLength, NameKey::Of(song)};
        },
        LargerFirst());
    SongGrouping groups;
    // Lower bound of the current bucket in milliseconds. Lengths come in descending order, so a
    // new bucket is needed once a length falls below it; INT_MAX makes the first song open one.
    int bound = INT_MAX;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        // Unknown (zero or negative) lengths share the first bucket instead of opening one each.
        const int length = std::max(keys[i].first.number, 0);
        if (length < bound) {
            // Rounds down to ten seconds: 185432 gives 180000, titled "00:03:00". A following
            // 180000 stays in that bucket, and 179999 opens 170000, titled "00:02:50". Buckets
            // without songs are not created.
            bound = length - length % 10000;
            groups.emplace_back(
                fmt::format("{:02}:{:02}:{:02}", bound / 3600000, bound / 60000 % 60, bound / 1000 % 60));
        }
        groups.back().Songs.push_back(std::move(songs[i]));
    }
    return groups;
}

SongGrouping ByDateAdded() {
    using Moment = std::chrono::system_clock::time_point;
    std::vector<SongPtr> songs = SongLibrary::GetFilteredView(false);
    const auto keys = SortKeyed(
        songs,
        [](const SongEntry& song) {
            return NumberThenName<Moment>{song.dateAdded, NameKey::Of(song)};
        },
        LargerFirst());
    using Key = NumberThenName<Moment>;
    // Groups by the exact time point, not by the formatted date. The scanner dates newly found
    // songs with local midnight, so those of one day share a group.
    return RunsOfKeys(
        songs, keys, [](const Key& a, const Key& b) { return a.number == b.number; },
        [](const Key& key) { return LibraryCulture::FormatDate(key.number); });
}

SongGrouping BySource() {
    const KeyValueFile& sources = SongLibrary::GetSources();
    std::vector<SongPtr> known, unknown;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        (sources.ContainsKey(cursor.Current()->iconName) ? known : unknown).push_back(cursor.Current());
    // Ordered by icon name, although the titles are the display names from the sources table;
    // songs of one source then follow by name.
    std::sort(known.begin(), known.end(), [](const SongPtr& a, const SongPtr& b) {
        if (a->iconName != b->iconName) {
            const int order = LibraryCulture::Compare(a->iconName, b->iconName);
            if (order != 0) return order < 0;
        }
        return NameKey::Of(*a) < NameKey::Of(*b);
    });
    SongGrouping groups = Runs(
        known, [](const SongEntry& a, const SongEntry& b) { return a.iconName != b.iconName; },
        [&](const SongEntry& song) { return sources.GetValue(song.iconName); });
    // Added even when there are no such songs, and last whatever its translated title. Its songs
    // keep the library order.
    groups.emplace_back(Translate("No Source"));
    groups.back().Songs = std::move(unknown);
    return groups;
}

// One group per distinct count, the most played first; songs never played come last under "0".
SongGrouping ByPlayCount() {
    std::vector<SongPtr> songs = SongLibrary::GetFilteredView(false);
    const auto keys = SortKeyed(
        songs,
        [](const SongEntry& song) {
            return NumberThenName<std::uint16_t>{song.playCount(), NameKey::Of(song)};
        },
        LargerFirst());
    using Key = NumberThenName<std::uint16_t>;
    return RunsOfKeys(
        songs, keys, [](const Key& a, const Key& b) { return a.number == b.number; },
        [](const Key& key) { return std::to_string(key.number); });
}

SongGrouping ByStars() {
    const Instrument instrument = SongLibraryContext::Current().CommonInstrument();
    const std::string stars = SongMetadataValue::ToUpperInvariant(Translate("Stars"));
    SongGrouping groups;
    // One group per star count, created in ascending order so that the count is the index, and
    // kept even if it stays empty.
    for (int count = 0; count <= 7; ++count) groups.emplace_back(fmt::format("{} {}", count, stars));
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();) {
        // Records hold 0 to 7 stars; anything above joins the top group.
        const int count = std::min<int>(cursor.Current()->scores->Get(instrument).stars, 7);
        groups[static_cast<std::size_t>(count)].Songs.push_back(cursor.Current());
    }
    // Must wait until the songs are dealt out, because the loop above uses the star count as the
    // index. Songs within a group keep the library order.
    std::reverse(groups.begin(), groups.end());
    return groups;
}

SongGrouping ByPercentage() {
    const Instrument instrument = SongLibraryContext::Current().CommonInstrument();
    // Holds the record and the name key, so that the sort does not search a song's scores at each
    // comparison.
    struct Scored {
        SongPtr song;
        ScoreRecord record;
        NameKey name;
    };
    std::vector<Scored> songs;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        songs.push_back(
            {cursor.Current(), cursor.Current()->scores->Get(instrument), NameKey::Of(*cursor.Current())});
    // Full combos come first whatever their accuracy, then higher accuracy, then name. Both loops
    // below depend on this order.
    std::stable_sort(songs.begin(), songs.end(), [](const Scored& a, const Scored& b) {
        if (a.record.fullCombo != b.record.fullCombo) return a.record.fullCombo;
        if (a.record.accuracy != b.record.accuracy) return a.record.accuracy > b.record.accuracy;
        return a.name < b.name;
    });
    SongGrouping groups;
    std::size_t i = 0;
    // Full combos are at the front, so testing the first song tells whether the group is needed.
    // The index i carries over to the percentage loop.
    if (!songs.empty() && songs.front().record.fullCombo) {
        groups.emplace_back("FULL COMBO");
        for (; i < songs.size() && songs[i].record.fullCombo; ++i)
            groups.back().Songs.push_back(songs[i].song);
    }
    // Continues after the full combos. Full combos at 100 and 98 followed by plain records of 99,
    // 99 and 97 give "FULL COMBO" with two songs, "99%" with two and "97%" with one. The -1 makes
    // the first plain record open a group.
    for (int last = -1; i < songs.size(); ++i) {
        if (songs[i].record.accuracy != last) {
            last = songs[i].record.accuracy;
            groups.emplace_back(fmt::format("{}%", last));
        }
        groups.back().Songs.push_back(songs[i].song);
    }
    return groups;
}

SongGrouping ByIntensity(Instrument instrument) {
    // Songs without the instrument are split off first, so that they do not mix with charted songs
    // whose rating is unknown.
    std::vector<SongPtr> charted, without;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        (cursor.Current()->charts.HasInstrument(instrument) ? charted : without).push_back(cursor.Current());
    const auto keys = SortKeyed(
        charted,
        [instrument](const SongEntry& song) {
            return NumberThenName<int>{song.GetIntensity(instrument), NameKey::Of(song)};
        },
        LargerFirst());
    const std::string intensity = Translate("Intensity");
    SongGrouping groups;
    // Ratings 5, 5, 3, -1, -2 give a group for 5 with two songs, one for 3, and one "?" group with
    // the last two. This needs the descending order, which puts the negative ratings at the end.
    int last = INT_MAX;
    for (std::size_t i = 0; i < charted.size(); ++i) {
        const int value = keys[i].first.number;
        // Once the "?" group has started (a negative rating), every later song joins it.
        if (last >= 0 && value != last) {
            groups.emplace_back(value >= 0 ? fmt::format("{} {}", value, intensity) : std::string("?"));
            last = value;
        }
        groups.back().Songs.push_back(std::move(charted[i]));
    }
    // Added only when there are such songs, unlike the "No Source" group.
    if (!without.empty()) {
        groups.emplace_back(Translate("No Part"));
        groups.back().Songs = std::move(without);
    }
    return groups;
}

// Orders by track number alone; songs with the same number keep the order they had in the visible
// list.
void ByAlbumTrack(std::vector<SongPtr>& songs) {
    SortByKey(
        songs, [](const SongEntry& song) { return song.albumTrack; }, std::less<std::int16_t>());
}

// Unlike album tracks, equal playlist positions are ordered by song name.
void ByPlaylistTrack(std::vector<SongPtr>& songs) {
    SortByKey(
        songs,
        [](const SongEntry& song) {
            return NumberThenName<std::int16_t>{song.playlistTrack, NameKey::Of(song)};
        },
        SmallerFirst());
}

// Fills one of the three slots; the null ones are the same for all songs and so do not affect the
// match.
KeyValuesOf ValueOf(MetadataKind kind) {
    return [kind](const SongEntry& song) { return KeyValues{song.GetMetadata(kind), nullptr, nullptr}; };
}
TextOf SortKeyText(MetadataKind kind) {
    return [kind](const SongEntry& song) { return SortKeyOf(song.GetMetadata(kind)); };
}
TextOf GroupText(MetadataKind kind) {
    return [kind](const SongEntry& song) { return GroupTextOf(song.GetMetadata(kind)); };
}

}  // namespace

// An unknown mode gives an empty grouping, not an error.
SongGrouping SongSortModes::Build(int mode) {
    switch (mode) {
        case Song:
            // The group text is itself the key here, so no title function is passed and the key
            // stays as the title.
            return GroupByKey(ValueOf(MetadataKind::Name), GroupText(MetadataKind::Name), nullptr, ByName);
        case Artist:
            // Groups and orders by the sort key but shows the group text, so a group's place may
            // differ from where its title would fall.
            return GroupByKey(ValueOf(MetadataKind::Artist), SortKeyText(MetadataKind::Artist),
                              GroupText(MetadataKind::Artist), ByName);
        case ArtistAlbum:
            return GroupByKey(
                [](const SongEntry& song) {
                    return KeyValues{song.Artist(), song.Year(), song.Album()};
                },
                [](const SongEntry& song) {
                    // The year is part of the key but not of the title, so one album title with
                    // two different years forms two groups with the same title. Each of these
                    // texts comes from a value listed above, as GroupByKey requires.
                    return GroupTextOf(song.Artist()) + GroupTextOf(song.Year()) + GroupTextOf(song.Album());
                },
                [](const SongEntry& song) {
                    return GroupTextOf(song.Artist()) + " - " + GroupTextOf(song.Album());
                },
                ByAlbumTrack);
        case Album:
            return GroupByKey(ValueOf(MetadataKind::Album), SortKeyText(MetadataKind::Album),
                              GroupText(MetadataKind::Album), ByAlbumTrack);
        case Charter:
            return GroupByKey(ValueOf(MetadataKind::Charter), SortKeyText(MetadataKind::Charter),
                              GroupText(MetadataKind::Charter), ByName);
        case Playlist: {
            SongGrouping groups =
                GroupByKey(ValueOf(MetadataKind::Playlist), SortKeyText(MetadataKind::Playlist),
                           GroupText(MetadataKind::Playlist), ByPlaylistTrack);
            const bool fullPath = SongLibraryContext::Current().FullPlaylist();
            // Titles are trimmed after grouping, so the order of the playlists still follows their
            // untrimmed sort keys.
            for (SongGroup& group : groups) group.TrimFolderTitle(fullPath);
            return groups;
        }
        case Genre:
            return GroupByKey(ValueOf(MetadataKind::Genre), SortKeyText(MetadataKind::Genre),
                              GroupText(MetadataKind::Genre), ByName);
        case Year:
            return GroupByKey(ValueOf(MetadataKind::Year), SortKeyText(MetadataKind::Year),
                              GroupText(MetadataKind::Year), ByName);
        case SongLength:
            return BySongLength();
        case DateAdded:
            return ByDateAdded();
        case Source:
            return BySource();
        case PlayCount:
            return ByPlayCount();
        case StarsEarned:
            return ByStars();
        case Percentage:
            return ByPercentage();
        default:
            // The range check must precede the subtraction, which would otherwise index outside
            // the instrument table.
            if (mode >= FirstIntensity && mode <= LastIntensity)
                return ByIntensity(IntensityInstruments[static_cast<std::size_t>(mode - FirstIntensity)]);
            return {};
    }
}

}  // namespace zanvel
