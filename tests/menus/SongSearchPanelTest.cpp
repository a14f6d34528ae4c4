// The search panel over song select and the named list filters, on the fixture library of five
// groups of six songs ("Alpha 0" ... "Echo 5"; group k's header on row 7k).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "menus/SongListFilters.h"
#include "menus/SongSelectSearch.h"
#include "tests/menus/SongSelectFixture.h"
#include "ui/Text.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;
using zanvel::SongSelectSearch;
using Input = SongSelectSearch::FrameInput;

// Tests hand the panel one frame of typed text or key releases at a time through Step, without a
// real keyboard, and use driver.Step when the rest of the screen has to run a frame as well. The
// effect is read from the cursor's row and from SongLibrary's filters.
class SongSearchPanelTest : public SongSelectFixture {
protected:
    SongSelectSearch& Search() { return *screen->songSelectSearch; }
    // A header row has no song, so it yields a text that cannot equal a fixture name.
    std::string SelectedName() const {
        const zanvel::SongEntry* song = SongLibrary::GetRow(screen->SelectedIndex()).song;
        return song ? song->Name_StrippedTags() : "<no song>";
    }
    // Fields of the frame input that are not named keep their defaults, so a frame with typed text
    // carries no Enter, Tab or Escape.
    void Type(std::u32string text) { Search().Step({.typed = std::move(text)}); }
    // Enter, then the frame in which the panel closes.
    void Enter() {
        Search().Step({.enterReleased = true});
        driver.Step();
    }
};

TEST_F(SongSearchPanelTest, TypingJumpsToTheFirstNameAndErasingBringsTheHintBack) {
    SongSelect& s = Open();
    // Row 14 is the header of the third group (7 * 2); green on a header folds its group, which
    // hides the songs the search is about to look for.
    Select(14);
    Tap(A::Green);  // closes group C
    ASSERT_TRUE(SongLibrary::GetRow(14).group->Collapsed);

    s.OpenSearch();
    driver.Step();
    EXPECT_TRUE(Search().isOpen);
    EXPECT_TRUE(Search().showingHint);
    EXPECT_EQ(Search().searchText->text, "Start typing...");
    EXPECT_EQ(Search().filterText->text, "Searching for: <color=\"white\"><b>Song</b></color>");

    Type(U"ch");
    EXPECT_EQ(SelectedName(), "Charlie 0") << "its closed group opens to show it";
    EXPECT_FALSE(SongLibrary::GetRow(14).group->Collapsed);
    EXPECT_EQ(Search().searchText->color, SongSelectSearch::typedColor);
    // Steps add to the text already typed: it now reads "chARLIE 3".
    Type(U"ARLIE 3");
    EXPECT_EQ(SelectedName(), "Charlie 3") << "case is ignored";
    Type(U"x");
    EXPECT_EQ(SelectedName(), "Charlie 3") << "no match leaves the cursor where it is";

    // The text is "chARLIE 3x", ten characters, so ten backspaces empty it exactly.
    Type(std::u32string(10, U'\b'));
    EXPECT_TRUE(Search().showingHint) << "erasing the last character shows the hint again";
    EXPECT_EQ(Search().searchText->text, "Start typing...");
    Type(U"\b\x7F");
    EXPECT_TRUE(Search().showingHint) << "erasing the hint does nothing";

    Type(U"\u00E9\u6771");  // two characters of two and three bytes
    // The text holds five bytes of UTF-8 at this point; one backspace must take the last three
    // together.
    Type(U"\b");
    EXPECT_EQ(Search().typedText(), "\u00E9") << "a whole character goes, never a byte of one";
    Type(U"\r\n");
    EXPECT_EQ(Search().typedText(), "\u00E9") << "line breaks are not typed";
}

TEST_F(SongSearchPanelTest, FilterModeAddsEachFieldAndTextOnce) {
    SongSelect& s = Open();
    s.OpenSearchFilter();
    driver.Step();
    Enter();
    EXPECT_TRUE(SongLibrary::ActiveFilterNames.empty()) << "Enter with the hint shown adds nothing";
    EXPECT_FALSE(Search().gameObject()->activeSelf()) << "and closes the panel a frame later";

    // The text starts in the middle of the name, so the filter has to match anywhere in it. The
    // second round repeats the first and adds nothing; the third differs in case, so it counts as
    // a new filter although it matches the same song.
    for (const char32_t* text : {U"ravo 1", U"ravo 1", U"RAVO 1"}) {
        s.OpenSearchFilter();
        driver.Step();
        // Read again in each round, because pressing Enter applies the filter and may move the
        // cursor.
        const int before = s.SelectedIndex();
        Type(text);
        EXPECT_EQ(s.SelectedIndex(), before) << "filter mode does not jump while typing";
        Enter();
    }
    EXPECT_EQ(SongLibrary::ActiveFilterNames, (std::vector<std::string>{"Song: ravo 1", "Song: RAVO 1"}));
    EXPECT_EQ(SelectedName(), "Bravo 1");
    // Both filters apply together and leave "Bravo 1" alone.
    EXPECT_EQ(SongLibrary::GetFilteredView(false).size(), 1u);

    // The artist field, chosen with Tab, and a text no song contains.
    s.OpenSearchFilter();
    driver.Step();
    // One Tab moves from field 0 to field 1, and the filter's name takes its prefix from the
    // chosen field.
    Search().Step({.tabReleased = true});
    EXPECT_EQ(SongSelectSearch::searchFieldIndex, 1);
    Type(U"zz");
    Enter();
    EXPECT_TRUE(SongLibrary::HasFilter("Artist: zz"));
    EXPECT_EQ(s.SelectedIndex(), 0) << "with nothing left the cursor goes to row 0";

    // Type-ahead mode never adds a filter.
    SongLibrary::ClearFilters();
    s.OpenSearch();
    driver.Step();
    Type(U"d");
    Enter();
    EXPECT_TRUE(SongLibrary::ActiveFilterNames.empty());
    EXPECT_EQ(SelectedName(), "Delta 0");
}

