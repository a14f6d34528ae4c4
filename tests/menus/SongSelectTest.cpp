// Song select on a fixture library: five groups of six songs ("Alpha 0" ... "Echo 5"), sorted by
// name, so group k (A to E) has its header on row 7k and its songs on the six rows after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Song/ScoreRecord.h"
#include "Song/SetlistStore.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/OfflineServices.h"
#include "menus/SectionBrowser.h"
#include "menus/SetlistMenu.h"
#include "menus/SongListRows.h"
#include "menus/SongSelect.h"
#include "menus/SongSelectHost.h"
#include "menus/SongSelectScreen.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "tests/support/PixelProbe.h"
#include "ui/RectTransform.h"
#include "render/PngWriter.h"
#include "tests/Song/SongLibraryTestSongs.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/SongSelectFixture.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;
using zanvel::SongLibrary;
using zanvel::SongSelect;

using SongSelectTest = SongSelectFixture;


// The window maps display row i to library row windowTop + i, except that the top row shows the
// header of its group. The test sets windowTop and cursorRow directly and calls Redraw, so no
// input or scrolling is involved.
TEST_F(SongSelectTest, WindowPinsTheHeaderAndColoursRows) {
    // The song is marked before the screen opens and sits on library row 3, where the second half
    // of the test looks for its grey title.
    SongLibrary::Songs[2]->isAvailableOnline = false;  // "Alpha 2"
    SongSelect& s = Open();
    EXPECT_EQ(s.SelectedIndex(), 1) << "the first frame lands on the first song";
    EXPECT_EQ(Upper(Title(0)), "A");
    EXPECT_EQ(Title(1), "Alpha 0");
    EXPECT_EQ(s.rows[1].subtitle->text, "<uppercase><noparse>Artist A</noparse></uppercase>");

    // Window from row 3 ("Alpha 2"): the top row still names group A; B's header is at row 4.
    s.windowTop = 3;
    s.cursorRow = 5;
    s.Redraw();
    EXPECT_EQ(Upper(Title(0)), "A") << "the top row shows the header of the group it is in";
    // Display row 1 is library row 3 + 1 = 4, "Alpha 3". "Alpha 2" on row 3 is covered by the
    // pinned header. In the same way display row 4 is row 7, the header of B, and row 5 is row 8,
    // "Bravo 0".
    EXPECT_EQ(Title(1), "Alpha 3");
    EXPECT_EQ(Upper(Title(4)), "B");
    EXPECT_TRUE(s.rows[4].arrow->enabled());
    EXPECT_FALSE(s.rows[1].arrow->enabled());
    EXPECT_EQ(Title(5), "Bravo 0");

    // Colours are floats, so the four channel differences are summed and compared with a small
    // tolerance instead of testing for equality.
    const auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f;
    };
    EXPECT_TRUE(near(s.rows[5].background->color, SongSelect::selectedSongRowColor));
    EXPECT_TRUE(near(s.rows[5].title->color, SongSelect::selectedTextColor));
    EXPECT_TRUE(near(s.rows[4].background->color, SongSelect::headerColor));
    EXPECT_TRUE(near(s.rows[2].background->color, SongSelect::songRowColor));

    // Unavailable songs are grey; the cursor on a header lights its row.
    s.windowTop = 0;
    // With the window back at the top, display rows and library rows are the same again, so
    // rows[3] is "Alpha 2".
    s.cursorRow = 0;
    s.Redraw();
    EXPECT_TRUE(near(s.rows[3].title->color, SongSelect::unavailableColor));
    EXPECT_TRUE(near(s.rows[0].background->color, SongSelect::selectedHeaderRowColor));
}

