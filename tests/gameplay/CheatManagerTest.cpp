// Hidden button sequences matched per seat with scripted presses, and the hidden modes' registration.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/CheatManager.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/NoteBomber.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/BaseMenu.h"

namespace {

using zanvel::CheatManager;
namespace Action = engine::InputAction;

// Two seats with injected input share one session, and a three-button sequence is registered for
// both. Its callback appends the completing seat to completedBy, so a test reads from that one
// vector who finished, how often and in which order.
class CheatManagerTest : public ::testing::Test {
protected:
    CheatManagerTest() {
        // The manager and the tests work on this session through a global pointer. The session
        // dies with the fixture, so the destructor has to clear the pointer.
        zanvel::GameplaySession::SetCurrent(&session);
        for (int seat = 0; seat < 2; ++seat) {
            // The input players come from a static accessor and outlive a test, so every action is
            // set to 0 for both seats before anything is registered.
            for (int action = 0; action < Action::Count; ++action) engine::Input::GetPlayer(seat).SetInjectedAction(action, 0);
            session.playerSlots[static_cast<std::size_t>(seat)]->inputPlayer = &engine::Input::GetPlayer(seat);
        }
        driver.Step();
        manager = &CheatManager::Ensure();
        // The null seat leaves the sequence open to both seats; the removal test passes a player
        // slot here to restrict it. The returned number is the index into cheats().
        slot = manager->RegisterCheat("Test", {Action::Yellow, Action::Blue, Action::Orange}, [this](int seat) { completedBy.push_back(seat); },
                                      nullptr, true);
    }
    ~CheatManagerTest() override {
        zanvel::GameplaySession::SetCurrent(nullptr);
        // The flag is static and the hidden-modes test turns it on, so it has to be cleared here
        // for later tests.
        zanvel::BaseMenu::chaosMode = false;
    }

    // Presses go down together in one frame and come up in the next.
    void Press(std::vector<std::pair<int, int>> seatActions) {
        // All presses are queued before the frame runs, so two seats can press in the same frame.
        // The release frame between calls makes Yellow, Yellow two separate presses.
        for (auto [seat, action] : seatActions) driver.InjectInput({0, seat, action, engine::ScriptedInput::Kind::Down, 1});
        driver.Step();
        for (auto [seat, action] : seatActions) driver.InjectInput({0, seat, action, engine::ScriptedInput::Kind::Up, 0});
        driver.Step();
    }
    void Enter(int seat, const std::vector<int>& actions) {
        for (int action : actions) Press({{seat, action}});
    }

    engine::TestDriver driver;
    zanvel::GameplaySession session;
    CheatManager* manager = nullptr;
    int slot = -1;
    std::vector<int> completedBy;
};

TEST_F(CheatManagerTest, TheWholeSequenceCallsBackWithTheSeatAndNeedsNoHurry) {
    Enter(1, {Action::Yellow, Action::Blue});
    driver.Step(300);  // five seconds without a press
    Enter(1, {Action::Orange});
    EXPECT_EQ(completedBy, std::vector<int>{1});
    Enter(1, {Action::Yellow, Action::Blue, Action::Orange});
    EXPECT_EQ(completedBy, (std::vector<int>{1, 1}));
}

TEST_F(CheatManagerTest, AWrongButtonEndsTheAttemptAndTheFirstActionStartsANewOne) {
    // Red arrives where Orange is due and ends the attempt. The Orange after it cannot begin
    // another, since an attempt begins with Yellow.
    Enter(0, {Action::Yellow, Action::Blue, Action::Red, Action::Orange});
    EXPECT_TRUE(completedBy.empty());
    EXPECT_FALSE(manager->cheats()[static_cast<std::size_t>(slot)]->running);
    // The second Yellow ends the attempt without opening a new one, so Blue and Orange find
    // nothing running.
    Enter(0, {Action::Yellow, Action::Yellow, Action::Blue, Action::Orange});
    EXPECT_TRUE(completedBy.empty()) << "the second yellow is a wrong button of the first attempt";
    Enter(0, {Action::Yellow, Action::Blue, Action::Orange});
    EXPECT_EQ(completedBy, std::vector<int>{0});
}

TEST_F(CheatManagerTest, OnlyTheFirstSeatToStartGetsTheAttempt) {
    Press({{0, Action::Yellow}, {1, Action::Yellow}});
    Press({{0, Action::Blue}, {1, Action::Blue}});
    Press({{0, Action::Orange}, {1, Action::Orange}});
    EXPECT_EQ(completedBy, std::vector<int>{0});
    // Seat 1 pressed the same buttons in the same frames, yet neither a second completion nor a
    // leftover routine may remain.
    ASSERT_EQ(manager->cheats()[static_cast<std::size_t>(slot)]->routines.size(), 0u);
}

TEST_F(CheatManagerTest, SeatRestrictionsRemovalAndSlotReuse) {
    // Adding 10 tells this callback from the fixture's: seat 1 completing it records 11, not 1.
    const int second = manager->RegisterCheat("Seat one", {Action::Orange, Action::Orange}, [this](int seat) { completedBy.push_back(10 + seat); },
                                              session.playerSlots[1].get(), true);
    Enter(0, {Action::Orange, Action::Orange});
    EXPECT_TRUE(completedBy.empty());
    Enter(1, {Action::Orange, Action::Orange});
    EXPECT_EQ(completedBy, std::vector<int>{11});

    // The attempt is left one button in, so the removal hits a running sequence.
    Press({{0, Action::Yellow}});
    manager->StopCheatRoutines(slot);
    Enter(0, {Action::Blue, Action::Orange});
    EXPECT_EQ(completedBy, std::vector<int>{11}) << "a removed sequence's attempt ends with it";
    EXPECT_EQ(manager->cheats()[static_cast<std::size_t>(second)]->slot, second) << "the others keep their slots";
    // The freed index is handed out again, and a null callback is accepted at registration.
    EXPECT_EQ(manager->RegisterCheat("Reuse", {Action::Green}, nullptr, nullptr, true), slot);
    // No sequence was given index 99; the call must simply return.
    manager->StopCheatRoutines(99);
}

TEST_F(CheatManagerTest, HiddenModesRegisterOnceAcrossDisableAndEnableAndTurnOnTheBomberLook) {
    engine::GameObject* object = engine::GameObject::Create("Bomber");
    auto* bomber = object->AddComponent<zanvel::NoteBomber>();
    bomber->bomberObject = engine::GameObject::Create("Shown");
    bomber->bomberObject->SetActive(false);
    driver.Step();
    // Switching the object off and on repeats its enabling, which must not add the two sequences a
    // second time.
    object->SetActive(false);
    object->SetActive(true);
    driver.Step();
    int bombers = 0, aprils = 0;
    for (const auto& entry : manager->cheats()) {
        // Entries can be null, so they are skipped before the name is read.
        if (!entry) continue;
        bombers += entry->name == "NoteBomber" ? 1 : 0;
        aprils += entry->name == "AprilFools" ? 1 : 0;
    }
    EXPECT_EQ(bombers, 1);
    EXPECT_EQ(aprils, 1);

    Enter(0, zanvel::NoteBomber::BomberSequence);
    EXPECT_TRUE(zanvel::BaseMenu::chaosMode);
    EXPECT_TRUE(bomber->bomberObject->activeSelf());
    // The hidden game is not in this test's scenes: its sequence is harmless.
    Enter(0, zanvel::NoteBomber::AprilFoolsSequence);
    driver.Step();
}

}  // namespace