TEST_F(SongSearchPanelTest, FieldFollowsTheSortAndTabWrapsAfterSource) {
    // A combined sort uses the field it begins with, so "Artist - Album" searches artists. Sorts
    // without a search field, such as Year, fall back to 0, the song's name.
    const std::pair<const char*, int> cases[] = {{"Song", 0}, {"Artist", 1}, {"Artist - Album", 1}, {"Album", 2},
                                                 {"Charter", 3}, {"Playlist", 4}, {"Genre", 5}, {"Source", 6},
                                                 {"Year", 0}, {"Intensity - Keys", 0}};
    for (const auto& [sort, field] : cases) EXPECT_EQ(SongSelectSearch::FieldForSort(sort), field) << sort;

    SongSelect& s = Open();
    s.OpenSearch();
    driver.Step();
    // The index is static, so the test can set it directly to the last of the seven fields, 0 to
    // 6; the next Tab wraps to 0.
    SongSelectSearch::searchFieldIndex = 6;
    Search().Step({.tabReleased = true});
    EXPECT_EQ(SongSelectSearch::searchFieldIndex, 0);
    EXPECT_NE(Search().filterText->text.find("<b>Song</b>"), std::string::npos);

    // A field outside the seven matches nothing.
    EXPECT_FALSE(SongSelectSearch::FieldPredicate(7, "", zanvel::SongSearch::Match::Contains)(*SongLibrary::Songs[0]));
    // An empty text is a prefix of every string, so only the index can make this false.
    EXPECT_FALSE(SongSelectSearch::FieldPredicate(-1, "", zanvel::SongSearch::Match::Prefix)(*SongLibrary::Songs[0]));
}

TEST_F(SongSearchPanelTest, ClosingWithAFretDoesNotActInTheList) {
    SongSelect& s = Open();
    Select(2);
    Tap(A::Blue);  // blue released opens the search
    ASSERT_TRUE(Search().gameObject()->activeSelf());
    ASSERT_FALSE(engine::Input::IsKeyboardEnabled()) << "the keyboard types while the panel is open";

    // The fret is held down across the closing of the panel. The list acts when a button is let
    // go, so the release that follows must be swallowed or it would start the song.
    Down(A::Green);
    driver.Step(2);
    EXPECT_FALSE(Search().gameObject()->activeSelf());
    EXPECT_TRUE(engine::Input::IsKeyboardEnabled());
    Up(A::Green);
    driver.Step(2);
    EXPECT_FALSE(host->played) << "the green that closed the panel does not play the song";

    Tap(A::Blue);
    // The same with red, whose release would otherwise leave song select.
    Down(A::Red);
    driver.Step(2);
    Up(A::Red);
    driver.Step(2);
    EXPECT_TRUE(s.gameObject()->activeSelf()) << "red closes the panel, not song select";
    // The swallowing covers only the press that closed the panel; a fresh press and release works
    // again.
    Tap(A::Green);
    EXPECT_TRUE(host->played) << "the first green after the closing press has been let go plays the song";
}

TEST_F(SongSearchPanelTest, NamedFiltersCompareWithTheRowUnderTheCursor) {
    SongSelect& s = Open();
    using zanvel::SongListFilters;
    // A row with neither song nor group, as opposed to no row at all. Filters named "Current ..."
    // need a song to compare with and give no predicate in either case, while "Keys" tests each
    // song by itself and needs no row.
    zanvel::LibraryRow none;
    EXPECT_FALSE(SongListFilters::GetFilter("Current Charter", nullptr));
    EXPECT_FALSE(SongListFilters::GetFilter("Current Charter", &none));
    EXPECT_FALSE(SongListFilters::GetFilter("Sort Options", nullptr)) << "a name without a test";
    EXPECT_TRUE(SongListFilters::GetFilter("Keys", nullptr));

    const zanvel::LibraryRow header = SongLibrary::GetRow(7);
    EXPECT_EQ(SongListFilters::ReferenceSong(&header)->Name_StrippedTags(), "Bravo 0") << "a header stands for its first song";

    // Row 7 is the header of group B, so row 9 is its second song.
    Select(9);  // "Bravo 1": no source icon
    s.ApplyNamedFilter("Current Source");
    EXPECT_TRUE(SongLibrary::ActiveFilterNames.empty()) << "an icon that is not a source adds no filter";
    s.ApplyNamedFilter("Current Playlist");
    EXPECT_EQ(SongLibrary::ActiveFilterNames, std::vector<std::string>{"Current Playlist"});
    EXPECT_EQ(SelectedName(), "Bravo 1") << "the cursor stays on its song";
    s.ApplyNamedFilter("Lyrics");
    // The library stops being ready when the filters leave no songs at all.
    EXPECT_FALSE(SongLibrary::IsReady()) << "no fixture song has lyrics";
    // Removes both filters added above in one go, not just the last.
    s.ClearListFilter();
    EXPECT_TRUE(SongLibrary::ActiveFilterNames.empty());
}

}  // namespace
}  // namespace menustest