TEST_F(SongSelectTest, GreenCollapsesGroupsAndConfirmsSongs) {
    SongSelect& s = Open();
    Select(7);  // header of B
    Tap(A::Green);
    EXPECT_EQ(s.SelectedIndex(), 7) << "the cursor keeps its row while the group closes";
    // Five groups of one header and six songs make 35 rows. Closing B takes away its six songs but
    // keeps its header, which leaves 29.
    EXPECT_EQ(SongLibrary::RowCount(), 29);
    EXPECT_EQ(Upper(Title(s.cursorRow + 1)), "C") << "B's songs are gone from under its header";
    Tap(A::Green);
    EXPECT_EQ(SongLibrary::RowCount(), 35);

    // B has to be open again here: row 9 is then 7 + 2, its second song. With B closed the same
    // row would belong to C.
    Select(9);  // "Bravo 1"
    Tap(A::Green);
    ASSERT_TRUE(host->played);
    EXPECT_EQ(host->played->Name_StrippedTags(), "Bravo 1");
    EXPECT_FALSE(host->playedSetlist);
    EXPECT_FALSE(s.gameObject()->activeSelf()) << "the screen hands over";
}

// The green that opened the screen (Quickplay on the main menu) is let go in song select: its
// release must not also play the song under the cursor.
TEST_F(SongSelectTest, ThePressThatOpensTheScreenDoesNotActInIt) {
    // The screen is built by hand and not through Open(), because green must go down and be seen
    // for one frame before the screen becomes active.
    SongLibrary::Sort("Song", true);
    Join(0);
    canvas = zanvel::CreateMenuCanvas("Canvas");
    screen = zanvel::BuildSongSelect(canvas->transform());
    Down(A::Green);
    driver.Step();
    screen->gameObject()->SetActive(true);
    driver.Step();
    // Only the release reaches the active screen. Two frames are run after it so that a late
    // reaction would still be caught.
    Up(A::Green);
    driver.Step(2);
    EXPECT_FALSE(host->played);
    Tap(A::Green);
    EXPECT_TRUE(host->played) << "the next press plays";
}

TEST_F(SongSelectTest, SetListGrowsShrinksAndPlays) {
    SongSelect& s = Open();
    Select(2);
    Hold(A::Green);
    ASSERT_EQ(SongLibrary::SetlistSongs.size(), 1u) << "a long press begins a set list with the song";
    EXPECT_EQ(zanvel::SetlistStore::currentName.value_or(""), "New Setlist");
    EXPECT_TRUE(s.setlistMenu->gameObject()->activeSelf());

    Select(7);  // a header: long press adds nothing more (the set list is not empty: it plays)
    // Row 10 is 7 + 3, "Bravo 2". Passing over the header on row 7 only moves the cursor and
    // leaves the set list as it is.
    Select(10);
    Tap(A::Green);
    ASSERT_EQ(SongLibrary::SetlistSongs.size(), 2u) << "with the set list shown, green adds the song";
    EXPECT_EQ(s.setlistMenu->textObjects[1]->text, "Bravo 2");

    // While the set list has songs, red takes one away and does not leave the screen.
    Tap(A::Red);
    EXPECT_EQ(SongLibrary::SetlistSongs.size(), 1u) << "red removes the last song";
    EXPECT_TRUE(s.gameObject()->activeSelf());

    Hold(A::Red);
    EXPECT_TRUE(SongLibrary::SetlistSongs.empty()) << "a red long press clears the set list";

    // The panel is still shown but empty: confirming has nothing to play and stays on the screen.
    s.ConfirmSelection();
    EXPECT_FALSE(host->played);
    EXPECT_TRUE(s.gameObject()->activeSelf());

    Hold(A::Green);  // a new set list with "Bravo 2", then a long press plays it
    Hold(A::Green);
    ASSERT_TRUE(host->played);
    // This flag tells a set list apart from a single song, since host->played names "Bravo 2" in
    // both cases.
    EXPECT_TRUE(host->playedSetlist);
    EXPECT_EQ(host->played->Name_StrippedTags(), "Bravo 2");
}

