/*
 * Checks how the song library is narrowed by field searches and menu filters, and how type-ahead
 * picks one song. SetUp adds four songs whose fields overlap on purpose, so that a query can match
 * several of them or none. Searches and filters change the library's shared filter list, which the
 * tests then read back through the filtered view, the caption list and the row functions.
 */
#include <gtest/gtest.h>

#include "Song/SongSearch.h"
#include "StrikeCore/AtomicFile.h"
#include "tests/Song/SongLibraryTestFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
using StrikeCore::Instrument;
using testsongs::Add;
using testsongs::SongSpec;

namespace {

// Names come in the order of the view, so comparisons against a list check the order as well as
// the content.
std::vector<std::string> VisibleNames() {
    std::vector<std::string> names;
    for (const auto& song : SongLibrary::GetFilteredView(false)) names.push_back(song->Name()->text);
    return names;
}

}  // namespace

class SongSearchTest : public SongLibraryTestFixture {
protected:
    void SetUp() override {
        SongLibraryTestFixture::SetUp();
        // Maps icon names to source titles: "rb" becomes "Rock Bundle", which is the text a source
        // search looks in. The icon "unknown" is left out of the list on purpose.
        StrikeCore::AtomicFile::WriteAllText(folder / "sources.txt", "rb'='Rock Bundle\nmisc'='Miscellany\n");
        // The callback holds a pointer to this fixture, so it may be called only while the test
        // object lives.
        SongLibraryContext::Current().persistentFolder = [this] { return folder.path(); };
        auto song = [](std::string name, std::string artist, std::string album, std::string genre, std::string charter,
                       std::string playlist, std::string icon, Instrument part, bool lyrics) {
            SongSpec spec;
            spec.name = std::move(name);
            spec.artist = std::move(artist);
            spec.album = std::move(album);
            spec.genre = std::move(genre);
            spec.charter = std::move(charter);
            spec.playlist = std::move(playlist);
            spec.iconName = std::move(icon);
            // An instrument owns four bits of the mask and this sets the highest of them: number 1
            // gives bit 7. The 64-bit one matters, since number 8 would already reach bit 35. None
            // gets an empty mask without any shift.
            spec.charts = part == Instrument::None ? 0 : std::int64_t{1} << (4 * static_cast<int>(part) + 3);
            spec.lyrics = lyrics;
            return spec;
        };
        // The tests reach these songs by index, 0 to 3 in the order added here, so a new song
        // belongs at the end.
        Add(song("Thunder Road", "The Boss", "Born", "Rock", "<color=red>Ann</color>", "classics", "rb", Instrument::Guitar, true));
        Add(song("Blue Moon", "Theodora", "Moons", "Jazz", "Bob", "classics", "misc", Instrument::Drums, false));
        Add(song("Red Sky", "Sky Band", "The Sky", "Rock", "Ann", "new", "unknown", Instrument::Keys, true));
        Add(song("Épée Dance", "Éclair", "Straße", "Folk", "Bob", "", "", Instrument::None, false));
        SongLibrary::Sort("Song");
    }

    testsupport::TempDir folder{"search-sources"};
};

