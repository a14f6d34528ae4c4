#include "Song/SongSortModes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <unordered_map>

#include <fmt/format.h>

#include "Song/LibraryCulture.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"

namespace zanvel {

using StrikeCore::Instrument;

namespace {

using SongLess = std::function<bool(const SongPtr&, const SongPtr&)>;
using TextOf = std::function<std::string(const SongEntry&)>;

constexpr std::array<Instrument, 11> IntensityInstruments{
    Instrument::Guitar,    Instrument::Bass,          Instrument::GHLGuitar, Instrument::GHLBass,
    Instrument::GHLRhythm, Instrument::GHLGuitarCoop, Instrument::Rhythm,    Instrument::GuitarCoop,
    Instrument::Keys,      Instrument::Drums,         Instrument::ProDrums};

const std::string& SortKeyOf(const SongMetadataValue* value) {
    static const std::string empty;
    return value ? value->SortKey : empty;
}

std::string GroupTextOf(const SongMetadataValue* value) { return value ? value->GroupText() : std::string(); }

// Sort keys ordinally without case, an empty key after any other; a song without a value counts
// as an empty key.
int CompareValues(const SongMetadataValue* a, const SongMetadataValue* b) {
    if (a && b) return a->CompareTo(*b);
    const bool aEmpty = SortKeyOf(a).empty(), bEmpty = SortKeyOf(b).empty();
    if (aEmpty != bEmpty) return aEmpty ? 1 : -1;
    return 0;
}

int CompareNames(const SongEntry& a, const SongEntry& b) { return CompareValues(a.Name(), b.Name()); }
bool NameLess(const SongPtr& a, const SongPtr& b) { return CompareNames(*a, *b) < 0; }

std::vector<SongPtr> VisibleSongs() {
    std::vector<SongPtr> visible;
    visible.reserve(SongLibrary::Songs.size());
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();) visible.push_back(cursor.Current());
    return visible;
}

std::string Translate(std::string_view key) { return SongLibraryContext::Current().Translate(key); }

// A key in the culture's order, empty keys last and equal to each other.
struct CultureKey {
    std::string collation;
    bool empty = false;
    static CultureKey Of(const std::string& text) { return {text.empty() ? std::string() : LibraryCulture::CollationKey(text), text.empty()}; }
    bool operator<(const CultureKey& other) const {
        if (empty != other.empty) return other.empty;
        return collation < other.collation;
    }
};

SongGrouping GroupByKey(const TextOf& keyOf, const TextOf& titleOf, const SongLess& within) {
    std::unordered_map<std::string, std::size_t> keyIndex;
    std::vector<std::string> keys;
    std::vector<std::size_t> songKeys;
    const std::vector<SongPtr> visible = VisibleSongs();
    songKeys.reserve(visible.size());
    for (const SongPtr& song : visible) {
        std::string key = keyOf(*song);
        auto [it, added] = keyIndex.try_emplace(key, keys.size());
        if (added) keys.push_back(std::move(key));
        songKeys.push_back(it->second);
    }

    std::vector<CultureKey> cultureKeys;
    cultureKeys.reserve(keys.size());
    for (const std::string& key : keys) cultureKeys.push_back(CultureKey::Of(key));
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cultureKeys[a] < cultureKeys[b]; });

    SongGrouping groups;
    groups.reserve(keys.size());
    std::vector<std::size_t> groupOfKey(keys.size());
    for (std::size_t key : order) {
        groupOfKey[key] = groups.size();
        groups.emplace_back(keys[key]);
    }
    for (std::size_t i = 0; i < visible.size(); ++i) groups[groupOfKey[songKeys[i]]].Songs.push_back(visible[i]);
    for (SongGroup& group : groups) {
        if (titleOf && !group.Songs.empty()) group.Title = titleOf(*group.Songs.front());
        std::sort(group.Songs.begin(), group.Songs.end(), within);
    }
    return groups;
}