// Online, the server keeps the set list: green proposes the song under the cursor, red asks for the
// last song to go, a long green moves the game on only for the host and only with songs listed, and
// nothing is played or left from here.
TEST_F(SongSelectTest, OnlineGreenProposesSongsRedRemovesAndOnlyTheHostsLongPressPlaysTheSetList) {
    // Each send is logged as a string in order, so one comparison at the end checks which presses
    // sent something, what they sent and in which order.
    struct RecordingOnlineGame : zanvel::OnlineGame {
        bool IsConnected() const override { return true; }
        bool IsHost() const override { return host; }
        void SendSongRequest(const zanvel::SongEntry& song) override { sent.push_back("request " + song.Name_StrippedTags()); }
        void SendRemoveSong(bool all) override { sent.push_back(all ? "remove all" : "remove last"); }
        void SendPlaySetlist() override { sent.push_back("play"); }
        bool host = false;
        std::vector<std::string> sent;
    };
    // The test keeps its own shared pointer, so the log can still be read after the game has been
    // uninstalled.
    auto online = std::make_shared<RecordingOnlineGame>();
    // The installed game is global. No ASSERT stands between this line and the reset to nullptr,
    // so a failed check cannot return early and leave later tests online.
    zanvel::OnlineGame::Install(online);
    SongSelect& s = Open();
    Select(9);  // "Bravo 1"
    Tap(A::Green);
    Hold(A::Green);  // a client's long press, and the host's with an empty set list, do nothing
    online->host = true;
    Hold(A::Green);
    Tap(A::Red);
    SongLibrary::SetlistSongs.push_back(SongLibrary::Songs.front());  // the server added a song
    Hold(A::Green);
    zanvel::OnlineGame::Install(nullptr);

    // Five presses give three messages. The client's long press and the host's long press with an
    // empty list leave no entry.
    EXPECT_EQ(online->sent, (std::vector<std::string>{"request Bravo 1", "remove last", "play"}));
    EXPECT_FALSE(host->played) << "song select plays nothing itself online";
    EXPECT_TRUE(s.gameObject()->activeSelf()) << "red does not leave song select online";
    EXPECT_EQ(SongLibrary::SetlistSongs.size(), 1u) << "the local set list follows the server only";
}

TEST_F(SongSelectTest, EmptyGroupHeaderNeitherShowsNorAddsASong) {
    SongSelect& s = Open();
    // B left with no songs (the library drops such groups when it numbers its rows; a stale view
    // may still hold one).
    auto& groups = *SongLibrary::CurrentGroups;
    // The groups are edited in place, so the header of B stays on row 7 with nothing under it.
    groups[1].Songs.clear();
    // The groups after B must move up by the six missing songs or their rows would no longer join
    // up: C goes from 14 to 8, D from 21 to 15 and E from 28 to 22. ComputeWindow then works from
    // the new numbers.
    for (std::size_t g = 2; g < groups.size(); ++g) groups[g].FirstRow -= 6;
    s.ComputeWindow();
    Select(7);
    EXPECT_EQ(Upper(Title(s.cursorRow)), "B");
    EXPECT_FALSE(s.currentSong) << "an empty group has no song to show";
    Hold(A::Green);
    EXPECT_TRUE(SongLibrary::SetlistSongs.empty());
    EXPECT_TRUE(s.gameObject()->activeSelf());
}

TEST_F(SongSelectTest, YellowCyclesSortAndItsHoldOpensFilters) {
    SongSelect& s = Open();
    Select(9);  // "Bravo 1"
    Tap(A::Yellow);
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Artist");
    // A header row has no song, so the pointer is checked with ASSERT before its name is read. The
    // song is looked up at the cursor because its row number may differ under the new sort.
    ASSERT_TRUE(SongLibrary::GetRow(s.SelectedIndex()).song);
    EXPECT_EQ(SongLibrary::GetRow(s.SelectedIndex()).song->Name_StrippedTags(), "Bravo 1")
        << "the same song stays under the cursor";

    Hold(A::Yellow);
    EXPECT_TRUE(s.sectionBrowser->IsOpen());
    EXPECT_EQ(s.sectionBrowser->mode, zanvel::SectionBrowser::Mode::Filter);
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Artist") << "releasing the held yellow does not sort";

    Tap(A::Red);  // closes the browser
    EXPECT_FALSE(s.sectionBrowser->IsOpen());
    driver.Step();
    Tap(A::Yellow);
    // Ignoring the release of the held yellow must not swallow this later tap as well, so the sort
    // moves on one step from "Artist".
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Artist - Album") << "the next yellow tap after the browser sorts";
}