// Each query narrows the list to the songs whose field contains it, ignoring case; a search for
// the article finds artists that begin with it, since only sort keys drop the article.
TEST_F(SongSearchTest, QueriesKeepTheSongsWhoseFieldContainsThem) {
    using Field = SongSearch::Field;
    // Expected names stand in view order. An empty query still asks for a value in the field: an
    // empty source query drops Red Sky and Épée Dance, whose icons have no listed source, while an
    // empty song query keeps all four.
    const struct {
        Field field;
        const char* query;
        std::vector<std::string> visible;
    } cases[] = {
        {Field::Song, "moon", {"Blue Moon"}},
        {Field::Song, "R", {"Thunder Road", "Red Sky"}},
        {Field::Artist, "the", {"Thunder Road", "Blue Moon"}},
        {Field::Artist, "éCLAIR", {"Épée Dance"}},
        {Field::Album, "straße", {"Épée Dance"}},
        {Field::Charter, "ann", {"Thunder Road", "Red Sky"}},
        {Field::Charter, "color", {}},
        {Field::Playlist, "CLASS", {"Thunder Road", "Blue Moon"}},
        {Field::Genre, "rock", {"Thunder Road", "Red Sky"}},
        {Field::Source, "bundle", {"Thunder Road"}},
        {Field::Source, "unknown", {}},
        {Field::Source, "", {"Thunder Road", "Blue Moon"}},
        {Field::Song, "", {"Thunder Road", "Blue Moon", "Red Sky", "Épée Dance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SongSearch::FieldNames[static_cast<int>(c.field)]) + ": " + c.query);
        // Filters add up, so without this a case would also be narrowed by the queries before it,
        // and more than one caption would be active.
        SongLibrary::ClearFilters();
        const int row = SongSearch::Search(c.field, c.query);
        EXPECT_EQ(VisibleNames(), c.visible);
        EXPECT_EQ(SongLibrary::ActiveFilterNames,
                  std::vector<std::string>{SongSearch::Caption(c.field, c.query)});
        // A search returns the row of the first song left visible, or -1 when none is. The names
        // are unique, so looking up by name finds the right entry.
        EXPECT_EQ(row, c.visible.empty() ? -1 : SongLibrary::RowOfSong(SongLibrary::FindFirst([&](const SongEntry& s) {
            return s.Name()->text == c.visible.front();
        })));
        // The library counts as ready only while the filters leave it a song.
        EXPECT_EQ(SongLibrary::IsReady(), !c.visible.empty());
    }
}

TEST_F(SongSearchTest, FiltersCombineAndComeOffAgain) {
    SongSearch::Search(SongSearch::Field::Genre, "rock");
    // Repeating a search or a filter under the same caption adds no second entry, so one removal
    // later is enough to lift it.
    SongSearch::Search(SongSearch::Field::Genre, "rock");
    SongLibrary::AddFilter(*SongSearch::ForCaption("Lyrics", nullptr), "Lyrics");
    SongLibrary::AddFilter(*SongSearch::ForCaption("Lyrics", nullptr), "Lyrics");
    EXPECT_EQ(SongLibrary::ActiveFilterNames, (std::vector<std::string>{"Genre: rock", "Lyrics"}));
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"Thunder Road", "Red Sky"}));

    // No song has both lyrics and drums: Blue Moon has the drums but no lyrics. The view becomes
    // empty, and the random picks must answer with null and -1 instead of choosing from nothing.
    SongLibrary::AddFilter(*SongSearch::ForCaption("Drums", nullptr), "Drums");
    EXPECT_FALSE(SongLibrary::IsReady());
    EXPECT_EQ(SongLibrary::PickRandomSong(true), nullptr);
    EXPECT_EQ(SongLibrary::RowOfRandomSong(), -1);
    EXPECT_EQ(SongLibrary::RowCount(), 0);

    SongLibrary::RemoveFilterAndApply("Drums");
    EXPECT_TRUE(SongLibrary::IsReady());
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"Thunder Road", "Red Sky"}));
    SongLibrary::RemoveFilterAndApply("Genre: rock");
    SongLibrary::RemoveFilterAndApply("Lyrics");
    // Removing a caption that is not active changes nothing.
    SongLibrary::RemoveFilterAndApply("never added");
    EXPECT_EQ(VisibleNames().size(), 4u);
    // The list has more rows than songs, so a row number is not an index into the songs.
    EXPECT_EQ(SongLibrary::RowCount(), 4 + 4);
    EXPECT_TRUE(SongLibrary::GetActiveFilters().empty());
}