// Starts a new group whenever `differs` says the song leaves the last one.
template <class Differs, class TitleOf>
SongGrouping Runs(const std::vector<SongPtr>& sorted, Differs differs, TitleOf titleOf) {
    SongGrouping groups;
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
    std::sort(songs.begin(), songs.end(), [](const SongPtr& a, const SongPtr& b) {
        if (a->songLength != b->songLength) return a->songLength > b->songLength;
        return NameLess(a, b);
    });
    SongGrouping groups;
    int bound = INT_MAX;
    for (const SongPtr& song : songs) {
        // Unknown (zero or negative) lengths share the first bucket instead of opening one each.
        const int length = std::max(song->songLength, 0);
        if (length < bound) {
            bound = length - length % 10000;
            groups.emplace_back(fmt::format("{:02}:{:02}:{:02}", bound / 3600000, bound / 60000 % 60, bound / 1000 % 60));
        }
        groups.back().Songs.push_back(song);
    }
    return groups;
}

SongGrouping ByDateAdded() {
    std::vector<SongPtr> songs = SongLibrary::GetFilteredView(false);
    std::sort(songs.begin(), songs.end(), [](const SongPtr& a, const SongPtr& b) {
        if (a->dateAdded != b->dateAdded) return a->dateAdded > b->dateAdded;
        return NameLess(a, b);
    });
    return Runs(
        songs, [](const SongEntry& a, const SongEntry& b) { return a.dateAdded != b.dateAdded; },
        [](const SongEntry& song) { return LibraryCulture::FormatDate(song.dateAdded); });
}

SongGrouping BySource() {
    const KeyValueFile& sources = SongLibrary::GetSources();
    std::vector<SongPtr> known, unknown;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        (sources.ContainsKey(cursor.Current()->iconName) ? known : unknown).push_back(cursor.Current());
    std::sort(known.begin(), known.end(), [](const SongPtr& a, const SongPtr& b) {
        if (a->iconName != b->iconName) {
            const int order = LibraryCulture::Compare(a->iconName, b->iconName);
            if (order != 0) return order < 0;
        }
        return NameLess(a, b);
    });
    SongGrouping groups = Runs(
        known, [](const SongEntry& a, const SongEntry& b) { return a.iconName != b.iconName; },
        [&](const SongEntry& song) { return sources.GetValue(song.iconName); });
    groups.emplace_back(Translate("No Source"));
    groups.back().Songs = std::move(unknown);
    return groups;
}

SongGrouping ByPlayCount() {
    std::vector<SongPtr> songs = SongLibrary::GetFilteredView(false);
    std::sort(songs.begin(), songs.end(), [](const SongPtr& a, const SongPtr& b) {
        if (a->playCount() != b->playCount()) return a->playCount() > b->playCount();
        return NameLess(a, b);
    });
    return Runs(
        songs, [](const SongEntry& a, const SongEntry& b) { return a.playCount() != b.playCount(); },
        [](const SongEntry& song) { return std::to_string(song.playCount()); });
}

SongGrouping ByStars() {
    const Instrument instrument = SongLibraryContext::Current().CommonInstrument();
    const std::string stars = SongMetadataValue::ToUpperInvariant(Translate("Stars"));
    SongGrouping groups;
    for (int count = 0; count <= 7; ++count) groups.emplace_back(fmt::format("{} {}", count, stars));
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();) {
        // Records hold 0 to 7 stars; anything above joins the top group.
        const int count = std::min<int>(cursor.Current()->scores->Get(instrument).stars, 7);
        groups[static_cast<std::size_t>(count)].Songs.push_back(cursor.Current());
    }
    std::reverse(groups.begin(), groups.end());
    return groups;
}