TEST_F(SongSelectTest, OrangeJumpsToTheNextGroupAndThroughSections) {
    SongSelect& s = Open();
    Select(3);
    Tap(A::Orange);
    EXPECT_EQ(s.SelectedIndex(), 8) << "first song of B";
    // Row 30 lies in E, which covers rows 28 to 34. There is no group after it, so the jump wraps
    // round to row 1.
    Select(30);
    Tap(A::Orange);
    EXPECT_EQ(s.SelectedIndex(), 1) << "from the last group back to the first song";

    Hold(A::Orange);
    ASSERT_TRUE(s.sectionBrowser->IsOpen());
    EXPECT_EQ(s.sectionBrowser->mode, zanvel::SectionBrowser::Mode::Sections);
    EXPECT_EQ(s.sectionBrowser->textObjects[2]->text, "C");
    driver.Step();
    // Three steps lead from A past B and C to D, whose header is on row 7 * 3 = 21. Choosing a
    // section lands on the header, while an orange tap lands on the first song below it.
    Tap(A::MenuDown);
    Tap(A::MenuDown);
    Tap(A::MenuDown);
    Tap(A::Green);
    EXPECT_FALSE(s.sectionBrowser->IsOpen());
    EXPECT_EQ(s.SelectedIndex(), 21) << "the header of D";
}

TEST_F(SongSelectTest, PreviewStartsAfterRestLoopsAndWaitsForFocus) {
    SongSelect& s = Open();
    // Opening the screen already makes calls to the host. They are dropped so that only those
    // caused by moving the cursor are counted.
    host->calls.clear();
    Select(2);
    EXPECT_EQ(host->calls, std::vector<std::string>{"FadeOut"});
    driver.Step(30);  // 0.47 s
    EXPECT_EQ(host->calls.size(), 1u);
    // The preview loads after about half a second of rest: 30 frames are too few, and three more
    // bring the time to about 0.52 s.
    driver.Step(3);
    ASSERT_EQ(host->calls.back(), "Load Alpha 1");
    EXPECT_DOUBLE_EQ(s.preview().endTime(), 38.0) << "28 s from the preview start";

    // Reaching the end time fades the preview out. Starting it again is a separate step that needs
    // both a pause and the window's focus.
    host->position = 38;
    driver.Step();
    EXPECT_EQ(host->calls.back(), "FadeOut");
    host->focus = false;
    host->calls.clear();
    driver.StepSeconds(2.1);
    EXPECT_TRUE(host->calls.empty()) << "no restart in the background";
    host->focus = true;
    // The position is put back below the end time of 38, so that the preview is not taken as
    // finished again.
    host->position = 10;
    driver.StepSeconds(1.1);
    EXPECT_EQ(host->calls, std::vector<std::string>{"Load Alpha 1"});

    // A short song plays until 2 s before its end; with the preview volume at 0 nothing loads.
    EXPECT_DOUBLE_EQ(zanvel::SongPreview::EndTime(0, 20), 18);
    host->volume = 0;
    host->calls.clear();
    Select(3);
    driver.StepSeconds(1);
    // A second is well past the rest time, so a load would have shown up by now. The one call left
    // is the fade out from moving the cursor.
    EXPECT_EQ(host->calls, std::vector<std::string>{"FadeOut"});
}