TEST_F(SongSearchTest, MenuCaptionsTestTheSelectedSong) {
    const SongEntry& thunder = *SongLibrary::Songs[0];
    const SongEntry& red = *SongLibrary::Songs[2];
    const SongEntry& epee = *SongLibrary::Songs[3];
    // A "Current" caption takes its value from the selected song, so without one there is no
    // filter to return.
    EXPECT_FALSE(SongSearch::ForCaption("Current Charter", nullptr));
    EXPECT_FALSE(SongSearch::ForCaption("Current Source", &red));  // "unknown" is not a source
    EXPECT_FALSE(SongSearch::ForCaption("Clear All Filters", &red));
    // The filter carries the charter of Épée Dance, "Bob", and is then tried on Blue Moon, which
    // has the same one.
    const auto sameCharter = *SongSearch::ForCaption("Current Charter", &epee);
    EXPECT_TRUE(sameCharter(*SongLibrary::Songs[1]));
    // "Ann" and "<color=red>Ann</color>" are different values.
    EXPECT_FALSE((*SongSearch::ForCaption("Current Charter", &red))(thunder));
    EXPECT_TRUE((*SongSearch::ForCaption("Current Playlist", &thunder))(*SongLibrary::Songs[1]));
    EXPECT_TRUE((*SongSearch::ForCaption("Current Source", &thunder))(thunder));
    EXPECT_TRUE((*SongSearch::ForCaption("Keys", nullptr))(red));
    // A null filter is dropped and its caption is not recorded.
    SongLibrary::AddFilter(nullptr, "nothing");
    EXPECT_FALSE(SongLibrary::HasFilter("nothing"));
    // Menu captions are recognised by name, while captions made by a search, such as "Genre:
    // rock", are not among them.
    EXPECT_TRUE(SongLibrary::IsFilterCaption("6 Fret Guitar Coop"));
    EXPECT_FALSE(SongLibrary::IsFilterCaption("Genre: rock"));
}

// Type-ahead picks, among the songs no filter hides, the lowest name whose field starts with the
// typed text; case is ignored in both the text and the field, accented letters included, but an
// accent is a letter of its own.
TEST_F(SongSearchTest, TypeAheadPicksTheLowestNamedSongWhoseFieldStartsWithTheText) {
    using Field = SongSearch::Field;
    // By name, Blue Moon comes before Red Sky, then Thunder Road. "class" fits the playlist of
    // both Blue Moon and Thunder Road, so Blue Moon wins. Empty text is a prefix of any name and
    // gives the lowest one. Sources are matched by title, not by icon name.
    const struct {
        Field field;
        const char* text;
        const char* chosen;  // empty: no match
    } cases[] = {
        {Field::Song, "r", "Red Sky"},
        {Field::Song, "THU", "Thunder Road"},
        {Field::Song, "road", ""},  // a prefix, not a substring
        {Field::Song, "ÉPÉE", "Épée Dance"},
        {Field::Song, "epee", ""},
        {Field::Artist, "the", "Blue Moon"},  // "The Boss" and "Theodora": Blue Moon sorts first
        {Field::Artist, "éc", "Épée Dance"},
        {Field::Album, "the s", "Red Sky"},
        {Field::Album, "STRA", "Épée Dance"},
        {Field::Charter, "ann", "Red Sky"},  // tags are not part of the search form
        {Field::Charter, "<color", ""},
        {Field::Playlist, "class", "Blue Moon"},
        {Field::Genre, "ROCK", "Red Sky"},
        {Field::Source, "rock b", "Thunder Road"},
        {Field::Source, "misc", "Blue Moon"},
        {Field::Source, "unknown", ""},  // an icon that is not a known source
        {Field::Song, "", "Blue Moon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SongSearch::FieldNames[static_cast<int>(c.field)]) + ": " + c.text);
        const SongEntry* chosen = SongSearch::TypeAheadMatch(c.field, c.text);
        // No match comes back as null, which is turned into the empty string the table uses for
        // it.
        EXPECT_EQ(chosen ? chosen->Name()->text : "", c.chosen);
    }

    // The filter hides Blue Moon, the winner of both queries below when nothing is filtered, so
    // each must fall to the next song: Red Sky for empty text, Thunder Road for "class".
    SongLibrary::AddFilter(*SongSearch::ForCaption("Lyrics", nullptr), "Lyrics");
    EXPECT_EQ(SongSearch::TypeAheadMatch(Field::Song, "")->Name()->text, "Red Sky") << "hidden songs are never chosen";
    EXPECT_EQ(SongSearch::TypeAheadMatch(Field::Playlist, "class")->Name()->text, "Thunder Road");
}
