// The main menu's choices, with the scan, the icon update and the date under the test's control.
#include <gtest/gtest.h>

#include <SDL.h>

#include "menus/ConfirmationMenu.h"
#include "menus/LocalDate.h"
#include "menus/MainMenu.h"
#include "tests/menus/MenuFixture.h"

namespace {

using StrikeCore::GameMode;
using zanvel::MainMenu;

constexpr int ConfirmAction = 0;
constexpr int BackAction = 1;
constexpr int DownAction = 14;

// Writes down the dialogs it is asked to show instead of showing them.
class RecordingDialog : public zanvel::ConfirmationMenu {
public:
    // Keeps the title and the callback of the first button. A test presses that button by calling
    // first(), at the moment it chooses, and can check beforehand that nothing has happened yet. A
    // later dialog replaces the callback, while the titles add up.
    void Show(const std::string& title, const std::string&, const std::optional<std::string>&,
              zanvel::ConfirmationCallback onFirst, zanvel::ConfirmationCallback,
              const std::optional<std::string>&) override {
        titles.push_back(title);
        first = std::move(onFirst);
    }
    std::vector<std::string> titles;
    zanvel::ConfirmationCallback first;
};

// The fixture builds a main menu whose links to the rest of the game are small lambdas. Openings
// are written down in opened, and the questions the menu asks are answered from the fixture's own
// fields.
class MainMenuTest : public menustest::MenuFixture {
protected:
    MainMenuTest() {
        // This flag is static and would carry over from one test to the next, so it is set back
        // before the menu is built.
        MainMenu::pongDone = false;
        Join(0);
        engine::GameObject* dialogObject = engine::GameObject::Create("Dialog");
        dialogObject->SetActive(false);
        dialog = dialogObject->AddComponent<RecordingDialog>();

        engine::GameObject* object = engine::GameObject::Create("Main Menu");
        // The object stays inactive until the rows, the dialog and the links are in place.
        // Activating it earlier would let the menu start without them.
        object->SetActive(false);
        menu = object->AddComponent<MainMenu>();
        for (int i = 0; i < 7; ++i) {
            engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i), object->transform());
            menu->textObjects.push_back(row->AddComponent<engine::ui::Text>());
        }
        menu->confirmMenu = dialog;
        auto& links = menu->links;
        links.OpenSongSelect = [this] { opened.push_back("song select"); };
        links.openOnline = [this] { opened.push_back("online"); };
        links.openSettings = [this] { opened.push_back("settings"); };
        links.openControls = [this] { opened.push_back("controls"); };
        links.openHiddenGame = [this] { opened.push_back("hidden game"); };
        links.openCalibration = [this] { opened.push_back("calibration"); };
        links.openCredits = [this] { opened.push_back("credits"); };
        // These lambdas read the fields through this when they are called, so a test can change
        // songs, scanning or today in the middle and the menu sees the new value at its next
        // question.
        links.librarySize = [this] { return songs; };
        links.scanRunning = [this] { return scanning; };
        links.iconsReady = [this] { return iconsReady; };
        links.startIconUpdate = [this] { ++iconUpdates; };
        links.joinedSeats = [this] { return joined; };
        links.today = [this] { return today; };
        object->SetActive(true);
        driver.Step();
    }

    // Selects by the option's text, so the tests do not depend on the order of the rows, and then
    // confirms like a player.
    void Pick(const std::string& option) {
        menu->SelectOptionByText(option);
        Tap(ConfirmAction);
    }

    MainMenu* menu = nullptr;
    RecordingDialog* dialog = nullptr;
    std::vector<std::string> opened;
    int songs = 3;
    bool scanning = false;
    bool iconsReady = true;
    int iconUpdates = 0;
    int joined = 1;
    // An ordinary day, so that the first of April's special behaviour stays out of the tests that
    // do not ask for it.
    std::chrono::year_month_day today{std::chrono::year{2026}, std::chrono::March, std::chrono::day{4}};
};

