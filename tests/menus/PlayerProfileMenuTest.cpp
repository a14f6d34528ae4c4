// Joining seats with Start and choosing Guest, a stored profile or a new one on the profile panels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "StrikeCore/Settings.h"
#include "menus/settings/PlayerProfileMenu.h"
#include "menus/settings/ProfileOptions.h"
#include "shell/Localizer.h"
#include "tests/menus/MenuFixture.h"

namespace {

using zanvel::PlayerProfileMenu;

constexpr int ConfirmAction = 0;
constexpr int BackAction = 1;
constexpr int DownAction = 14;
constexpr int UpAction = 5;
using Page = PlayerProfileMenu::Page;
constexpr int StartAction = PlayerProfileMenu::StartAction;

// One panel for each of the four seats, all working on the fixture's profile store. Input goes
// through Tap, which runs two frames, so most results can be checked straight after it.
class PlayerProfileMenuTest : public menustest::MenuFixture {
protected:
    PlayerProfileMenuTest() {
        // The cached settings file goes by its config name, not by the test's folder, so it is
        // dropped before and after each test to keep one test's profiles out of the next.
        StrikeCore::Settings::DeleteFullFileCache(zanvel::ProfileStore::ConfigName);
        // Input players outlive a test, and a seated player's Start does not join again, so the
        // mark is cleared here as well as in the destructor.
        for (int player = 0; player < engine::Input::PlayerCount; ++player) engine::Input::GetPlayer(player).isPlaying = false;
        for (int seat = 0; seat < 4; ++seat) {
            engine::GameObject* object = engine::GameObject::Create("Profile" + std::to_string(seat));
            auto* panel = object->AddComponent<PlayerProfileMenu>();
            panel->slotIndex = seat;
            panel->profileStore = store.get();
            // Labels and check marks are added in pairs, so the same row index fits both lists;
            // the switch test relies on this when it looks up a check by cursorRow.
            for (int i = 0; i < 5; ++i) {
                engine::GameObject* row = engine::GameObject::Create("Row", object->transform());
                panel->textObjects.push_back(row->AddComponent<engine::ui::Text>());
                engine::GameObject* check = engine::GameObject::Create("Check", object->transform());
                panel->optionChecks.push_back(check->AddComponent<engine::ui::Text>());
            }
            // Fixed names make the value lists predictable: the highway list is expected to hold
            // exactly these two after "Random".
            panel->choices = [] { return zanvel::ProfileOptions::Choices{{"Night", "Stone"}, {"DefaultColors", "Neon"}}; };
            panels[static_cast<size_t>(seat)] = panel;
        }
        // Runs the panels' first frame, so that a test can read their text before it sends any
        // input.
        driver.Step();
    }
    ~PlayerProfileMenuTest() override {
        StrikeCore::Settings::DeleteFullFileCache(zanvel::ProfileStore::ConfigName);
        for (int player = 0; player < engine::Input::PlayerCount; ++player) engine::Input::GetPlayer(player).isPlaying = false;
    }

    void Type(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event is zeroed and the last byte is left alone, so the text stays terminated even
        // when it is cut. Newline and backspace are sent this way too, as characters within the
        // text.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        engine::Input::ProcessEvent(event);
        driver.Step();
    }

    std::string StoredProfiles() const {
        std::ifstream in(data / "profiles.ini", std::ios::binary);
        std::ostringstream text;
        // A file that could not be opened yields an empty string, so a missing file shows up as
        // missing text in the checks.
        text << in.rdbuf();
        return text.str();
    }

    // The player name of each section of the stored file.
    std::map<std::string, std::string> StoredNames() const {
        std::map<std::string, std::string> names;
        std::istringstream lines(StoredProfiles());
        std::string line, section;
        while (std::getline(lines, line)) {
            // "[profile0]" has its closing bracket at index 9, so 8 characters are taken from
            // index 1: "profile0". The section is kept for the lines that follow it.
            if (line.size() > 2 && line.front() == '[') section = line.substr(1, line.find(']') - 1);
            // Searching backwards from position 0 matches at the start of the line and nowhere
            // else. The prefix is 14 characters long, so the rest is the name.
            if (line.rfind("player_name = ", 0) == 0) names[section] = line.substr(14);
        }
        return names;
    }

    zanvel::PlayerSlot& SeatOf(int seat) { return *session.playerSlots[static_cast<size_t>(seat)]; }

    // Seat 0 joined by player 0 with the stored profile of that name (made when missing) chosen.
    zanvel::PlayerProfile& SeatWithProfile(const std::string& name) {
        // Meant for an empty store: the name is used in that case alone, and the confirm below
        // takes the first option of the list, which is then the new profile.
        if (store->profiles().empty()) store->RenameProfile(*store->GetOrCreateProfile(false, false), name);
        Tap(StartAction);
        Tap(ConfirmAction);
        // The seat leaves its profile menu a frame after the choice; tests that go on to press
        // Start need it to have left.
        driver.Step();
        return *SeatOf(0).profile;
    }