TEST_F(SongSelectTest, AlbumArtNoneLoadingLoadedAndBroken) {
    testsupport::TempDir folders{"albumart"};
    // Gives a song its own folder with one of three contents: nothing when file is null, a real 8
    // by 8 PNG, or a broken file. The songs must have their folders before the screen opens, since
    // the art of the first song is checked right after that.
    const auto folder = [&](int song, const char* file, bool image) {
        const std::filesystem::path dir = folders / ("song" + std::to_string(song));
        std::filesystem::create_directories(dir);
        SongLibrary::Songs[static_cast<std::size_t>(song)]->folderPath = dir.string();
        if (!file) return;
        if (image) {
            engine::WritePng(dir / file, engine::Image(8, 8, {230, 40, 160, 255}));
        } else {
            // The file starts with a proper PNG signature, so looking at the first bytes is not
            // enough to reject it; the decoding itself has to fail.
            std::ofstream(dir / file, std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
        }
    };
    folder(0, nullptr, false);
    folder(1, "album.png", true);
    folder(2, "album.jpg", false);
    SongSelect& s = Open();
    using Shown = zanvel::AlbumArtLoader::Shown;
    EXPECT_EQ(s.albumArt().shown(), Shown::Default) << "a song without art shows the default at once";
    EXPECT_TRUE(s.defaultAlbumImage->enabled());

    Select(2);
    EXPECT_EQ(s.albumArt().shown(), Shown::Loading);
    EXPECT_TRUE(s.loadImage->enabled());
    // Loading takes an unknown number of frames, so the test steps until the state changes and not
    // for a fixed count. The ASSERT stops it if that never happens.
    ASSERT_TRUE(driver.StepUntilWithin([&] { return s.albumArt().shown() != Shown::Loading; }));
    EXPECT_EQ(s.albumArt().shown(), Shown::Art);
    ASSERT_TRUE(s.albumArt().texture());
    // The picture is one flat colour, so the pixel read here must have a red of 230 however the
    // image was scaled.
    const auto pixel = s.albumArt().texture()->GetPixel(256, 256);
    EXPECT_EQ(pixel.r, 230);
    EXPECT_TRUE(s.albumImage->enabled());

    Select(3);
    ASSERT_TRUE(driver.StepUntilWithin([&] { return s.albumArt().shown() != Shown::Loading; }));
    EXPECT_EQ(s.albumArt().shown(), Shown::Default) << "a broken file falls back to the default art";
    EXPECT_FALSE(s.albumImage->enabled());
}

// The score and the speed are set before Open(), which lands on "Alpha 0", the song that has them.
// The length is divided by the speed: 180 s / 1.5 = 120 s. The record has 9 stars, but the badge
// stops at 7.
TEST_F(SongSelectTest, DetailsShowLengthAtSpeedAndScore) {
    SongLibrary::Songs[0]->scores->Merge(zanvel::ScoreRecord(StrikeCore::Instrument::Guitar, {}, 93, false, 9, {},
                                                             123456, 100));
    host->speed = 150;
    SongSelect& s = Open();
    EXPECT_EQ(s.songLengthText->text, "00:02:00") << "a 3-minute song at 150 %";
    EXPECT_EQ(s.scoreText->text, "123456");
    EXPECT_EQ(s.rows[1].label3->text, "7") << "the badge shows at most 7 stars";
    EXPECT_EQ(s.rows[1].label4->text, "93%");
    EXPECT_EQ(s.speedText->text, "Song Speed: 150%");
}

class SongSelectLook : public SongSelectTest {
protected:
    // This test needs a real window because it reads pixels back. The height of 1080 is used again
    // below to turn canvas heights into pixel rows, so both must change together.
    SongSelectLook() : SongSelectTest({.window = true, .width = 1920, .height = 1080}) {}
};

TEST_F(SongSelectLook, HighlightedRowAlbumArtAndCjkName) {
    testsupport::TempDir folders{"look"};
    testsongs::SongSpec spec;
    // The name mixes Latin and CJK characters with a tag that must be drawn as plain text and not
    // switch on bold.
    spec.name = "Alpha 東京の夜 <b>";
    SongLibrary::Songs[1] = testsongs::MakeSong(spec);
    SongLibrary::Songs[1]->folderPath = folders.path().string();
    engine::WritePng(folders / "album.png", engine::Image(16, 16, {230, 40, 160, 255}));

    Open(true);
    // The row is looked up because the new name may sort to another place in its group than the
    // old "Alpha 1".
    Select(SongLibrary::RowOfSong(SongLibrary::Songs[1].get()));
    // cursorRow counts from the top of the window, which is what indexes rows; the library row
    // selected above is a different number once the list has scrolled.
    const std::size_t cursor = static_cast<std::size_t>(screen->cursorRow);
    // If the song is the last of its group, the next row is a header with a colour of its own, and
    // two rows down is a song again.
    const std::size_t below = cursor + 2;
    ASSERT_EQ(screen->rows[cursor].title->text, "<noparse>Alpha 東京の夜 <b></noparse>");
    ASSERT_TRUE(driver.StepUntilWithin([&] { return screen->albumArt().shown() == zanvel::AlbumArtLoader::Shown::Art; }));
    driver.Step(2);

    const engine::CapturedFrame frame = driver.Screenshot();
    // Saving the picture is optional and serves for looking at it by eye; the checks below use the
    // captured frame either way.
    if (const char* png = std::getenv("ZANVEL_SONG_SELECT_PNG")) {
        engine::Image image(frame.width, frame.height);
        image.pixels = frame.rgba;
        engine::WritePng(png, image);
    }
    // Canvas heights grow upwards from the bottom while pixel rows count down from the top, so y
    // is flipped: a point at height 1000 is on pixel row 80.
    const auto pixel = [](glm::vec2 canvasPoint) {
        return std::pair{static_cast<int>(canvasPoint.x), static_cast<int>(1080 - canvasPoint.y)};
    };
    // In the corners used below, index 0 is the lower left and index 2 the upper right, so their
    // mean is the centre.
    const auto corners = [](engine::Component* c) { return c->gameObject()->GetComponent<engine::ui::RectTransform>()->GetCanvasCorners(); };

    // The selected row is a light bar; the one below it a dark one.
    for (std::size_t row : {cursor, below}) {
        const auto c = corners(screen->rows[row].background);
        // The sample lies 150 units in from the right edge at half height. The limits of 160 and
        // 80 are far apart, so a small change of shade does not fail the test but a missing
        // highlight does.
        const auto [x, y] = pixel({c[2].x - 150, (c[0].y + c[2].y) / 2});
        const testsupport::Rgb rgb = testsupport::At(frame, x, y);
        if (row == cursor) {
            EXPECT_GT(rgb.r, 160) << "selected row at " << x << "," << y;
        } else {
            EXPECT_LT(rgb.r, 80) << "unselected row at " << x << "," << y;
        }
    }

    // The album art fills its square.
    const auto art = corners(screen->albumImage);
    const auto [ax, ay] = pixel((art[0] + art[2]) * 0.5f);
    testsupport::ExpectColor(frame, ax, ay, {230, 40, 160}, 6);

    // The CJK title draws dark glyph pixels on the light bar, all within the label's rectangle.
    const auto label = corners(screen->rows[cursor].title);
    const auto bar = corners(screen->rows[cursor].background);
    int inside = 0, outside = 0;
    // Across the whole bar, on the label's lines: glyph pixels left or right of the label would mean
    // the name spilled out of it.
    for (int y = static_cast<int>(1080 - label[2].y); y < static_cast<int>(1080 - label[0].y); ++y) {
        // bar[0].x cancels out of the upper limit, so the scan runs from 30 units inside the bar's
        // left edge to 40 past the label's right edge.
        for (int x = static_cast<int>(bar[0].x) + 30; x < static_cast<int>(bar[0].x + (label[2].x - bar[0].x) + 40); ++x) {
            const testsupport::Rgb c = testsupport::At(frame, x, y);
            // Pixels brighter than this count as background. Darker ones count as glyphs and go to
            // one of the two counters by whether x lies within the label.
            if (c.r > 110) continue;  // the light bar
            (x >= label[0].x && x <= label[2].x ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 300) << "the glyphs of the name are drawn";
    EXPECT_EQ(outside, 0);
}

TEST(SongSelectText, MetadataTagsStayLiteral) {
    // A closing noparse tag inside the name would end the literal span early and let the colour
    // tag after it take effect, so it is removed in any letter case. Other tags stay because the
    // wrapper keeps them as text.
    EXPECT_EQ(SongSelect::Literal("<b>Bold</noparse> <color=red>x"), "<noparse><b>Bold <color=red>x</noparse>");
    EXPECT_EQ(SongSelect::Literal("A < B </NOPARSE>"), "<noparse>A < B </noparse>");
}

TEST(SetlistRows, TextsAndLength) {
    // The library is static and shared by all tests in the process, and this one has no fixture,
    // so it clears the state itself before and after.
    SongLibrary::Clear();
    testsongs::SongSpec spec;
    spec.name = "Long";
    spec.songLength = 180000;
    SongLibrary::SetlistSongs = {testsongs::MakeSong(spec), testsongs::MakeSong(spec)};
    // Songs, speeds and notes belong together by index, so the three lists are given the same
    // length.
    SongLibrary::SetlistSpeeds = {150, 0};  // 0 as a broken file may give it
    SongLibrary::SetlistNotes = {"", "for Sam"};
    // The first song takes 180 / 1.5 = 120 s. A speed of 0 counts as normal speed, which avoids
    // dividing by zero and gives the second its full 180 s.
    EXPECT_DOUBLE_EQ(zanvel::SetlistMenu::TotalSeconds(), 120.0 + 180.0);
    EXPECT_EQ(zanvel::SetlistMenu::FormatLength(300), "00:05:00");
    // The speed is shown only when it is not 100, and the note only when it is not empty.
    EXPECT_EQ(zanvel::SetlistMenu::RowText(*SongLibrary::SetlistSongs[0], 150, ""), "Long (150%)");
    EXPECT_EQ(zanvel::SetlistMenu::RowText(*SongLibrary::SetlistSongs[1], 100, "for Sam"), "Long - for Sam");
    SongLibrary::Clear();
}

TEST(SectionBrowserFilters, ExtraActiveFiltersFollowTheFirstTwoOnce) {
    SongLibrary::Clear();
    SongLibrary::AddFilter([](const zanvel::SongEntry&) { return true; }, "Drums");
    SongLibrary::AddFilter([](const zanvel::SongEntry&) { return true; }, "artist: abc");
    const auto options = zanvel::SectionBrowser::BuildFilterOptions();
    // "Drums" already has a caption and adds no entry, while "artist: abc" has none and adds one.
    // It goes to index 2, straight after the two fixed first options.
    ASSERT_EQ(options.size(), SongLibrary::FilterCaptions.size() + 1);
    EXPECT_EQ(options[2], "artist: abc");
    EXPECT_EQ(std::count(options.begin(), options.end(), "Drums"), 1);
    SongLibrary::Clear();
}

TEST(SongBadge, FullComboHidesThePercentage) {
    // There is no fixture here, so the test makes its own driver before it creates any objects.
    engine::TestDriver driver;
    engine::GameObject* object = engine::GameObject::Create("Badge");
    auto* panel = object->AddComponent<zanvel::SongSelectPanel>();
    auto* percent = engine::GameObject::Create("Percent", object->transform())->AddComponent<engine::ui::Text>();
    auto* fc = engine::GameObject::Create("FC", object->transform())->AddComponent<engine::ui::Image>();
    // The panel's references are wired by hand, since no screen has been built to fill them in.
    panel->percentText = percent;
    panel->FCImage = fc;
    panel->ShowScore(zanvel::ScoreRecord(StrikeCore::Instrument::Guitar, {}, 100, true, 5, {}, 1, 100));
    EXPECT_TRUE(fc->gameObject()->activeSelf());
    EXPECT_FALSE(percent->gameObject()->activeSelf());
    // The same panel is given an empty record, so the full combo image left from the call before
    // must be switched off again and not merely stay unset.
    panel->ShowScore(zanvel::ScoreRecord{});
    EXPECT_FALSE(fc->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menustest