TEST_F(MainMenuTest, PlayChoicesSetTheModeAndOpenSongSelect) {
    struct Case {
        const char* option;
        GameMode mode;
        bool practice;
    };
    // The order matters: Practice comes right after Versus and expects Versus, which shows that it
    // leaves the mode as it was. Quickplay comes last and has to clear the practice flag again.
    for (const Case& c : {Case{"Versus", GameMode::Versus, false}, Case{"Practice", GameMode::Versus, true},
                          Case{"Quickplay", GameMode::Quickplay, false}}) {
        opened.clear();
        // The choice before this one hid the menu, so it is shown again and given a frame before
        // the next pick.
        menu->gameObject()->SetActive(true);
        driver.Step();
        Pick(c.option);
        EXPECT_EQ(opened, std::vector<std::string>{"song select"}) << c.option;
        EXPECT_EQ(menu->gameMode, c.mode) << c.option << ": practice keeps the mode";
        EXPECT_EQ(menu->practice, c.practice) << c.option;
        EXPECT_EQ(menu->normalPlay, !c.practice) << c.option;
        EXPECT_FALSE(menu->gameObject()->activeSelf()) << c.option << ": the main menu hides";
    }
}

TEST_F(MainMenuTest, QuickplayDuringTheIconUpdateHoldsInputThenGoesThrough) {
    // Set before the pick, because the menu asks for the icons when the choice is made. Not being
    // ready starts one update and holds the choice.
    iconsReady = false;
    Pick("Quickplay");
    EXPECT_EQ(iconUpdates, 1);
    EXPECT_TRUE(menu->waitingForUpdate);
    Tap(DownAction);
    EXPECT_EQ(menu->SelectedOption(), "Quickplay") << "the menu takes no input while it waits";
    EXPECT_TRUE(opened.empty());
    // No second press follows: the menu notices by itself in the next frame that the icons are
    // ready and carries out the held choice.
    iconsReady = true;
    driver.Step();
    EXPECT_EQ(opened, std::vector<std::string>{"song select"});
    EXPECT_EQ(menu->gameMode, GameMode::Quickplay);
}

// Every choice that waits for the update holds the menu, so a press made meanwhile cannot act behind the
// progress panel; the choice made is the one that goes through.
TEST_F(MainMenuTest, EveryChoiceThatWaitsForTheIconUpdateHoldsInputThenGoesThrough) {
    struct Case {
        const char* option;
        const char* opens;
    };
    for (const Case& c : {Case{"Versus", "song select"}, Case{"Practice", "song select"}, Case{"Online", "online"}}) {
        SCOPED_TRACE(c.option);
        opened.clear();
        // The counter is cleared for each case, so the check for 1 means one update for this
        // choice, not a sum over the cases.
        iconUpdates = 0;
        menu->gameObject()->SetActive(true);
        iconsReady = false;
        Pick(c.option);
        EXPECT_EQ(iconUpdates, 1);
        EXPECT_TRUE(menu->waitingForUpdate);
        Tap(DownAction);
        EXPECT_EQ(menu->SelectedOption(), c.option) << "the menu takes no input while it waits";
        EXPECT_TRUE(opened.empty());
        iconsReady = true;
        driver.Step();
        EXPECT_EQ(opened, std::vector<std::string>{c.opens});
        EXPECT_FALSE(menu->waitingForUpdate);
    }
}

// An update that never ends does not hold the menu for ever: after the limit a notice says so, its
// Continue takes the choice through, and later choices no longer wait for it.
TEST_F(MainMenuTest, AnIconUpdateThatOutlastsTheLimitIsGivenUpWithANotice) {
    double now = 100;
    bool panelShown = false;
    // The menu's clock is replaced by a number that the test moves on by hand, so the limit can
    // pass without waiting for it. It has to be set before the pick, which starts the wait.
    menu->links.realTime = [&] { return now; };
    menu->links.startIconUpdate = [&] { panelShown = true; };
    menu->links.hideIconUpdate = [&] { panelShown = false; };
    iconsReady = false;
    Pick("Online");
    ASSERT_TRUE(panelShown);
    // Half a second before the limit the menu still waits. The further second below puts it half a
    // second past the limit, so the two checks close in on it from both sides.
    now += MainMenu::IconWaitLimit - 0.5;
    driver.Step();
    EXPECT_TRUE(menu->waitingForUpdate) << "still within the limit";
    EXPECT_TRUE(dialog->titles.empty());
    now += 1.0;
    driver.Step();
    EXPECT_FALSE(menu->waitingForUpdate);
    EXPECT_FALSE(panelShown);
    ASSERT_EQ(dialog->titles, std::vector<std::string>{"The online content could not be updated"});
    EXPECT_TRUE(opened.empty()) << "the choice waits for the notice to be read";
    // Calling the first button's callback is the Continue press, and only this lets the held
    // choice go on.
    dialog->first();
    EXPECT_EQ(opened, std::vector<std::string>{"online"});
    menu->gameObject()->SetActive(true);
    driver.Step();
    // iconsReady is still false here, so Versus gets through only because the menu remembers that
    // it gave up on the update.
    Pick("Versus");
    EXPECT_EQ(opened, (std::vector<std::string>{"online", "song select"})) << "no second wait";
}

