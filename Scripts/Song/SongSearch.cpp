/*
 * Turns a field and a query, or a filter-menu caption, into a test on one song, and runs such
 * tests over the library. Predicate builds the tests for both searching and type-ahead; the two
 * differ in the match kind and in what they do with the matching songs. The returned tests hold
 * their own copies of the query, caption data and pointers they need, so they can be kept by a
 * filter after the call has returned.
 */
#include "Song/SongSearch.h"

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"

namespace zanvel {

using StrikeCore::Instrument;

namespace {

// Source has no metadata kind and would fall into the Genre default, so Predicate handles it
// before calling this.
MetadataKind KindOf(SongSearch::Field field) {
    switch (field) {
        case SongSearch::Field::Song: return MetadataKind::Name;
        case SongSearch::Field::Artist: return MetadataKind::Artist;
        case SongSearch::Field::Album: return MetadataKind::Album;
        case SongSearch::Field::Charter: return MetadataKind::Charter;
        case SongSearch::Field::Playlist: return MetadataKind::Playlist;
        default: return MetadataKind::Genre;
    }
}

constexpr std::array<std::pair<std::string_view, Instrument>, 11> InstrumentCaptions{{
    {"Lead Guitar", Instrument::Guitar},
    {"Drums", Instrument::Drums},
    {"Pro Drums", Instrument::ProDrums},
    {"Bass Guitar", Instrument::Bass},
    {"Keys", Instrument::Keys},
    {"6 Fret Lead Guitar", Instrument::GHLGuitar},
    {"6 Fret Bass Guitar", Instrument::GHLBass},
    {"6 Fret Rhythm", Instrument::GHLRhythm},
    {"6 Fret Guitar Coop", Instrument::GHLGuitarCoop},
    {"Rhythm Guitar", Instrument::Rhythm},
    {"Guitar Coop", Instrument::GuitarCoop},
}};

}  // namespace

SongPredicate SongSearch::Predicate(Field field, std::string query, Match match) {
    // The query is folded to upper case here and the song's text is compared in its folded form,
    // so both sides must keep using the same folding.
    const std::string folded = SongMetadataValue::ToUpperInvariant(query);
    const auto test = [folded, match](std::string_view text) {
        return match == Match::Prefix ? text.starts_with(folded) : text.find(folded) != std::string_view::npos;
    };
    if (field == Field::Source) {
        return [test](const SongEntry& song) {
            // The table is fetched at each test, so a filter kept for a while uses the sources as
            // they are then. A song whose icon name is not in the table does not match, whatever
            // the query.
            const KeyValueFile& sources = SongLibrary::GetSources();
            if (!sources.ContainsKey(song.iconName)) return false;
            return test(SongMetadataValue::ToUpperInvariant(sources.GetValue(song.iconName)));
        };
    }
    const MetadataKind kind = KindOf(field);
    return [kind, test](const SongEntry& song) {
        const SongMetadataValue* value = song.GetMetadata(kind);
        // A song without a value for the field does not match even an empty query, while an empty
        // query matches any song that has one.
        return value && test(value->SearchFolded());
    };
}

std::string SongSearch::Caption(Field field, std::string_view query) {
    return SongLibraryContext::Current().Translate(FieldNames[static_cast<std::size_t>(field)]) + ": " + std::string(query);
}

const SongEntry* SongSearch::TypeAheadMatch(Field field, std::string_view text) {
    const SongPredicate test = Predicate(field, std::string(text), Match::Prefix);
    const SongEntry* best = nullptr;
    for (SongListCursor cursor = SongLibrary::GetCursor(); cursor.Advance();) {
        const SongEntry& song = *cursor.Current();
        if (!test(song)) continue;
        // A later song replaces the best one only with a strictly lower name, which keeps the
        // first on a tie. A song without a name is taken only while nothing else has been found,
        // and the first named match then displaces it.
        const SongMetadataValue *name = song.Name(), *bestName = best ? best->Name() : nullptr;
        if (!best || (name && (!bestName || name->CompareTo(*bestName) < 0))) best = &song;
    }
    return best;
}

int SongSearch::Search(Field field, std::string_view query) {
    const std::string caption = Caption(field, query);
    const SongPredicate test = Predicate(field, std::string(query));
    // The filter is added before the lookup, so the row is taken from the list with this filter in
    // place.
    if (!SongLibrary::HasFilter(caption)) SongLibrary::AddFilter(test, caption);
    const SongEntry* first = SongLibrary::FindFirst(test);
    return first ? SongLibrary::RowOf(first) : -1;
}

std::optional<SongPredicate> SongSearch::ForCaption(std::string_view caption, const SongEntry* selected) {
    for (const auto& entry : InstrumentCaptions)
        if (caption == entry.first)
            return [instrument = entry.second](const SongEntry& song) { return song.charts.HasInstrument(instrument); };
    if (caption == "Available") return [](const SongEntry& song) { return song.isAvailableOnline; };
    if (caption == "Lyrics") return [](const SongEntry& song) { return song.lyrics; };
    if (caption == "Video") return [](const SongEntry& song) { return song.videoBackground; };
    if (caption == "Modchart") return [](const SongEntry& song) { return song.modchart; };
    // The captions below depend on the selected song; those above work without one.
    if (!selected) return std::nullopt;
    if (caption == "Current Charter") {
        const SongMetadataValue* charter = selected->Charter();
        // Compares the address of the metadata value, not its text. When the selected song has no
        // charter, this keeps the songs that have none either.
        return [charter](const SongEntry& song) { return song.Charter() == charter; };
    }
    if (caption == "Current Playlist")
        return [playlist = selected->topLevelPlaylist](const SongEntry& song) { return song.topLevelPlaylist == playlist; };
    if (caption == "Current Source" && SongLibrary::GetSources().ContainsKey(selected->iconName))
        return [icon = selected->iconName](const SongEntry& song) { return song.iconName == icon; };
    return std::nullopt;
}

}  // namespace zanvel
