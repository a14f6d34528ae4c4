#pragma once
// Menus driven the way the game drives them: a headless engine stepped by the test driver, the four
// seats of a game state with a profile claimed in a real profile store, and input injected into the
// seats' input players as the scripted input of the executable would be.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/TestDriver.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileStore.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/BaseMenu.h"
#include "menus/MenuServices.h"
#include "ui/Text.h"
#include "tests/support/TestEnvironment.h"

namespace menustest {

// The game's answers, except that the profile count comes from the test's own store and sounds are
// recorded rather than played.
class TestMenuServices : public zanvel::MenuServices {
public:
    int ProfilesInUse() const override { return store ? store->claimedCount() : 0; }
    void PlaySound(zanvel::SoundEffectId id) const override { sounds.push_back(id); }
    bool SceneChanging() const override { return sceneChanging; }

    zanvel::ProfileStore* store = nullptr;
    bool sceneChanging = false;
    mutable std::vector<zanvel::SoundEffectId> sounds;
};

// A list menu whose hooks write their names down before doing what the base does.
class RecordingMenu : public zanvel::BaseMenu {
public:
    std::vector<std::string> calls;

#define ZANVEL_RECORD(hook) \
    void hook() override {  \
        calls.push_back(#hook); \
        BaseMenu::hook();   \
    }
    ZANVEL_RECORD(Confirm)
    ZANVEL_RECORD(Cancel)
    ZANVEL_RECORD(MoveUp)
    ZANVEL_RECORD(MoveDown)
    ZANVEL_RECORD(OnGreenLongPress)
    ZANVEL_RECORD(OnGreenReleased)
    ZANVEL_RECORD(OnRedLongPress)
    ZANVEL_RECORD(OnYellowPressed)
    ZANVEL_RECORD(OnYellowReleased)
    ZANVEL_RECORD(OnYellowLongPress)
    ZANVEL_RECORD(OnBluePressed)
    ZANVEL_RECORD(OnBlueReleased)
    ZANVEL_RECORD(OnBlueLongPress)
    ZANVEL_RECORD(OnOrangePressed)
    ZANVEL_RECORD(OnOrangeReleased)
    ZANVEL_RECORD(OnOrangeLongPress)
    ZANVEL_RECORD(OnStarPowerPressed)
    ZANVEL_RECORD(OnStartPressed)
    ZANVEL_RECORD(OnUpReleased)
    ZANVEL_RECORD(OnDownReleased)
    ZANVEL_RECORD(NavigateLeft)
    ZANVEL_RECORD(NavigateRight)
#undef ZANVEL_RECORD

    // The hooks called since the last look, then forgotten.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class MenuFixture : public ::testing::Test {
protected:
    explicit MenuFixture(engine::TestDriverOptions options = {.frameDelta = 1.0 / 64.0}) : driver(options) {
        zanvel::GameplaySession::SetCurrent(&session);
        zanvel::MenuServices::Install(services);
        store = std::make_unique<zanvel::ProfileStore>(data.path(), data.path());
        services->store = store.get();
        // The input players outlive the engine between tests: let go of whatever an earlier test held,
        // and let one frame pass so that those releases are not seen by this test's menus.
        for (int player = 0; player < zanvel::PlayerSlot::SeatCount; ++player) {
            for (int action = 0; action < engine::InputAction::Count; ++action) {
                engine::Input::GetPlayer(player).SetInjectedAction(action, 0);
            }
        }
        driver.Step();
    }
    ~MenuFixture() override {
        zanvel::MenuServices::Install(nullptr);
        zanvel::GameplaySession::SetCurrent(nullptr);
        zanvel::BaseMenu::chaosMode = false;
    }

    // A local player on the seat, with a guest profile claimed for them.
    zanvel::PlayerSlot& Join(int seat) {
        auto& slot = *session.playerSlots[static_cast<size_t>(seat)];
        slot.inputPlayer = &engine::Input::GetPlayer(seat);
        slot.profile = store->GetOrCreateProfile(true, false);
        store->ClaimProfile(*slot.profile);
        return slot;
    }

    // A menu of `options` options shown in `rows` row labels, started (its first frame has run).
    template <class Menu = RecordingMenu>
    Menu& MakeMenu(int options, int rows, void (*configure)(Menu&) = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Menu");
        object->SetActive(false);
        Menu* menu = object->AddComponent<Menu>();
        for (int i = 0; i < options; ++i) menu->menuStrings.push_back("Option " + std::to_string(i));
        for (int i = 0; i < rows; ++i) {
            engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i), object->transform());
            menu->textObjects.push_back(row->AddComponent<engine::ui::Text>());
        }
        if (configure) configure(*menu);
        object->SetActive(true);
        driver.Step();
        return *menu;
    }

    void Down(int action, int player = 0) { driver.InjectInput({0, player, action, engine::ScriptedInput::Kind::Down, 1}); }
    void Up(int action, int player = 0) { driver.InjectInput({0, player, action, engine::ScriptedInput::Kind::Up, 0}); }
    // Pressed in one frame, released in the next.
    void Tap(int action, int player = 0) {
        Down(action, player);
        driver.Step();
        Up(action, player);
        driver.Step();
    }

    engine::TestDriver driver;
    testsupport::TempDir data{"menus"};
    zanvel::GameplaySession session;
    std::shared_ptr<TestMenuServices> services = std::make_shared<TestMenuServices>();
    std::unique_ptr<zanvel::ProfileStore> store;
};

}  // namespace menustest