TEST_F(MainMenuTest, ChoicesWaitForTheScanAndNeedSongs) {
    scanning = true;
    Pick("Quickplay");
    EXPECT_TRUE(menu->waitingForScan);
    driver.Step();
    EXPECT_TRUE(opened.empty());
    // The library is emptied before the scan ends, while it held three songs when the choice was
    // made. The notice shows that the songs are counted after the scan, not at the press.
    songs = 0;
    scanning = false;
    driver.Step();
    EXPECT_EQ(dialog->titles, std::vector<std::string>{"No songs were found!"});
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainMenuTest, OnlineRefusesMoreThanOnePlayer) {
    joined = 2;
    Pick("Online");
    EXPECT_EQ(dialog->titles, std::vector<std::string>{"Too many players! Only one player is supported!"});
    joined = 1;
    // The refusal left the menu open, so the same choice can be made again without showing the
    // menu first.
    Pick("Online");
    EXPECT_EQ(opened, std::vector<std::string>{"online"});
}

TEST_F(MainMenuTest, OnTheFirstOfAprilOnlyTheFirstPlayChoiceOpensTheHiddenGame) {
    // The date changes after the menu has started, so the hidden game depends on the date at the
    // time of the choice.
    today = std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::April, std::chrono::day{1}};
    Pick("Versus");
    EXPECT_EQ(opened, std::vector<std::string>{"hidden game"});
    EXPECT_TRUE(menu->gameObject()->activeSelf()) << "the choice is dropped";
    Pick("Versus");
    EXPECT_EQ(opened, (std::vector<std::string>{"hidden game", "song select"}));
}

TEST_F(MainMenuTest, OnlyOnTheFirstOfAprilTheMainMenuTurnsOnTheAprilFoolsDigits) {
    EXPECT_FALSE(session.aprilFools) << "the fourth of March";
    // Unlike the hidden game, the digits are set when the menu is shown, so it is switched off and
    // on again for the new date to count.
    today = std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::April, std::chrono::day{1}};
    menu->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(true);
    driver.Step();
    EXPECT_TRUE(session.aprilFools);
}

TEST(LocalDate, OnlyARealDateWrittenYearMonthDayIsRead) {
    using std::chrono::year_month_day;
    EXPECT_EQ(zanvel::LocalDate::Parse("2027-04-01"), (year_month_day{std::chrono::year{2027}, std::chrono::April, std::chrono::day{1}}));
    EXPECT_EQ(zanvel::LocalDate::Parse("2028-02-29"), (year_month_day{std::chrono::year{2028}, std::chrono::February, std::chrono::day{29}}));
    // Each text breaks one rule: missing zeros, days or months that do not exist (2027 is no leap
    // year), wrong separators, a trailing space, a wrong order or plain words. "+027-04-01" has
    // the right length and would pass a number parser that accepts a sign.
    for (const char* malformed : {"", "2027-4-1", "2027-04-31", "2027-02-29", "2027-13-01", "2027-00-10", "2027/04/01", "2027-04-01 ",
                                  "+027-04-01", "04-01-2027", "April 1"}) {
        EXPECT_FALSE(zanvel::LocalDate::Parse(malformed)) << '"' << malformed << '"';
    }
    // The year plays no part. The two dates below differ from the first of April by the day alone
    // and by the month alone.
    EXPECT_TRUE(zanvel::LocalDate::IsAprilFirst(*zanvel::LocalDate::Parse("1999-04-01")));
    EXPECT_FALSE(zanvel::LocalDate::IsAprilFirst(*zanvel::LocalDate::Parse("1999-04-02")));
    EXPECT_FALSE(zanvel::LocalDate::IsAprilFirst(*zanvel::LocalDate::Parse("1999-03-01")));
}