    // Moves the cursor of seat 0's panel to the option with that text and confirms it.
    void Choose(const std::string& option) {
        PlayerProfileMenu& panel = *panels[0];
        const auto& options = panel.menuStrings;
        // The iterator points into the panel's own list, which must stay unchanged while the
        // cursor moves. Confirming comes last because it may replace that list.
        const auto found = std::find(options.begin(), options.end(), option);
        // A missing option ends this helper, not the calling test, which carries on with its own
        // checks.
        ASSERT_NE(found, options.end()) << option;
        while (panel.SelectedIndex() < found - options.begin()) Tap(DownAction);
        while (panel.SelectedIndex() > found - options.begin()) Tap(UpAction);
        Tap(ConfirmAction);
    }

    std::array<PlayerProfileMenu*, 4> panels{};
};

TEST_F(PlayerProfileMenuTest, StartJoinsTheLowestFreeSeatAndOffersTheProfiles) {
    EXPECT_EQ(panels[0]->shownText(), zanvel::Localizer::Instance().Translate("PRESS START"));
    store->RenameProfile(*store->GetOrCreateProfile(false, false), "Robin");

    // From here on seat and player numbers differ: player 1 holds seat 0, and player 0 will hold
    // seat 1.
    Tap(StartAction, 1);
    ASSERT_EQ(SeatOf(0).inputPlayer, &engine::Input::GetPlayer(1)) << "the first press joins seat 0";
    EXPECT_TRUE(SeatOf(0).usingProfilePanel);
    EXPECT_EQ(panels[0]->menuStrings, (std::vector<std::string>{"Robin", "Guest", "Create Profile"}));

    Tap(StartAction, 1);
    EXPECT_EQ(SeatOf(1).inputPlayer, nullptr) << "a player already seated does not join again";
    Tap(StartAction, 0);
    EXPECT_EQ(SeatOf(1).inputPlayer, &engine::Input::GetPlayer(0)) << "the next player joins seat 1";

    // The list starts on "Robin", so one step down is "Guest".
    Tap(DownAction, 1);
    Tap(ConfirmAction, 1);
    ASSERT_TRUE(SeatOf(0).profile);
    EXPECT_TRUE(SeatOf(0).profile->isGuestProfile) << "seat 0 took Guest";
    // Seat 1's cursor has not moved and still stands on "Robin", which is free because seat 0 took
    // a guest.
    Tap(ConfirmAction, 0);
    ASSERT_TRUE(SeatOf(1).profile);
    EXPECT_EQ(SeatOf(1).profile->playerName.CurrentValue(), "Robin");
    EXPECT_EQ(panels[1]->shownText(), "Robin");
    driver.Step();
    EXPECT_FALSE(SeatOf(1).usingProfilePanel) << "the seat leaves its profile menu after choosing";
    // A guest profile counts as claimed just like a stored one.
    EXPECT_EQ(store->claimedCount(), 2);
}

TEST_F(PlayerProfileMenuTest, BackingOutOfTheListGivesTheSeatBack) {
    Tap(StartAction, 2);
    ASSERT_EQ(SeatOf(0).inputPlayer, &engine::Input::GetPlayer(2));
    Tap(BackAction, 2);
    EXPECT_EQ(SeatOf(0).inputPlayer, nullptr);
    // Giving the seat back must clear the input player's mark too, not just the seat's pointer to
    // it.
    EXPECT_FALSE(engine::Input::GetPlayer(2).isPlaying);
    driver.Step();
    EXPECT_EQ(panels[0]->shownText(), zanvel::Localizer::Instance().Translate("PRESS START"));
}

TEST_F(PlayerProfileMenuTest, CreateProfileTypesASanitisedNameAndClaimsTheNewProfile) {
    Tap(StartAction, 0);
    // With no stored profiles the list begins with "Guest", so one step down reaches "Create
    // Profile".
    Tap(DownAction);
    Tap(ConfirmAction);
    ASSERT_TRUE(panels[0]->typingName());
    // The leading space and the two bytes of the accented letter are dropped, the slashes and dots
    // stay, and the rest is cut at 15 characters, which ends the name in "name t".
    Type(" Jo\xC3\xA9/..\\x  name too long");
    EXPECT_EQ(panels[0]->shownText(), "Jo/..\\x  name t");
    Type("\n");
    ASSERT_FALSE(panels[0]->typingName());
    ASSERT_TRUE(SeatOf(0).profile);
    EXPECT_FALSE(SeatOf(0).profile->isGuestProfile);
    EXPECT_EQ(SeatOf(0).profile->playerName.CurrentValue(), "Jo/..\\x  name t");
    ASSERT_EQ(store->profiles().size(), 1u);

    // The name is stored as a value: it never becomes a file or folder of its own.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
        files.push_back(entry.path().filename().string());
    }
    // Used as a path, the typed name would end in a part containing "name", so that word would
    // turn up among the files.
    for (const std::string& file : files) EXPECT_EQ(file.find("name"), std::string::npos) << file;
}

