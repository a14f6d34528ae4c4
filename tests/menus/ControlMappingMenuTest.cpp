// The controls window: a player picks an action, presses the key it should have, and the binding is
// saved with the keyboard's map in the data folder and works at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/Paths.h"
#include "input/ControllerMapStore.h"
#include "menus/ControlMappingMenu.h"
#include "tests/menus/MenuFixture.h"

namespace {

namespace fs = std::filesystem;
using zanvel::ControlMappingMenu;

void Key(engine::Key key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    engine::Input::ProcessEvent(event);
}

class ControlMappingMenuTest : public menustest::MenuFixture {
protected:
    ~ControlMappingMenuTest() override {
        // Later tests read the keyboard with its default map again.
        fs::remove_all(MapsFolder());
        engine::Input::GetPlayer(0).ReloadMaps();
    }
    static fs::path MapsFolder() { return engine::Paths::DataFolder() / engine::ControllerMapStore::FolderName; }
};

TEST_F(ControlMappingMenuTest, ThePressedKeyIsBoundToTheChosenActionSavedAndHeardAtOnce) {
    Join(0);
    bool closed = false;
    auto& controls = MakeMenu<ControlMappingMenu>(0, 6);
    controls.onClose = [&] { closed = true; };
    ASSERT_TRUE(ControlMappingMenu::IsOpen());
    ASSERT_EQ(controls.menuStrings.front(), "Green Fret");

    Down(engine::InputAction::Confirm);
    driver.Step();
    EXPECT_EQ(controls.status(), "Press the new button for Green Fret");
    EXPECT_FALSE(controls.waitingForInput()) << "the confirming button is not taken as the new one";
    Up(engine::InputAction::Confirm);
    driver.Step(2);
    ASSERT_TRUE(controls.waitingForInput());

    Key(engine::Key::Z, true);
    driver.Step();
    EXPECT_FALSE(controls.waitingForInput());
    EXPECT_EQ(controls.status(), "The binding was saved");
    EXPECT_FALSE(fs::is_empty(MapsFolder()));
    Key(engine::Key::Z, false);
    driver.Step();
    Key(engine::Key::Z, true);
    driver.Step();
    EXPECT_TRUE(engine::Input::GetPlayer(0).GetButtonDown(engine::InputAction::Green));
    Key(engine::Key::Z, false);
    driver.Step(2);

    // Red leaves the window, which hands back to the menu that opened it.
    Tap(engine::InputAction::Cancel);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ControlMappingMenu::IsOpen());
    // Opened again, it asks afresh.
    controls.gameObject()->SetActive(true);
    EXPECT_EQ(controls.status(), "Choose an action to bind");
}

}  // namespace