TEST_F(MainMenuTest, QuitAsksFirst) {
    bool quit = false;
    menu->links.quitGame = [&] { quit = true; };
    Pick("Quit");
    ASSERT_EQ(dialog->titles, std::vector<std::string>{"Are you sure you want to quit?"});
    EXPECT_FALSE(quit);
    dialog->first();
    EXPECT_TRUE(quit);
}

// Both picks follow each other without showing the menu again, so it must still take input after
// the first.
TEST_F(MainMenuTest, CalibrationAndCreditsOpenTheirScenes) {
    Pick("Calibration");
    Pick("Credits");
    EXPECT_EQ(opened, (std::vector<std::string>{"calibration", "credits"}));
}

TEST_F(MainMenuTest, NewsModeTakesMovesUntilBack) {
    Pick("News");
    EXPECT_TRUE(menu->newsMode);
    // The same press moves the selection to "Settings" once back has ended the news mode, as the
    // end of the test shows.
    Tap(DownAction);
    EXPECT_EQ(menu->SelectedOption(), "News") << "moves go to the news list";
    Tap(BackAction);
    EXPECT_FALSE(menu->newsMode);
    Tap(DownAction);
    EXPECT_EQ(menu->SelectedOption(), "Settings");
}

TEST_F(MainMenuTest, SpaceOpensTheControlsButNotWhileTheNewsHaveTheInput) {
    // Sends a real key event through the input system and runs a frame, so that press and release
    // fall in separate frames.
    auto space = [this](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_SPACE;
        engine::Input::ProcessEvent(event);
        driver.Step();
    };
    menu->newsMode = true;
    // A whole press and release is made while the news have the input, so neither half may open
    // the controls, nor be remembered for later.
    space(true);
    space(false);
    EXPECT_TRUE(opened.empty());
    menu->newsMode = false;
    space(true);
    EXPECT_TRUE(opened.empty()) << "opened when the key is let go";
    space(false);
    EXPECT_EQ(opened, std::vector<std::string>{"controls"});
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(MainMenuTest, OnStartTheLobbyReopensAfterAnOnlineGameOrWhileConnectedAndSongSelectAfterASong) {
    // The cases fix the order of precedence: a return from an online game comes before a return
    // from a song, and that comes before a mere connection. With none of them the menu stays open.
    struct Case {
        bool backFromOnline, backFromSong, connected;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {true, true, false, {"online"}},
        {false, true, true, {"song select"}},
        {false, false, true, {"online"}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Another Main Menu");
        object->SetActive(false);
        auto* another = object->AddComponent<MainMenu>();
        std::vector<std::string> shown;
        // The cases are const, so the flags are copied into variables that the links can clear.
        bool backFromOnline = c.backFromOnline, backFromSong = c.backFromSong;
        another->links.OpenSongSelect = [&] { shown.push_back("song select"); };
        another->links.openOnline = [&] { shown.push_back("online"); };
        // std::exchange hands out the old value and sets the flag to false in one go, so asking a
        // second time gives false.
        another->links.takeReturnToOnlineMenu = [&] { return std::exchange(backFromOnline, false); };
        another->links.takeReturnToSongSelect = [&] { return std::exchange(backFromSong, false); };
        another->links.onlineConnected = [&] { return c.connected; };
        object->SetActive(true);
        driver.Step();
        EXPECT_EQ(shown, c.opened) << c.backFromOnline << c.backFromSong << c.connected;
        // The menu hides exactly when it opened something else.
        EXPECT_EQ(object->activeSelf(), c.opened.empty());
        EXPECT_FALSE(backFromOnline) << "the flag is cleared once taken";
        // The menu is removed and a frame is run before the next case, so two of these extra menus
        // are not active together.
        engine::Object::Destroy(object);
        driver.Step();
    }
}

}  // namespace