TEST_F(PlayerProfileMenuTest, StartOpensTheOptionsWhoseSwitchesAndValueListsChangeTheProfile) {
    zanvel::PlayerProfile& profile = SeatWithProfile("Robin");
    ASSERT_EQ(panels[0]->page(), Page::Closed);
    EXPECT_FALSE(SeatOf(0).usingProfilePanel);

    Tap(StartAction);
    ASSERT_EQ(panels[0]->page(), Page::Options);
    EXPECT_EQ(panels[0]->menuStrings, zanvel::ProfileOptions::Guitar);
    EXPECT_TRUE(SeatOf(0).usingProfilePanel) << "the other menus leave the seat to its panel";

    // A switch flips and its row shows a check mark.
    const bool lefty = profile.leftyFlip.GetBoolValue();
    Choose("Lefty Flip");
    EXPECT_NE(profile.leftyFlip.GetBoolValue(), lefty);
    // The row's text is empty when the switch is off. If lefty was true, the flip turned it off
    // and the text must be empty; if it was false, the text must not be.
    EXPECT_EQ(panels[0]->optionChecks[static_cast<size_t>(panels[0]->cursorRow)]->text.empty(), lefty);
    Choose("Lefty Flip");
    EXPECT_EQ(profile.leftyFlip.GetBoolValue(), lefty);

    // Note speed: the list runs from the maximum down; the cursor starts on the current value, one
    // row down is one step less.
    profile.noteSpeed.SetCurrentValue(7);
    Choose("Note Speed");
    ASSERT_EQ(panels[0]->page(), Page::ValueList);
    EXPECT_EQ(panels[0]->menuStrings.size(), 100u);
    EXPECT_EQ(panels[0]->SelectedOption(), "7");
    Tap(DownAction);
    Tap(ConfirmAction);
    EXPECT_EQ(profile.noteSpeed.CurrentValue(), 6);
    EXPECT_EQ(panels[0]->page(), Page::Options);
    EXPECT_EQ(panels[0]->SelectedOption(), "Note Speed") << "back on the option it came from";

    // Backing out of a value list leaves the profile as it was.
    Choose("Highway Length");
    EXPECT_EQ(panels[0]->SelectedOption(), std::to_string(profile.highwayLength.CurrentValue()) + "%");
    // The cursor moves before backing out, so a value applied by mere movement would be noticed.
    Tap(DownAction);
    Tap(BackAction);
    EXPECT_EQ(profile.highwayLength.CurrentValue(), 100);
    EXPECT_EQ(panels[0]->page(), Page::Options);

    Choose("Highway");
    EXPECT_EQ(panels[0]->menuStrings, (std::vector<std::string>{"Random", "Night", "Stone"}));
    // From "Random" at index 0, two steps reach "Stone" at index 2.
    Tap(DownAction);
    Tap(DownAction);
    Tap(ConfirmAction);
    EXPECT_EQ(profile.highwayName.CurrentValue(), "Stone");

    // A drum kit resets the modifiers, plays drums and has the drum options.
    profile.noteModifier = StrikeCore::Modifier::AllStrums;
    // The modifier was set directly on the profile just above, so there is something for the
    // change of controller to reset.
    Choose("Controller");
    Tap(DownAction);
    Tap(DownAction);
    Tap(ConfirmAction);
    EXPECT_EQ(profile.controllerType.CurrentValue(), 2);
    EXPECT_EQ(profile.noteModifier, StrikeCore::Modifier::None);
    EXPECT_EQ(profile.instrument, zanvel::PlayerProfile::InstrumentForController(2));
    // The option list is rebuilt as soon as the controller is chosen, without closing the panel.
    EXPECT_EQ(panels[0]->menuStrings, zanvel::ProfileOptions::Drums);

    // Red closes the options and saves the profile; the seat is the menus' again a frame later.
    Tap(BackAction);
    EXPECT_EQ(panels[0]->page(), Page::Closed);
    EXPECT_FALSE(SeatOf(0).usingProfilePanel);
    // Read after the panel has closed, since closing is what saves; the three lines below are
    // choices made earlier in this test.
    const std::string stored = StoredProfiles();
    for (const char* line : {"controller_type = 2", "note_speed = 6", "highway_name = Stone"})
        EXPECT_NE(stored.find(line), std::string::npos) << line << " in\n" << stored;
}