SongGrouping ByPercentage() {
    const Instrument instrument = SongLibraryContext::Current().CommonInstrument();
    struct Scored {
        SongPtr song;
        ScoreRecord record;
    };
    std::vector<Scored> songs;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        songs.push_back({cursor.Current(), cursor.Current()->scores->Get(instrument)});
    std::sort(songs.begin(), songs.end(), [](const Scored& a, const Scored& b) {
        if (a.record.fullCombo != b.record.fullCombo) return a.record.fullCombo;
        if (a.record.accuracy != b.record.accuracy) return a.record.accuracy > b.record.accuracy;
        return NameLess(a.song, b.song);
    });
    SongGrouping groups;
    std::size_t i = 0;
    if (!songs.empty() && songs.front().record.fullCombo) {
        groups.emplace_back("FULL COMBO");
        for (; i < songs.size() && songs[i].record.fullCombo; ++i) groups.back().Songs.push_back(songs[i].song);
    }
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
    std::vector<SongPtr> charted, without;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();)
        (cursor.Current()->charts.HasInstrument(instrument) ? charted : without).push_back(cursor.Current());
    std::sort(charted.begin(), charted.end(), [instrument](const SongPtr& a, const SongPtr& b) {
        const int ia = a->GetIntensity(instrument), ib = b->GetIntensity(instrument);
        if (ia != ib) return ia > ib;
        return NameLess(a, b);
    });
    const std::string intensity = Translate("Intensity");
    SongGrouping groups;
    int last = INT_MAX;
    for (const SongPtr& song : charted) {
        const int value = song->GetIntensity(instrument);
        // Once the "?" group has started (a negative rating), every later song joins it.
        if (last >= 0 && value != last) {
            groups.emplace_back(value >= 0 ? fmt::format("{} {}", value, intensity) : std::string("?"));
            last = value;
        }
        groups.back().Songs.push_back(song);
    }
    if (!without.empty()) {
        groups.emplace_back(Translate("No Part"));
        groups.back().Songs = std::move(without);
    }
    return groups;
}

bool AlbumTrackLess(const SongPtr& a, const SongPtr& b) { return a->albumTrack < b->albumTrack; }

bool PlaylistTrackLess(const SongPtr& a, const SongPtr& b) {
    if (a->playlistTrack != b->playlistTrack) return a->playlistTrack < b->playlistTrack;
    return NameLess(a, b);
}

TextOf SortKeyText(MetadataKind kind) {
    return [kind](const SongEntry& song) { return SortKeyOf(song.GetMetadata(kind)); };
}
TextOf GroupText(MetadataKind kind) {
    return [kind](const SongEntry& song) { return GroupTextOf(song.GetMetadata(kind)); };
}

}  // namespace

SongGrouping SongSortModes::Build(int mode) {
    switch (mode) {
        case Song: return GroupByKey(GroupText(MetadataKind::Name), nullptr, NameLess);
        case Artist: return GroupByKey(SortKeyText(MetadataKind::Artist), GroupText(MetadataKind::Artist), NameLess);
        case ArtistAlbum:
            return GroupByKey(
                [](const SongEntry& song) {
                    return GroupTextOf(song.Artist()) + GroupTextOf(song.Year()) + GroupTextOf(song.Album());
                },
                [](const SongEntry& song) { return GroupTextOf(song.Artist()) + " - " + GroupTextOf(song.Album()); },
                AlbumTrackLess);
        case Album: return GroupByKey(SortKeyText(MetadataKind::Album), GroupText(MetadataKind::Album), AlbumTrackLess);
        case Charter: return GroupByKey(SortKeyText(MetadataKind::Charter), GroupText(MetadataKind::Charter), NameLess);
        case Playlist: {
            SongGrouping groups =
                GroupByKey(SortKeyText(MetadataKind::Playlist), GroupText(MetadataKind::Playlist), PlaylistTrackLess);
            const bool fullPath = SongLibraryContext::Current().FullPlaylist();
            for (SongGroup& group : groups) group.TrimFolderTitle(fullPath);
            return groups;
        }
        case Genre: return GroupByKey(SortKeyText(MetadataKind::Genre), GroupText(MetadataKind::Genre), NameLess);
        case Year: return GroupByKey(SortKeyText(MetadataKind::Year), GroupText(MetadataKind::Year), NameLess);
        case SongLength: return BySongLength();
        case DateAdded: return ByDateAdded();
        case Source: return BySource();
        case PlayCount: return ByPlayCount();
        case StarsEarned: return ByStars();
        case Percentage: return ByPercentage();
        default:
            if (mode >= FirstIntensity && mode <= LastIntensity)
                return ByIntensity(IntensityInstruments[static_cast<std::size_t>(mode - FirstIntensity)]);
            return {};
    }
}

}  // namespace zanvel
