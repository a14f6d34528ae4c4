/*
 * Checks how the song library groups, orders and numbers songs under its sort modes, and how it
 * shares metadata values, looks up songs by hash and reacts to changed filters, scores and
 * settings. Most tests describe songs as specs, add them to the library, select a mode by name and
 * then read the groups, either directly or as pairs of header and song names through Shown(). The
 * library, its current groups and the culture are reached through static calls, so a step acts on
 * what earlier steps in the same test left behind. A change of culture, score or playlist setting
 * therefore has to be followed by a new sort or a refresh before the groups are read. Large
 * generated libraries test the general rules, and small hand-written ones pin exact headers and
 * ties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "Song/SongSortModes.h"
#include "StrikeCore/AtomicFile.h"
#include "tests/Song/SongLibraryTestFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using testsongs::Add;
using testsongs::SongSpec;

namespace {

using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Leaves the other fields at their defaults, and some expected headers rest on those: the album
// case sets no artist or album and still expects "ARTIST - ALBUM".
SongSpec Named(const std::string& name) {
    SongSpec spec;
    spec.name = name;
    return spec;
}

// Culture order of keys with empty keys last: the order groups of the key modes must follow.
bool KeysInOrder(const std::string& a, const std::string& b) {
    // With an empty key on either side, the pair is in order exactly when the second is empty:
    // ("x", "") and ("", "") pass, ("", "x") fails.
    if (a.empty() || b.empty()) return b.empty();
    return LibraryCulture::Compare(a, b) <= 0;
}

// Returns a reference, so the fallback string is static; a local one would be gone when the caller
// reads it. ArtistAlbum has no case here, and callers leave that mode out.
const std::string& KeyOf(int mode, const SongEntry& song) {
    static const std::string none;
    switch (mode) {
        case SongSortModes::Artist: return song.Artist()->SortKey;
        case SongSortModes::Album: return song.Album()->SortKey;
        case SongSortModes::Charter: return song.Charter()->SortKey;
        case SongSortModes::Playlist: return song.Playlist()->SortKey;
        case SongSortModes::Genre: return song.Genre()->SortKey;
        case SongSortModes::Year: return song.Year()->SortKey;
        default: return none;
    }
}

}  // namespace

// Adds nothing to the shared fixture. A type of its own gives these tests a suite apart from
// SongLibraryRowsTest, whose SetUp fills the library first.
class SongLibraryTest : public SongLibraryTestFixture {};

// Every mode over a few thousand generated songs: each song shows once, rows are numbered without
// gaps and map back to their songs, and groups and songs follow the mode's order.
TEST_F(SongLibraryTest, EveryModeGroupsAGeneratedLibraryInItsOrder) {
    testsongs::Generate(3000);
    for (int mode = 0; mode < SongLibrary::SortModeCount; ++mode) {
        // Puts the mode's name into failure messages; the assertions below run for many modes and
        // would not tell which one broke.
        SCOPED_TRACE(std::string(SongLibrary::SortModeNames[mode]));
        SongLibrary::Sort(SongLibrary::SortModeNames[mode]);
        ASSERT_EQ(SongLibrary::CurrentSortIndex, mode);
        const SongGrouping& groups = *SongLibrary::CurrentGroups;
        ASSERT_FALSE(groups.empty());

        // Counts how often each song turns up in the groups. Together with the size check after
        // the loop this catches both a song left out and one shown twice.
        std::map<const SongEntry*, int> seen;
        int row = 0;
        for (const SongGroup& group : groups) {
            ASSERT_FALSE(group.Songs.empty());
            ASSERT_EQ(group.FirstRow, row);
            // A header row yields its group, and song i of that group sits i + 1 rows below the
            // header.
            ASSERT_EQ(SongLibrary::GetRow(row).group, &group);
            for (std::size_t i = 0; i < group.Songs.size(); ++i) {
                ++seen[group.Songs[i].get()];
                ASSERT_EQ(SongLibrary::GetRow(row + 1 + static_cast<int>(i)).song, group.Songs[i].get());
            }
            // RowCount() of a group is used as the row of its last song counted from the top of
            // the list, not as the group's size: the result replaces row instead of being added to
            // it. With groups of 2 and 1 songs the headers are at rows 0 and 3, and the value
            // after the second group is 5.
            row = group.RowCount() + 1;
        }
        ASSERT_EQ(SongLibrary::RowCount(), row);
        ASSERT_EQ(seen.size(), SongLibrary::Songs.size());
        for (const auto& [song, count] : seen) ASSERT_EQ(count, 1);

        for (std::size_t g = 0; g < groups.size(); ++g) {
            const SongGroup& group = groups[g];
            // Null for the last group, which has no border to check and, under Source, is exempt
            // from the order checks.
            const SongGroup* next = g + 1 < groups.size() ? &groups[g + 1] : nullptr;
            const SongEntry& first = *group.Songs.front();
            for (std::size_t i = 0; i + 1 < group.Songs.size(); ++i) {
                const SongEntry& a = *group.Songs[i];
                const SongEntry& b = *group.Songs[i + 1];
                const int names = a.Name()->CompareTo(*b.Name());
                switch (mode) {
                    case SongSortModes::ArtistAlbum:
                    // Only the track number is checked, and equal numbers are allowed, so the
                    // order of songs with the same track is left open.
                    case SongSortModes::Album: ASSERT_LE(a.albumTrack, b.albumTrack); break;
                    case SongSortModes::Playlist:
                        ASSERT_TRUE(a.playlistTrack < b.playlistTrack || (a.playlistTrack == b.playlistTrack && names <= 0));
                        break;
                    case SongSortModes::SongLength:
                        // Songs in one length group may differ in length, so the longer comes
                        // first and the name decides only between equal lengths.
                        ASSERT_TRUE(a.songLength > b.songLength || (a.songLength == b.songLength && names <= 0));
                        break;
                    case SongSortModes::DateAdded: ASSERT_EQ(a.dateAdded, b.dateAdded); ASSERT_LE(names, 0); break;
                    case SongSortModes::Source:
                        // The last group may be No Source, which mixes icon names and keeps
                        // library order, so both checks are skipped there.
                        if (next) { ASSERT_EQ(a.iconName, b.iconName); }
                        if (next) { ASSERT_LE(names, 0); }
                        break;
                    case SongSortModes::PlayCount: ASSERT_EQ(a.playCount(), b.playCount()); ASSERT_LE(names, 0); break;
                    case SongSortModes::StarsEarned: break;  // library order
                    case SongSortModes::Percentage: {
                        const ScoreRecord ra = a.scores->Get(Instrument::Guitar), rb = b.scores->Get(Instrument::Guitar);
                        ASSERT_EQ(ra.fullCombo, rb.fullCombo);
                        // Full combos share one group whatever their accuracy; without a full
                        // combo, one group stands for one percentage.
                        if (!ra.fullCombo) { ASSERT_EQ(ra.accuracy, rb.accuracy); }
                        break;
                    }
                    default:
                        // Intensity orders are checked per instrument below.
                        if (mode < SongSortModes::FirstIntensity) { ASSERT_LE(names, 0); }
                }
                // Songs grouped by a key must have the same key, even where the visible texts
                // differ, as "The Band" and "band" do. ArtistAlbum is excluded because KeyOf would
                // return two empty strings for it and the check would prove nothing.
                if (mode >= SongSortModes::Artist && mode <= SongSortModes::Year && mode != SongSortModes::ArtistAlbum) {
                    ASSERT_EQ(KeyOf(mode, a), KeyOf(mode, b));
                }
            }
            if (!next) continue;
            const SongEntry& nextFirst = *next->Songs.front();
            switch (mode) {
                case SongSortModes::Song: ASSERT_TRUE(KeysInOrder(group.Title, next->Title)); break;
                // Lengths fall within a group, so its last song is the shortest and the next
                // group's first song is the longest there. Comparing these two proves that the
                // ranges don't overlap. The date and play count modes can compare first songs,
                // since the value is the same throughout a group.
                case SongSortModes::SongLength: ASSERT_GT(group.Songs.back()->songLength, nextFirst.songLength); break;
                case SongSortModes::DateAdded: ASSERT_GT(first.dateAdded, nextFirst.dateAdded); break;
                case SongSortModes::PlayCount: ASSERT_GT(first.playCount(), nextFirst.playCount()); break;
                default:
                    if (mode >= SongSortModes::Artist && mode <= SongSortModes::Year && mode != SongSortModes::ArtistAlbum) {
                        ASSERT_TRUE(KeysInOrder(KeyOf(mode, first), KeyOf(mode, nextFirst)));
                    }
            }
        }
    }
}

// Intensity groups walk the ratings from the highest down; songs without the part come last.
TEST_F(SongLibraryTest, IntensityGroupsOfEveryInstrumentFollowTheRatings) {
    testsongs::Generate(600);
    // The order must match that of the intensity modes, because entry i is tested with mode
    // FirstIntensity + i. An instrument inserted in one place only would shift every later pair.
    const Instrument instruments[] = {Instrument::Guitar, Instrument::Bass, Instrument::GHLGuitar, Instrument::GHLBass,
                                      Instrument::GHLRhythm, Instrument::GHLGuitarCoop, Instrument::Rhythm,
                                      Instrument::GuitarCoop, Instrument::Keys, Instrument::Drums, Instrument::ProDrums};
    for (int i = 0; i < 11; ++i) {
        const Instrument instrument = instruments[i];
        SongLibrary::Sort(SongLibrary::SortModeNames[SongSortModes::FirstIntensity + i]);
        // The groups are joined into one list so that the comparison of neighbours also covers the
        // borders between groups.
        std::vector<const SongEntry*> order;
        for (const SongGroup& group : *SongLibrary::CurrentGroups)
            for (const auto& song : group.Songs) order.push_back(song.get());
        // Stays true once a song without the part has been seen, so a charted song anywhere after
        // it fails, not just one directly behind it.
        bool inNoPart = false;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const bool charted = order[k]->charts.HasInstrument(instrument);
            if (!charted) inNoPart = true;
            ASSERT_FALSE(inNoPart && charted) << "a charted song after the No Part group";
            // Ratings are compared only when both neighbours have the part; the step into the No
            // Part group is left to the flag above.
            if (k > 0 && charted && order[k - 1]->charts.HasInstrument(instrument)) {
                ASSERT_GE(order[k - 1]->GetIntensity(instrument), order[k]->GetIntensity(instrument));
            }
        }
        if (inNoPart) { ASSERT_EQ(SongLibrary::CurrentGroups->back().Title, "No Part"); }
    }
}

// One small library with the groups it must give. The songs are added in the order listed, which
// matters where ties fall back to library order, and mode is an index into SortModeNames.
struct TieCase {
    const char* what;
    int mode;
    std::vector<SongSpec> songs;
    Groups expected;
};

// Runs change on the named spec before returning it, so a table entry can set several fields in
// place. As change runs after the name is set, it could also replace the name.
SongSpec With(std::string name, std::function<void(SongSpec&)> change) {
    SongSpec spec = Named(std::move(name));
    change(spec);
    return spec;
}

// Ties and empty values: headers and order, mode by mode.
TEST_F(SongLibraryTest, TiesAndEmptyValuesGroupAsReadersExpect) {
    using ScoreOf = ScoreRecord;
    // Accuracy, full combo and stars are what the score cases vary. An accuracy of 87 gives the
    // header "87%", but with a full combo the song goes under "FULL COMBO", where 100 stands ahead
    // of 87. Nine stars count as seven, and a song without a record lands in "0%" or "0 STARS".
    auto guitar = [](std::uint8_t accuracy, bool fc, std::uint8_t stars) {
        return ScoreOf(Instrument::Guitar, Difficulty::Expert, accuracy, fc, stars, {}, 1000, 100);
    };
    // Returns a change for With that captures the rating by value, since it runs after this call
    // has ended. Ratings -1 and -2 both land under "?", in name order.
    auto rated = [](std::int8_t rating) {
        return [rating](SongSpec& s) {
            // Sets the four bits at the guitar's place in the chart mask, so the song counts as
            // having the part; "z" sets none and ends in "No Part". The value is widened to 64
            // bits before the shift, as a plain int could not hold the places of later
            // instruments.
            s.charts = std::int64_t{0xF} << (4 * static_cast<int>(Instrument::Guitar));
            s.intensity = std::pair{Instrument::Guitar, rating};
        };
    };
    // Lengths are in milliseconds and headers round down to ten seconds: 50000 and 59999 both give
    // "00:00:50", 60000 starts the next group, and 3723000 is 1 h 2 min 3 s, so "01:02:00". Day 0
    // is January 1, 2024, hence day 4 is January 05 and day 40 is February 10. A blank name turns
    // into "Unknown Name" and groups under "u". The album groups split by year although the year
    // isn't in the header, and track 1 puts "c" before "a".
    const std::vector<TieCase> cases = {
        {"names by first character, a name of markup only last", SongSortModes::Song,
         {Named("beta"), Named("Alpha"), Named("<>"), Named("   "), Named("apple")},
         {{"a", {"Alpha", "apple"}}, {"b", {"beta"}}, {"u", {"Unknown Name"}}, {"", {"<>"}}}},
        {"artists differing in case and article share a group titled by the first", SongSortModes::Artist,
         {With("one", [](SongSpec& s) { s.artist = "The Band"; }), With("two", [](SongSpec& s) { s.artist = "band"; }),
          With("three", [](SongSpec& s) { s.artist = ""; })},
         {{"THE BAND", {"one", "two"}}, {"UNKNOWN ARTIST", {"three"}}}},
        {"one album in two years gives two groups with one header", SongSortModes::ArtistAlbum,
         {With("a", [](SongSpec& s) { s.year = "1990"; s.albumTrack = 2; }),
          With("b", [](SongSpec& s) { s.year = "2001"; }), With("c", [](SongSpec& s) { s.year = "1990"; s.albumTrack = 1; })},
         {{"ARTIST - ALBUM", {"c", "a"}}, {"ARTIST - ALBUM", {"b"}}}},
        {"songs without a year come last", SongSortModes::Year,
         {With("x", [](SongSpec& s) { s.year = "someday"; }), With("y", [](SongSpec& s) { s.year = "Released 1987"; })},
         {{"1987", {"y"}}, {"Unknown Year", {"x"}}}},
        {"ten-second buckets, longest first; unknown lengths share one bucket", SongSortModes::SongLength,
         {With("a", [](SongSpec& s) { s.songLength = 50000; }), With("b", [](SongSpec& s) { s.songLength = 59999; }),
          With("c", [](SongSpec& s) { s.songLength = 60000; }), With("d", [](SongSpec& s) { s.songLength = 0; }),
          With("e", [](SongSpec& s) { s.songLength = -5; }), With("f", [](SongSpec& s) { s.songLength = 3723000; })},
         {{"01:02:00", {"f"}}, {"00:01:00", {"c"}}, {"00:00:50", {"b", "a"}}, {"00:00:00", {"d", "e"}}}},
        {"newest day first, names within a day", SongSortModes::DateAdded,
         {With("b", [](SongSpec& s) { s.dayAdded = 4; }), With("a", [](SongSpec& s) { s.dayAdded = 4; }),
          With("c", [](SongSpec& s) { s.dayAdded = 40; })},
         {{"February 10, 2024", {"c"}}, {"January 05, 2024", {"a", "b"}}}},
        {"no known source: one No Source group in library order", SongSortModes::Source,
         {With("b", [](SongSpec& s) { s.iconName = "nowhere"; }), Named("a")}, {{"No Source", {"b", "a"}}}},
        {"play counts, most played first", SongSortModes::PlayCount,
         {With("a", [](SongSpec& s) { s.playCount = 1; }), With("b", [](SongSpec& s) { s.playCount = 7; }),
          With("c", [](SongSpec& s) { s.playCount = 1; })},
         {{"7", {"b"}}, {"1", {"a", "c"}}}},
        {"stars, seven first; a count above seven joins seven; no record is zero", SongSortModes::StarsEarned,
         {With("b", [&](SongSpec& s) { s.record = guitar(50, false, 9); }), Named("a"),
          With("c", [&](SongSpec& s) { s.record = guitar(50, false, 3); })},
         {{"7 STARS", {"b"}}, {"3 STARS", {"c"}}, {"0 STARS", {"a"}}}},
        {"percentage without a full combo starts at the highest", SongSortModes::Percentage,
         {With("a", [&](SongSpec& s) { s.record = guitar(87, false, 1); }),
          With("b", [&](SongSpec& s) { s.record = guitar(99, false, 1); }), Named("c")},
         {{"99%", {"b"}}, {"87%", {"a"}}, {"0%", {"c"}}}},
        {"full combos first, then percentages", SongSortModes::Percentage,
         {With("a", [&](SongSpec& s) { s.record = guitar(87, true, 1); }),
          With("b", [&](SongSpec& s) { s.record = guitar(99, false, 1); }),
          With("c", [&](SongSpec& s) { s.record = guitar(100, true, 1); })},
         {{"FULL COMBO", {"c", "a"}}, {"99%", {"b"}}}},
        {"intensities 3, 3, 1, -1, -2 and a song without the part", SongSortModes::FirstIntensity,
         {With("e", rated(-2)), With("b", rated(3)), With("a", rated(3)), With("c", rated(1)), With("d", rated(-1)), Named("z")},
         {{"3 Intensity", {"a", "b"}}, {"1 Intensity", {"c"}}, {"?", {"d", "e"}}, {"No Part", {"z"}}}},
        {"playlist titles keep the part after the last separator", SongSortModes::Playlist,
         {With("a", [](SongSpec& s) { s.playlist = "pack"; }),
          With("b", [](SongSpec& s) { s.playlist = "pack"; s.playlistTrack = 0; })},
         {{"pack", {"b", "a"}}}},
    };
    for (const TieCase& tie : cases) {
        SCOPED_TRACE(tie.what);
        // The cases share one library, so without this the songs of earlier cases would appear in
        // the next one's groups.
        SongLibrary::Clear();
        for (const SongSpec& spec : tie.songs) Add(spec);
        SongLibrary::Sort(SongLibrary::SortModeNames[tie.mode]);
        // A failed case is reported and the loop goes on, so one run shows every case that
        // differs.
        EXPECT_EQ(Shown(), tie.expected);
    }
}

// Keys follow the culture's collation, not byte order: an umlaut sorts with its letter in German
// and after the letter in Swedish.
TEST_F(SongLibraryTest, KeysFollowTheCultureCollation) {
    // Each song is named after its artist, and the artists are added out of order in both
    // cultures, so library order can't pass for a sorted result.
    for (const char* artist : {"Zebra", "Ärzte", "apple", "Ost"}) Add(With(artist, [&](SongSpec& s) { s.artist = artist; }));
    LibraryCulture::Set("de_DE", "UTC");
    SongLibrary::Sort("Artist");
    std::vector<std::string> titles;
    for (const auto& [title, names] : Shown()) titles.push_back(title);
    EXPECT_EQ(titles, (std::vector<std::string>{"APPLE", "ÄRZTE", "OST", "ZEBRA"}));

    LibraryCulture::Set("sv_SE", "UTC");
    // Artist is already the current mode with its groups in German order, so this call passes true
    // as well, and the titles must come out in the order of the new culture.
    SongLibrary::Sort("Artist", true);
    titles.clear();
    for (const auto& [title, names] : Shown()) titles.push_back(title);
    // Ä is a letter of its own after Z in Swedish, so "ÄRZTE" moves from second place to last.
    EXPECT_EQ(titles, (std::vector<std::string>{"APPLE", "OST", "ZEBRA", "ÄRZTE"}));
}

TEST_F(SongLibraryTest, DateHeadersNameTheMonthInTheCulturesLanguage) {
    // Day 31 counted from January 1 as day 0 is February 1. The language changes the month's name,
    // while the day and year keep their places.
    Add(With("a", [](SongSpec& s) { s.dayAdded = 31; }));
    LibraryCulture::Set("de_DE", "UTC");
    SongLibrary::Sort("Date Added");
    EXPECT_EQ(Shown().front().first, "Februar 01, 2024");
}

TEST_F(SongLibraryTest, SourceGroupsUseTheDisplayNamesOfTheSourcesFile) {
    testsupport::TempDir folder("library-sources");
    // Each line pairs an icon name with its display name, split by an equals sign between single
    // quotes. "elsewhere" is not listed, so its song must end up under "No Source".
    StrikeCore::AtomicFile::WriteAllText(folder / "sources.txt", "zz'='Zed Charts\nab'='Abba Tracks\n");
    // The callback holds folder by reference, so it may be called only while this test's folder
    // exists. It is set before the sort that needs the names.
    SongLibraryContext::Current().persistentFolder = [&] { return folder.path(); };
    Add(With("b", [](SongSpec& s) { s.iconName = "zz"; }));
    Add(With("a", [](SongSpec& s) { s.iconName = "zz"; }));
    Add(With("c", [](SongSpec& s) { s.iconName = "ab"; }));
    Add(With("d", [](SongSpec& s) { s.iconName = "elsewhere"; }));
    SongLibrary::Sort("Source");
    EXPECT_EQ(Shown(), (Groups{{"Abba Tracks", {"c"}}, {"Zed Charts", {"a", "b"}}, {"No Source", {"d"}}}));
}

TEST_F(SongLibraryTest, SortWithoutANameStartsAtTheSavedModeThenStepsAndWraps) {
    Add(Named("a"));
    // The first call without a name must open the saved mode itself, not the one after it. The
    // second steps on to the last mode and the third wraps round to "Song".
    savedMode = 23;
    SongLibrary::Sort();
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Intensity - Drums");
    SongLibrary::Sort();
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Intensity - Pro Drums");
    SongLibrary::Sort();
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Song");
    // A name selects its mode directly, wherever the stepping had got to.
    SongLibrary::Sort("Genre");
    EXPECT_EQ(SongLibrary::CurrentSortIndex, 6);
}

TEST_F(SongLibraryTest, SortingAnEmptyLibraryDoesNothing) {
    SongLibrary::Sort("Artist");
    // The index stays at -1 because no mode gets selected, even though the name is valid.
    EXPECT_EQ(SongLibrary::CurrentSortIndex, -1);
    EXPECT_EQ(SongLibrary::RowCount(), 0);
    // Asking for a row must work with no groups at all: it gives an empty result with neither
    // group nor song.
    EXPECT_EQ(SongLibrary::GetRow(0).group, nullptr);
    EXPECT_EQ(SongLibrary::GetRow(0).song, nullptr);
}

// Three groups: a (2 songs), b (1), c (3).
class SongLibraryRowsTest : public SongLibraryTestFixture {
protected:
    void SetUp() override {
        // The base set-up has to run before songs are added. Sorting by Song then groups the names
        // by first character, which gives the three groups the row numbers below rely on.
        SongLibraryTestFixture::SetUp();
        for (const char* name : {"a1", "a2", "b1", "c1", "c2", "c3"}) Add(Named(name));
        SongLibrary::Sort("Song");
    }
    // Looks the group up afresh on each call, so it follows a change of mode; a reference kept
    // across a sort may point to a group no longer shown.
    SongGroup& Group(int i) { return (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(i)]; }
};

// The layout is: 0 header a, 1 a1, 2 a2, 3 header b, 4 b1, 5 header c, 6 c1, 7 c2, 8 c3. That
// makes nine rows, and row 9 is the first one past the end.
TEST_F(SongLibraryRowsTest, RowsAddressHeadersAndSongs) {
    EXPECT_EQ(Group(0).FirstRow, 0);
    EXPECT_EQ(Group(1).FirstRow, 3);
    EXPECT_EQ(Group(2).FirstRow, 5);
    EXPECT_EQ(SongLibrary::RowCount(), 9);
    EXPECT_EQ(SongLibrary::GetRow(4).song->Name()->text, "b1");
    EXPECT_EQ(SongLibrary::GetRow(9).song, nullptr);
    EXPECT_EQ(SongLibrary::RowOf(SongLibrary::GetRow(7).song), 7);
    EXPECT_EQ(SongLibrary::RowOf(&Group(2)), 5);
    // The cast picks the overload for songs, as a bare nullptr would fit the one for groups too.
    // Null gives row 1, the first song, rather than the header at row 0.
    EXPECT_EQ(SongLibrary::RowOf(static_cast<const SongEntry*>(nullptr)), 1);
    auto stranger = testsongs::MakeSong(Named("x"));
    EXPECT_EQ(SongLibrary::RowOf(stranger.get()), 1);
    // For a song outside the library the two lookups differ: RowOf falls back to row 1 and
    // RowOfSong to 0, so one can't simply replace the other.
    EXPECT_EQ(SongLibrary::RowOfSong(stranger.get()), 0);
    // Gives the first song row of the group after the one holding the given row: row 1 in a leads
    // to b1 at 4, row 4 to c1 at 6, and row 7 in the last group wraps to a1 at 1.
    EXPECT_EQ(SongLibrary::GroupStartRow(1), 4);
    EXPECT_EQ(SongLibrary::GroupStartRow(4), 6);
    EXPECT_EQ(SongLibrary::GroupStartRow(7), 1);
    EXPECT_EQ(SongLibrary::FindGroupIndex(8, 0), 2);
    // Row 8 belongs to group 2, but with a second argument of 5, beyond the last group index, the
    // result is 0.
    EXPECT_EQ(SongLibrary::FindGroupIndex(8, 5), 0);
}

TEST_F(SongLibraryRowsTest, CollapsingMovesLaterHeadersUp) {
    // Collapsing a hides its two songs but keeps its header. Later rows move up by two: header b
    // to 1, b1 to 2, header c to 3, and the total drops from 9 to 7.
    SongLibrary::ToggleGroup(Group(0));
    EXPECT_EQ(Group(1).FirstRow, 1);
    EXPECT_EQ(Group(2).FirstRow, 3);
    EXPECT_EQ(SongLibrary::GetRow(3).group, &Group(2));
    EXPECT_EQ(SongLibrary::GetRow(2).song->Name()->text, "b1");
    EXPECT_EQ(SongLibrary::RowCount(), 7);
    SongLibrary::ToggleGroup(Group(0));
    EXPECT_EQ(Group(2).FirstRow, 5);
}

// Percentage is built anew on every selection; Genre keeps its groups (and their collapsed
// state) until the filters change.
TEST_F(SongLibraryRowsTest, SomeModesAreRebuiltOnEverySelection) {
    SongLibrary::Sort("Percentage");
    // The collapsed flag serves as a marker: it lives in the group, so it is lost when the groups
    // are built anew and survives when they are reused.
    SongLibrary::ToggleGroup(Group(0));
    SongLibrary::Sort("Percentage");
    EXPECT_FALSE(Group(0).Collapsed);

    SongLibrary::Sort("Genre");
    SongLibrary::ToggleGroup(Group(0));
    // Leaving Genre and coming back shows that its groups are kept while another mode is current.
    SongLibrary::Sort("Song");
    SongLibrary::Sort("Genre");
    EXPECT_TRUE(Group(0).Collapsed);
    // The filter accepts every song, so the content of the groups stays the same and only a
    // rebuild can explain the cleared flag.
    SongLibrary::AddFilter([](const SongEntry&) { return true; }, "All");
    SongLibrary::Sort("Genre");
    EXPECT_FALSE(Group(0).Collapsed);
}

TEST_F(SongLibraryTest, PlaylistTitlesFollowTheFullPlaylistSwitch) {
    Add(With("a", [](SongSpec& s) { s.playlist = "pack"; }));
    SongLibrary::Songs.back()->subPlaylist = "disc 1";
    // The sub-playlist is set after the song was built, so its metadata has to be built again
    // before the sort can use it.
    SongLibrary::Songs.back()->BuildMetadata();
    SongLibrary::Sort("Playlist");
    EXPECT_EQ(Shown().front().first, "disc 1");
    fullPlaylist = true;
    // The current groups must take on the new title from this call alone, without another sort.
    // With the switch off, only the part after the last separator was shown.
    SongLibrary::RefreshFolderGroups();
    EXPECT_EQ(Shown().front().first, "pack\\disc 1");
}

TEST_F(SongLibraryTest, ScoreGroupsFollowANewScore) {
    SongEntry& song = Add(Named("a"));
    // Builds the groups while the song still has no score, so that there are old groups for the
    // new score to make out of date.
    SongLibrary::Sort("Play Count");
    song.scores->Merge(ScoreRecord(Instrument::Guitar, Difficulty::Expert, 90, false, 5, {}, 10, 100));
    // Called after the merge and before the second sort, so that the mode is grouped by the new
    // count and the header reads "1".
    SongLibrary::RefreshScoreGroups();
    SongLibrary::Sort("Play Count");
    EXPECT_EQ(Shown().front().first, "1");
}

TEST_F(SongLibraryTest, MetadataValuesAreSharedPerText) {
    // The same kind and text must give the same object, not just an equal one. The match is exact:
    // "band" is another value than "Band", even though sorting by artist may put both in one
    // group.
    const auto a = SongLibrary::GetOrAddMetadataValue(MetadataKind::Artist, "Band");
    EXPECT_EQ(SongLibrary::GetOrAddMetadataValue(MetadataKind::Artist, "Band"), a);
    EXPECT_NE(SongLibrary::GetOrAddMetadataValue(MetadataKind::Artist, "band"), a);
    EXPECT_NE(SongLibrary::GetOrAddMetadataValue(MetadataKind::Genre, "Band"), a);
    EXPECT_EQ(SongLibrary::GetOrAddMetadataValue(MetadataKind::Album, " \t")->text, "Unknown Album");
    const auto red = SongLibrary::GetOrAddMetadataValue(MetadataKind::Charter, "<color=red>X</color>");
    EXPECT_EQ(SongLibrary::GetOrAddMetadataValue(MetadataKind::Charter, "<color=red>X</color>"), red);
    // The index is the value's place in the table of its own kind. A place past the end or below
    // zero gives null.
    EXPECT_EQ(SongLibrary::GetMetadataValue(MetadataKind::Artist, 0), a);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(SongLibrary::GetMetadataValue(MetadataKind::Artist, 99), nullptr);
    EXPECT_EQ(SongLibrary::GetMetadataValue(MetadataKind::Artist, -1), nullptr);

    // Values put into a table directly (as a cache reader may) are found as well, also after the
    // table was emptied and filled again.
    auto direct = SongMetadataValue::Create(MetadataKind::Genre, "Polka", 1);
    SongLibrary::MetadataTables[static_cast<int>(MetadataKind::Genre)].push_back(direct);
    EXPECT_EQ(SongLibrary::GetOrAddMetadataValue(MetadataKind::Genre, "Polka"), direct);
    SongLibrary::MetadataTables[static_cast<int>(MetadataKind::Genre)].clear();
    const auto fresh = SongLibrary::GetOrAddMetadataValue(MetadataKind::Genre, "Polka");
    // A lookup must not hand out a value that is no longer in the table. The new one starts again
    // at place 0.
    EXPECT_NE(fresh, direct);
    EXPECT_EQ(fresh->index, 0);

    // Tables read from the song cache replace what was there: a text is found at its new place.
    StrikeCore::BinaryWriter cache;
    // Writes the layout the reader expects: for each kind its number as a byte, the count as a
    // 32-bit integer, then that many strings. Kinds without values still need their entry with a
    // count of 0.
    for (int kind = 0; kind < MetadataKindCount; ++kind) {
        const bool artists = kind == static_cast<int>(MetadataKind::Artist);
        cache.WriteByte(static_cast<std::uint8_t>(kind));
        cache.WriteInt32(artists ? 2 : 0);
        if (artists) {
            // "Other" goes first so that "Band" moves from place 0 to 1; a lookup still using the
            // old place would be caught.
            cache.WriteString("Other");
            cache.WriteString("Band");
        }
    }
    StrikeCore::BinaryReader reader(cache.Data());
    SongLibrary::ReadMetadataTables(reader);
    const auto band = SongLibrary::GetOrAddMetadataValue(MetadataKind::Artist, "Band");
    EXPECT_EQ(band->index, 1);
    EXPECT_EQ(band, SongLibrary::GetMetadataValue(MetadataKind::Artist, 1));
    // This table held "Polka" before, so reading a count of 0 must empty it and not merely add
    // nothing.
    EXPECT_TRUE(SongLibrary::MetadataTables[static_cast<int>(MetadataKind::Genre)].empty());
}

TEST_F(SongLibraryTest, HashOrderServesOnlineSongLists) {
    // Added with hash bytes 3, 1, 2 and sorted to 1, 2, 3, so the first song added is found at
    // index 2. A song outside the library gives -1.
    for (std::uint8_t b : {3, 1, 2}) Add(With("s", [&](SongSpec& s) { s.hashByte = b; }));
    SongLibrary::BuildSortedList();
    EXPECT_EQ(SongLibrary::IndexOfSong(*SongLibrary::Songs[0]), 2);
    EXPECT_EQ(SongLibrary::IndexOfSong(*testsongs::MakeSong(Named("x"))), -1);
    // Asks for five hashes from place 1, but only two remain, so the result is cut to the bytes 2
    // and 3. Starting at 3, just past the end, gives an empty list.
    const auto hashes = SongLibrary::GetSongHashes(1, 5);
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_EQ(hashes[0].checksum[0], 2);
    EXPECT_TRUE(SongLibrary::GetSongHashes(3, 1).empty());
    SongLibrary::SetAvailableOnline(false);
    EXPECT_FALSE(SongLibrary::Songs[1]->isAvailableOnline);
}

// The real song folders, read by their song.ini, sort under every mode; their artists head the
// Artist groups in upper case and every folder shows once.
TEST_F(SongLibraryTest, RealSongFoldersSortUnderEveryMode) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    namespace fs = std::filesystem;
    std::set<std::string> artists;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs")) {
        if (!entry.is_regular_file() || entry.path().filename() != "song.ini") continue;
        auto song = std::make_shared<SongEntry>(entry.path().parent_path().string());
        // Folders whose metadata didn't load are left out of both the library and the expected
        // artists, so the two stay comparable.
        if (!song->metadataLoaded) continue;
        // Has to come before Artist() is read on the next line and before the song takes part in a
        // sort.
        song->BuildMetadata();
        artists.insert(song->Artist()->GroupText());
        SongLibrary::Songs.push_back(song);
    }
    ASSERT_GE(SongLibrary::SongCount(), 3);
    for (int mode = 0; mode < SongLibrary::SortModeCount; ++mode) {
        SongLibrary::Sort(SongLibrary::SortModeNames[mode]);
        int shown = 0;
        for (const SongGroup& group : *SongLibrary::CurrentGroups) shown += static_cast<int>(group.Songs.size());
        EXPECT_EQ(shown, SongLibrary::SongCount()) << SongLibrary::SortModeNames[mode];
    }
    SongLibrary::Sort("Artist");
    std::set<std::string> titles;
    for (const auto& [title, names] : Shown()) titles.insert(title);
    // Both sides are sets, so several songs by one artist count once and the order of the headers
    // plays no part here.
    EXPECT_EQ(titles, artists);
}