TEST_F(PlayerProfileMenuTest, RenameTypesANewNameAndDropOutGivesTheSeatAndProfileBack) {
    zanvel::PlayerProfile& profile = SeatWithProfile("Robin");
    Tap(StartAction);
    Choose("Options");
    ASSERT_EQ(panels[0]->menuStrings, zanvel::ProfileOptions::Profile);
    Choose("Rename Profile");
    ASSERT_TRUE(panels[0]->typingName());
    EXPECT_EQ(panels[0]->shownText(), "Robin") << "renaming starts from the current name";
    // Three backspaces turn "Robin" into "Ro", "bert" makes it "Robert", the accented letter is
    // dropped and the newline confirms.
    Type("\b\b\bbert\xC3\xA9\n");
    driver.Step();  // the keyboard's menu keys are heard again once the confirming key is up
    EXPECT_FALSE(panels[0]->typingName());
    EXPECT_EQ(profile.playerName.CurrentValue(), "Robert");
    EXPECT_EQ(panels[0]->page(), Page::ProfileOptions);

    // Red goes back to the options with "Options" selected, then "Drop Out" leaves the seat.
    Tap(BackAction);
    EXPECT_EQ(panels[0]->SelectedOption(), "Options");
    Choose("Drop Out");
    EXPECT_EQ(SeatOf(0).inputPlayer, nullptr);
    EXPECT_FALSE(SeatOf(0).profile);
    EXPECT_FALSE(engine::Input::GetPlayer(0).isPlaying);
    EXPECT_EQ(store->claimedCount(), 0);
    driver.Step();
    EXPECT_EQ(panels[0]->shownText(), zanvel::Localizer::Instance().Translate("PRESS START"));
    // The profile is free to take again.
    Tap(StartAction);
    // The same profile is offered under its new name, which shows that dropping out released the
    // claim and kept the rename.
    EXPECT_EQ(panels[0]->menuStrings, (std::vector<std::string>{"Robert", "Guest", "Create Profile"}));
}

TEST_F(PlayerProfileMenuTest, DeletingAsksFirstRenumbersTheRestAndNeverDeletesAGuest) {
    // Created in this order they are stored as profile0, profile1 and profile2, which the
    // renumbering check below depends on.
    for (const char* name : {"Ann", "Bo", "Cy"}) store->RenameProfile(*store->GetOrCreateProfile(false, false), name);
    Tap(StartAction);
    Tap(DownAction);
    Tap(ConfirmAction);  // Bo, stored as profile1
    ASSERT_EQ(SeatOf(0).profile->playerName.CurrentValue(), "Bo");
    driver.Step();

    Tap(StartAction);
    Choose("Options");
    Choose("Delete Profile");
    ASSERT_EQ(panels[0]->page(), Page::ConfirmDelete);
    EXPECT_EQ(panels[0]->shownText(), "Are you sure?");
    EXPECT_EQ(panels[0]->SelectedOption(), "No") << "the safe answer is the one under the cursor";
    Tap(ConfirmAction);
    EXPECT_EQ(panels[0]->page(), Page::ProfileOptions);
    EXPECT_EQ(panels[0]->SelectedOption(), "Delete Profile");
    EXPECT_EQ(store->profiles().size(), 3u);

    // Answering "No" left the cursor on "Delete Profile", so a single confirm brings the question
    // up again.
    Tap(ConfirmAction);
    Choose("Yes");
    EXPECT_EQ(SeatOf(0).inputPlayer, nullptr);
    EXPECT_EQ(store->claimedCount(), 0);
    // Bo was profile1; with that section gone Cy moves down from profile2, so the numbers stay
    // without a gap. The names are read back from the file, not from the store.
    EXPECT_EQ(StoredNames(), (std::map<std::string, std::string>{{"profile0", "Ann"}, {"profile1", "Cy"}}));

    // A guest has nothing stored: "Delete Profile" asks nothing and keeps the seat.
    driver.Step();
    Tap(StartAction);
    Choose("Guest");
    driver.Step();
    Tap(StartAction);
    Choose("Options");
    Choose("Delete Profile");
    EXPECT_EQ(panels[0]->page(), Page::ProfileOptions);
    // The profile is dereferenced next, so a seat that lost it must stop the test here.
    ASSERT_TRUE(SeatOf(0).profile);
    EXPECT_TRUE(SeatOf(0).profile->isGuestProfile);
    EXPECT_EQ(store->claimedCount(), 1);
}

}  // namespace
