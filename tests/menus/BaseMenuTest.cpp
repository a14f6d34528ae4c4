/*
 * Drives a menu through its window arithmetic, its input handling and its drawing, mostly with
 * tables of cases. The fixture's MakeMenu builds a recording menu whose handler calls are logged,
 * and Take returns that log and empties it, so each check sees only what happened since the last
 * one. Window cases call the move methods directly, while input cases seat a player, script
 * presses and let the driver run frames. Throughout, the selected index is windowTop plus
 * cursorRow, so a pair of expected values also names the selected option.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "input/InputActions.h"
#include "tests/menus/MenuFixture.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;
using zanvel::BaseMenu;
using Calls = std::vector<std::string>;

// ---- Window and cursor --------------------------------------------------------------------------

struct WindowCase {
    const char* name;
    // A zero in startTop or startBottom means there is no scroll row on that side.
    int options, rows, startTop, startBottom;
    bool wrap, extended, wholeMenu;
    int startIndex;
    const char* moves;  // 'D' down, 'U' up, 'd' a held down (no wrap), 'r' down released
    int windowTop, cursorRow;
};

// With 10 options in 5 rows the window top ends at 5. In the second case three moves bring the
// cursor to row 3, the bottom scroll row, and the fourth moves the window instead, giving 1 and 3.
// Extended scrolling lets the window pass its usual limit of 30 - 15 = 15 so that the cursor can
// stay near the middle: top 20 with row 8 is option 28, and one row further is option 29, the
// last.
const WindowCase kWindowCases[] = {
    {"cursor moves until the bottom scroll row", 10, 5, 1, 3, false, false, false, 0, "DDD", 0, 3},
    {"window scrolls at the bottom scroll row", 10, 5, 1, 3, false, false, false, 0, "DDDD", 1, 3},
    {"last option without wrapping stays", 10, 5, 1, 3, false, false, false, 0, "DDDDDDDDDD", 5, 4},
    {"moving up scrolls at the top scroll row", 10, 5, 1, 3, false, false, false, 9, "UUUU", 4, 1},
    {"down from the last option wraps to the top", 10, 5, 1, 3, true, false, false, 9, "D", 0, 0},
    {"up from the first option wraps to the end", 10, 5, 1, 3, true, false, false, 0, "U", 5, 4},
    {"a held direction does not wrap", 10, 5, 1, 3, true, false, false, 8, "dd", 5, 4},
    {"released and pressed again it wraps", 10, 5, 1, 3, true, false, false, 8, "ddrD", 0, 0},
    {"a short list wraps inside its rows", 3, 5, 0, 0, true, false, false, 0, "U", 0, 2},
    {"whole-menu scrolling moves the window only", 10, 5, 0, 0, false, false, true, 0, "DDDDDDD", 5, 0},
    {"extended scrolling runs the window past its end", 30, 15, 6, 8, false, true, false, 0,
     "DDDDDDDDDDDDDDDDDDDDDDDDDDDD", 20, 8},
    {"extended scrolling reaches the last option", 30, 15, 6, 8, false, true, false, 0,
     "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", 20, 9},
    {"extended wrap to the end lands on the last option", 30, 15, 6, 8, true, true, false, 0, "U", 19, 10},
    {"extended wrap with a short window keeps to the list", 30, 15, 6, 20, true, true, false, 0, "U", 19, 10},
    // With no top scroll row, the cursor on the first row moves the window instead of leaving the rows.
    {"no top scroll row: the window follows the cursor up", 10, 5, 0, 3, false, false, false, 0, "DDDDDDUUUU", 2, 0},
    // Without a bottom scroll row the window still moves once the cursor is on the last row.
    {"no bottom scroll row: the window follows the cursor down", 10, 5, 0, 0, false, false, false, 0, "DDDDDD", 2, 4},
};

class WindowTable : public MenuFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTable, WindowAndCursorAfterTheMoves) {
    const WindowCase& c = GetParam();
    auto& menu = MakeMenu(c.options, c.rows);
    // The settings go in before ComputeWindow and SetSelection, so that the starting window is
    // worked out from the case and not from the fixture's defaults.
    menu.startScrollingTop = c.startTop;
    menu.startScrollingBottom = c.startBottom;
    menu.allowWrapping = c.wrap;
    menu.extendedScrolling = c.extended;
    menu.scrollWholeMenu = c.wholeMenu;
    menu.ComputeWindow();
    menu.SetSelection(c.startIndex, true);
    for (const char* m = c.moves; *m; ++m) {
        switch (*m) {
            // Releasing first makes each 'D' a fresh press that is allowed to wrap; 'd' skips the
            // release and so counts as held. In "ddrD" from option 8, the first 'd' reaches 9, the
            // second stays there, and only after 'r' does 'D' wrap to 0.
            case 'D': menu.OnDownReleased(); menu.MoveDown(); break;
            case 'U': menu.OnUpReleased(); menu.MoveUp(); break;
            case 'd': menu.MoveDown(); break;
            case 'r': menu.OnDownReleased(); break;
        }
    }
    EXPECT_EQ(menu.windowTop, c.windowTop);
    EXPECT_EQ(menu.cursorRow, c.cursorRow);
    // Holds for every case: the selection is an existing option and the cursor is on a visible
    // row, also when extended scrolling leaves empty rows below the list.
    EXPECT_LT(menu.SelectedIndex(), c.options);
    EXPECT_LT(menu.cursorRow, menu.visibleRowCount);
}

INSTANTIATE_TEST_SUITE_P(Moves, WindowTable, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so spaces and punctuation are replaced. Two case
                             // names must not become equal this way, as duplicates are rejected.
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(MenuFixture, SetSelectionPlacesTheWindowAndKeepsTheIndexOnTheList) {
    struct Case {
        int index;
        bool extended;
        int windowTop, cursorRow;
    };
    // Index 4 with the top scroll row at 1 puts the window at 4 - 1 = 3. Index 9 would ask for 8,
    // but the window stops at 5 and the cursor takes the remaining 4 rows. When extended, the
    // cursor sits at 1 + 2 = 3 and the window may go to 6.
    const Case cases[] = {
        {0, false, 0, 0},    // above the top scroll row
        {4, false, 3, 1},    // the window scrolls, the cursor stays on the top scroll row
        {9, false, 5, 4},    // past the window's end
        {-1, false, 0, 0},   // -1 counts as the first option
        {99, false, 5, 4},   // past the list: its last option
        {-7, false, 0, 0},
        {9, true, 6, 3},     // extended: the cursor two rows below the top scroll row
    };
    auto& menu = MakeMenu(10, 5);
    menu.startScrollingTop = 1;
    menu.ComputeWindow();
    // One menu serves all cases, so each result must depend on the requested index alone and not
    // on where the previous case left the window.
    for (const Case& c : cases) {
        menu.extendedScrolling = c.extended;
        menu.SetSelection(c.index, false);
        EXPECT_EQ(menu.windowTop, c.windowTop) << c.index;
        EXPECT_EQ(menu.cursorRow, c.cursorRow) << c.index;
    }
}

TEST_F(MenuFixture, ComputeWindowAndSelectionOfEmptyAndShortLists) {
    auto& empty = MakeMenu(0, 4);
    EXPECT_EQ(empty.visibleRowCount, 0);
    EXPECT_EQ(empty.maxWindowTop, 0);
    EXPECT_FALSE(empty.SelectedOption());
    // Moves on an empty list must leave the index at 0 without wrapping to an option that does not
    // exist.
    empty.MoveDown();
    empty.MoveUp();
    EXPECT_EQ(empty.SelectedIndex(), 0);

    auto& shortList = MakeMenu(3, 5);
    // The number of visible rows is capped by the number of options, so five rows with three
    // options count as three.
    EXPECT_EQ(shortList.visibleRowCount, 3);
    EXPECT_EQ(shortList.maxWindowTop, 0);
    shortList.SelectOptionByText("Option 2");
    EXPECT_EQ(shortList.SelectedOption(), "Option 2");
    // A text that is not found selects the first option; the earlier selection is not kept.
    shortList.SelectOptionByText("Not an option");
    EXPECT_EQ(shortList.SelectedIndex(), 0);
}

TEST(ScrollViewPosition, NeverDividesByZeroAndStaysInRange) {
    struct Case {
        int scrolled, options;
        float position;
    };
    // The position falls from 1 at the top to 0 at the bottom as 1 - scrolled / (options - 7).
    // With 17 options one step gives 1 - 1/10 = 0.9. Seven options would divide by zero and four
    // would make the divisor negative, so both give 1, and results outside 0 to 1 are clamped.
    const Case cases[] = {{0, 7, 1.0f}, {3, 7, 1.0f}, {0, 4, 1.0f}, {0, 17, 1.0f}, {1, 17, 0.9f},
                          {10, 17, 0.0f}, {12, 17, 0.0f}, {-2, 17, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BaseMenu::ScrollViewPosition(c.scrolled, c.options), c.position) << c.scrolled << "/" << c.options;
    }
}

// ---- Input ---------------------------------------------------------------------------------------

// Frames of 1/512 s show the repeat times to within two milliseconds.
class FineFrames : public MenuFixture {
protected:
    // 1/512 is a power of two and exact in binary, so adding up frame times brings in no rounding
    // of its own.
    FineFrames() : MenuFixture({.frameDelta = 1.0 / 512.0}) {}
};

TEST_F(FineFrames, HoldingADirectionMovesOnceWaitsThenRepeats) {
    Join(0);
    // The list is long enough that the repeats cannot reach its end, where the index would stop
    // changing and moves would go unnoticed. The plus sign turns the lambda into a plain function
    // pointer.
    RecordingMenu* menu = &MakeMenu(200, 10, +[](RecordingMenu& m) { m.startScrollingBottom = 5; });
    engine::TestDriver& fine = driver;
    fine.InjectInput({0, 0, A::MenuDown, engine::ScriptedInput::Kind::Down, 1});
    std::vector<double> moves;
    double pressedAt = -1;
    int last = menu->SelectedIndex();
    // 256 frames are half a second: 0.3 s of initial delay and then 0.2 s of repeats, which is
    // room for several moves beyond the four required below.
    for (int f = 0; f < 256; ++f) {
        fine.Step();
        if (menu->SelectedIndex() != last) {
            if (pressedAt < 0) pressedAt = engine::Time::unscaledTimeAsDouble();
            // Times are relative to the first move, so the first entry is exactly zero and the
            // second is the initial delay.
            moves.push_back(engine::Time::unscaledTimeAsDouble() - pressedAt);
            last = menu->SelectedIndex();
        }
    }
    const double dt = fine.frameDelta();
    ASSERT_GE(moves.size(), 4u);
    EXPECT_EQ(moves[0], 0.0);
    EXPECT_GE(moves[1], 0.3 - 1e-9);
    // A move can only happen on a frame, so it may come up to one frame late but not early. The 26
    // ms repeat is about 13.3 frames and in practice takes 14.
    EXPECT_LE(moves[1], 0.3 + dt + 1e-9);
    for (size_t i = 2; i < moves.size(); ++i) {
        EXPECT_GE(moves[i] - moves[i - 1], 0.026 - 1e-9) << i;
        EXPECT_LE(moves[i] - moves[i - 1], 0.026 + dt + 1e-9) << i;
    }
}

TEST_F(MenuFixture, ReleasingADirectionResetsTheRepeatSoTheNextPressMovesAtOnce) {
    Join(0);
    auto& menu = MakeMenu(20, 5);
    Down(A::MenuDown);
    driver.Step();
    EXPECT_EQ(menu.SelectedIndex(), 1);
    // The button has been down for less than the 0.3 s delay, so no repeat has happened yet. If
    // the release did not reset that delay, the second press would have to wait it out and the
    // index would still be 1.
    driver.Step(3);  // inside the initial delay
    Up(A::MenuDown);
    driver.Step();
    Down(A::MenuDown);
    driver.Step();
    EXPECT_EQ(menu.SelectedIndex(), 2);
}

struct DispatchCase {
    const char* name;
    std::vector<int> pressed;  // all pressed in the same frame
    Calls expected;
};

class DispatchTable : public MenuFixture, public ::testing::WithParamInterface<DispatchCase> {};

// Each pair is pressed in the reverse of the expected priority, so the order of the presses cannot
// produce the right answer by accident.
TEST_P(DispatchTable, OneEventPerFrameInTheFixedOrder) {
    Join(0);
    auto& menu = MakeMenu(10, 5);
    for (int action : GetParam().pressed) Down(action);
    driver.Step();
    EXPECT_EQ(menu.Take(), GetParam().expected);
}

// The pairs overlap and so chain into one order: green, red, yellow, blue, orange, star power,
// start. Green arrives as Confirm and red as Cancel. The names go to GoogleTest unchanged and must
// therefore consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, DispatchTable,
    ::testing::Values(DispatchCase{"GreenBeforeRed", {A::Red, A::Green}, {"Confirm"}},
                      DispatchCase{"RedBeforeYellow", {A::Yellow, A::Red}, {"Cancel"}},
                      DispatchCase{"YellowBeforeBlue", {A::Blue, A::Yellow}, {"OnYellowPressed"}},
                      DispatchCase{"BlueBeforeOrange", {A::Orange, A::Blue}, {"OnBluePressed"}},
                      DispatchCase{"OrangeBeforeStarPower", {A::StarPower, A::Orange}, {"OnOrangePressed"}},
                      DispatchCase{"StarPowerBeforeStart", {A::Start, A::StarPower}, {"OnStarPowerPressed"}},
                      DispatchCase{"Start", {A::Start}, {"OnStartPressed"}},
                      // Directions are read besides the one event, except while green is held.
                      DispatchCase{"DirectionBesideAFret", {A::Yellow, A::MenuDown}, {"OnYellowPressed", "MoveDown"}},
                      DispatchCase{"GreenHeldStopsDirections", {A::Green, A::MenuDown}, {"Confirm"}},
                      DispatchCase{"LeftBeforeRight", {A::Right, A::Left}, {"NavigateLeft"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, LongPressFiresOnceAfterHalfASecondThenTheRelease) {
    Join(0);
    auto& menu = MakeMenu(10, 5);
    Down(A::Green);
    driver.Step();
    EXPECT_EQ(menu.Take(), (Calls{"Confirm"}));
    // 0.45 s stays below the half second and the next 0.1 s crosses it. Another full second then
    // shows that the long press does not repeat.
    driver.StepSeconds(0.45);
    EXPECT_TRUE(menu.Take().empty());
    driver.StepSeconds(0.1);
    EXPECT_EQ(menu.Take(), (Calls{"OnGreenLongPress"}));
    driver.StepSeconds(1.0);
    EXPECT_TRUE(menu.Take().empty());
    Up(A::Green);
    driver.Step();
    // The release is still reported after a long press, so code that acts on release has to allow
    // for a long press having come first.
    EXPECT_EQ(menu.Take(), (Calls{"OnGreenReleased"}));
}

TEST_F(MenuFixture, ABlockedPlayerIsIgnoredUntilEveryFretIsReleased) {
    Join(0);
    auto& menu = MakeMenu(10, 5);
    Down(A::Green);
    Down(A::Yellow);
    driver.Step();
    // Drops the calls from the presses themselves, so that the later checks for an empty log cover
    // only the blocked time.
    menu.Take();
    menu.BlockInputUntilRelease();
    Up(A::Green);
    driver.Step();
    // One released fret is not enough: while yellow is down the whole player stays blocked,
    // directions included.
    Tap(A::MenuDown);  // yellow is still held
    EXPECT_EQ(menu.SelectedIndex(), 0);
    EXPECT_TRUE(menu.Take().empty());
    Up(A::Yellow);
    driver.Step();  // the release itself is not heard
    EXPECT_TRUE(menu.Take().empty());
    Tap(A::MenuDown);
    EXPECT_EQ(menu.SelectedIndex(), 1);
    // The block is kept on the player's slot, not in the menu, and is lifted once the last fret is
    // up.
    EXPECT_FALSE(session.playerSlots[0]->waitForRelease);
}

struct SeatCase {
    const char* name;
    int controllerType;  // 0 guitar, 2 drums
    bool lefty;
    StrikeCore::Instrument instrument;
    int action;
    Calls expected;
};

class SeatTable : public MenuFixture, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatTable, ProfileDecidesWhatMovesTheCursor) {
    const SeatCase& c = GetParam();
    zanvel::PlayerSlot& slot = Join(0);
    // Profile values are changed before the menu sees any input, since the profile decides how the
    // press is read.
    slot.profile->controllerType.SetCurrentValue(c.controllerType);
    slot.profile->leftyFlip.SetCurrentValue(c.lefty ? 1 : 0);
    slot.profile->instrument = c.instrument;
    auto& menu = MakeMenu(10, 5);
    menu.SetSelection(5, true);
    Down(c.action);
    driver.Step();
    EXPECT_EQ(menu.Take(), c.expected);
}

using StrikeCore::Instrument;
// Up and down are swapped only for a lefty with controller type 0; lefty drummers keep the normal
// directions. On controller type 2 the yellow and blue pads become up and down, so they never
// reach OnYellowPressed or OnBluePressed.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SeatTable,
    ::testing::Values(SeatCase{"UpOnGuitar", 0, false, Instrument::Guitar, A::MenuUp, {"MoveUp"}},
                      SeatCase{"LeftyGuitarUpMovesDown", 0, true, Instrument::Guitar, A::MenuUp, {"MoveDown"}},
                      SeatCase{"LeftyGuitarDownMovesUp", 0, true, Instrument::Bass, A::MenuDown, {"MoveUp"}},
                      SeatCase{"LeftyDrummerIsNotSwapped", 2, true, Instrument::Drums, A::MenuUp, {"MoveUp"}},
                      SeatCase{"LeftyProDrummerIsNotSwapped", 2, true, Instrument::ProDrums, A::MenuDown, {"MoveDown"}},
                      SeatCase{"YellowPadMovesUp", 2, false, Instrument::Drums, A::Yellow, {"MoveUp"}},
                      SeatCase{"BluePadMovesDown", 2, false, Instrument::Drums, A::Blue, {"MoveDown"}},
                      SeatCase{"YellowFretOnGuitar", 0, false, Instrument::Guitar, A::Yellow, {"OnYellowPressed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, DrumPadsReleaseAsDirectionsAndHaveNoLongPress) {
    zanvel::PlayerSlot& slot = Join(0);
    slot.profile->controllerType.SetCurrentValue(2);
    auto& menu = MakeMenu(10, 5);
    Down(A::Yellow);
    // A second is longer than both the 0.3 s repeat delay and the half-second long press, yet only
    // one MoveUp is expected: a held pad neither repeats nor counts as a long press. Its release
    // is reported as that of the direction, not of the yellow fret.
    driver.StepSeconds(1.0);
    Up(A::Yellow);
    driver.Step();
    EXPECT_EQ(menu.Take(), (Calls{"MoveUp", "OnUpReleased"}));
}

TEST_F(MenuFixture, NothingReactsWhileASceneChangeRuns) {
    Join(0);
    auto& menu = MakeMenu(10, 5);
    services->sceneChanging = true;
    // Presses during the change are dropped, not saved up: the single tap afterwards brings the
    // index to 1, not 2.
    Tap(A::MenuDown);
    Tap(A::Green);
    EXPECT_EQ(menu.SelectedIndex(), 0);
    EXPECT_TRUE(menu.Take().empty());
    services->sceneChanging = false;
    Tap(A::MenuDown);
    EXPECT_EQ(menu.SelectedIndex(), 1);
}

TEST_F(MenuFixture, ControlsAreOffWhileNoProfileIsInUse) {
    auto& slot = *session.playerSlots[0];
    // The seat is filled by hand because Join would also give it a profile.
    slot.inputPlayer = &engine::Input::GetPlayer(0);  // seated, but no profile claimed yet
    auto& menu = MakeMenu(10, 5);
    Tap(A::MenuDown);
    // The menu sets this flag itself while it runs, and clears it again once a profile is in use,
    // so a value assigned from outside does not last.
    EXPECT_TRUE(menu.disableControls);
    EXPECT_EQ(menu.SelectedIndex(), 0);

    // This menu opts out of the rule and reacts to the same tap that the first one ignores.
    auto& free = MakeMenu(10, 5, +[](RecordingMenu& m) { m.enableSelectionWithoutProfiles = true; });
    Tap(A::MenuDown);
    EXPECT_EQ(free.SelectedIndex(), 1);

    slot.profile = store->GetOrCreateProfile(true, false);
    store->ClaimProfile(*slot.profile);
    Tap(A::MenuDown);
    EXPECT_FALSE(menu.disableControls);
    // The index is 1 and not 3, as the two taps made without a profile left no trace.
    EXPECT_EQ(menu.SelectedIndex(), 1);
}

// A seat that must not be heard is skipped without holding up the ones after it: seat 1 works
// although seat 0 is in the profile panel.
TEST_F(MenuFixture, SeatsAreReadInOrderSkippingRemoteAndProfilePanelPlayers) {
    Join(0).usingProfilePanel = true;
    Join(1);
    auto& remote = Join(2);
    remote.profile->isRemotePlayer = true;
    auto& menu = MakeMenu(10, 5);
    Tap(A::MenuDown, 0);  // in the profile panel
    Tap(A::MenuDown, 2);  // remote
    EXPECT_EQ(menu.SelectedIndex(), 0);
    Tap(A::MenuDown, 1);
    EXPECT_EQ(menu.SelectedIndex(), 1);

    // For a profile menu the panel is no reason to skip a seat, so the same tap from seat 0 now
    // moves the cursor.
    auto& profileMenu = MakeMenu(10, 5, +[](RecordingMenu& m) { m.isProfileMenu = true; });
    Tap(A::MenuDown, 0);
    EXPECT_EQ(profileMenu.SelectedIndex(), 1);
}

// Confirm is what a green press calls, so this menu throws in the middle of handling input.
struct ThrowingMenu : RecordingMenu {
    void Confirm() override { throw std::runtime_error("broken option"); }
};

TEST_F(MenuFixture, AFailingHandlerLeavesNoSeatMarkedAndTheMenuGoesOn) {
    Join(0);
    auto& menu = MakeMenu<ThrowingMenu>(10, 5);
    Tap(A::Green);
    // inputSlot names the seat being handled and must be cleared on the way out of an exception
    // too, or later code would credit its actions to that seat. The exception must not leave the
    // frame either, since the next tap has to work.
    EXPECT_EQ(menu.inputSlot, nullptr);
    Tap(A::MenuDown);
    EXPECT_EQ(menu.SelectedIndex(), 1);
}

// ---- Drawing -------------------------------------------------------------------------------------

TEST_F(MenuFixture, RowsShowTheWindowWithTheSelectionHighlighted) {
    Join(0);
    auto& menu = MakeMenu(4, 6, +[](RecordingMenu& m) {
        m.useUppercase = true;
        // The sharp s becomes two letters in upper case, so converting byte by byte or with equal
        // lengths would fail here.
        m.menuStrings[1] = "straße";
        // Both colours carry an alpha other than 1, so the checks below can tell that the drawn
        // text does not take it over.
        m.defaultColor = {0.9f, 0.9f, 0.9f, 0.5f};
        m.highlightColor = {0.1f, 0.2f, 0.3f, 0.0f};
        m.textPositionDifference = {0, 58, 0};
        m.highlightOrigin = {10, 200};
        auto* highlight = engine::GameObject::Create("Highlight")->AddComponent<engine::ui::RectTransform>();
        m.selectionTransform = highlight;
    });
    Tap(A::MenuDown);
    ASSERT_EQ(menu.SelectedIndex(), 1);
    EXPECT_EQ(menu.textObjects[1]->text, "STRASSE");
    EXPECT_EQ(menu.textObjects[0]->text, "OPTION 0");
    EXPECT_EQ(menu.textObjects[4]->text, "");  // no option for this row
    EXPECT_EQ(menu.textObjects[1]->color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));  // text alpha is always 1
    EXPECT_EQ(menu.textObjects[0]->color, (engine::Color{0.9f, 0.9f, 0.9f, 1.0f}));
    // The highlight moves down by the row distance for each row below the first: 200 - 1 * 58 =
    // 142, with x unchanged.
    EXPECT_EQ(menu.selectionTransform->anchoredPosition, (glm::vec2{10, 142}));
}

TEST_F(MenuFixture, TipFollowsTheSelectionAndItsStripShowsOnlyUnderATip) {
    Join(0);
    engine::GameObject* stripObject = engine::GameObject::Create("Strip");
    auto* strip = stripObject->AddComponent<engine::ui::Image>();
    // The tip is a child of the strip, so only the strip's image component is switched;
    // deactivating the whole object would take the text with it.
    engine::GameObject* tipObject = engine::GameObject::Create("Tip", stripObject->transform());
    auto* tip = tipObject->AddComponent<engine::ui::Text>();
    auto& menu = MakeMenu(3, 3);
    menu.tipText = tip;
    menu.tipBackground = strip;
    // There are two tips for three options, so selecting index 2 reads past the list and must give
    // an empty text.
    menu.tipStrings = {"first tip", "second tip"};
    menu.SetSelection(1, true);
    EXPECT_EQ(tip->text, "second tip");
    EXPECT_TRUE(strip->enabled());
    menu.SetSelection(2, true);  // no tip for this option
    EXPECT_EQ(tip->text, "");
    EXPECT_FALSE(strip->enabled()) << "no empty strip";
    // Going back to an option with a tip must switch the strip on again, so its state is set on
    // every selection and not just cleared once.
    menu.SetSelection(0, true);
    EXPECT_TRUE(strip->enabled());
}

}  // namespace
}  // namespace menustest
