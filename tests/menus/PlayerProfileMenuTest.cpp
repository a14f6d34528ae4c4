// Joining seats with Start and choosing Guest, a stored profile or a new one on the profile panels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "menus/settings/PlayerProfileMenu.h"
#include "shell/Localizer.h"
#include "tests/menus/MenuFixture.h"

namespace {

using zanvel::PlayerProfileMenu;

constexpr int ConfirmAction = 0;
constexpr int BackAction = 1;
constexpr int DownAction = 14;
constexpr int StartAction = PlayerProfileMenu::StartAction;

class PlayerProfileMenuTest : public menustest::MenuFixture {
protected:
    PlayerProfileMenuTest() {
        for (int player = 0; player < engine::Input::PlayerCount; ++player) engine::Input::GetPlayer(player).isPlaying = false;
        for (int seat = 0; seat < 4; ++seat) {
            engine::GameObject* object = engine::GameObject::Create("Profile" + std::to_string(seat));
            auto* panel = object->AddComponent<PlayerProfileMenu>();
            panel->slotIndex = seat;
            panel->profileStore = store.get();
            for (int i = 0; i < 5; ++i) {
                engine::GameObject* row = engine::GameObject::Create("Row", object->transform());
                panel->textObjects.push_back(row->AddComponent<engine::ui::Text>());
            }
            panels[static_cast<size_t>(seat)] = panel;
        }
        driver.Step();
    }
    ~PlayerProfileMenuTest() override {
        for (int player = 0; player < engine::Input::PlayerCount; ++player) engine::Input::GetPlayer(player).isPlaying = false;
    }

    void Type(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        engine::Input::ProcessEvent(event);
        driver.Step();
    }

    zanvel::PlayerSlot& SeatOf(int seat) { return *session.playerSlots[static_cast<size_t>(seat)]; }

    std::array<PlayerProfileMenu*, 4> panels{};
};

TEST_F(PlayerProfileMenuTest, StartJoinsTheLowestFreeSeatAndOffersTheProfiles) {
    EXPECT_EQ(panels[0]->shownText(), zanvel::Localizer::Instance().Translate("PRESS START"));
    store->RenameProfile(*store->GetOrCreateProfile(false, false), "Robin");

    Tap(StartAction, 1);
    ASSERT_EQ(SeatOf(0).inputPlayer, &engine::Input::GetPlayer(1)) << "the first press joins seat 0";
    EXPECT_TRUE(SeatOf(0).usingProfilePanel);
    EXPECT_EQ(panels[0]->menuStrings, (std::vector<std::string>{"Robin", "Guest", "Create Profile"}));

    Tap(StartAction, 1);
    EXPECT_EQ(SeatOf(1).inputPlayer, nullptr) << "a player already seated does not join again";
    Tap(StartAction, 0);
    EXPECT_EQ(SeatOf(1).inputPlayer, &engine::Input::GetPlayer(0)) << "the next player joins seat 1";

    Tap(DownAction, 1);
    Tap(ConfirmAction, 1);
    ASSERT_TRUE(SeatOf(0).profile);
    EXPECT_TRUE(SeatOf(0).profile->isGuestProfile) << "seat 0 took Guest";
    Tap(ConfirmAction, 0);
    ASSERT_TRUE(SeatOf(1).profile);
    EXPECT_EQ(SeatOf(1).profile->playerName.CurrentValue(), "Robin");
    EXPECT_EQ(panels[1]->shownText(), "Robin");
    driver.Step();
    EXPECT_FALSE(SeatOf(1).usingProfilePanel) << "the seat leaves its profile menu after choosing";
    EXPECT_EQ(store->claimedCount(), 2);
}

TEST_F(PlayerProfileMenuTest, BackingOutOfTheListGivesTheSeatBack) {
    Tap(StartAction, 2);
    ASSERT_EQ(SeatOf(0).inputPlayer, &engine::Input::GetPlayer(2));
    Tap(BackAction, 2);
    EXPECT_EQ(SeatOf(0).inputPlayer, nullptr);
    EXPECT_FALSE(engine::Input::GetPlayer(2).isPlaying);
    driver.Step();
    EXPECT_EQ(panels[0]->shownText(), zanvel::Localizer::Instance().Translate("PRESS START"));
}

TEST_F(PlayerProfileMenuTest, CreateProfileTypesASanitisedNameAndClaimsTheNewProfile) {
    Tap(StartAction, 0);
    Tap(DownAction);
    Tap(ConfirmAction);
    ASSERT_TRUE(panels[0]->typingName());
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
    for (const std::string& file : files) EXPECT_EQ(file.find("name"), std::string::npos) << file;
}

}  // namespace
