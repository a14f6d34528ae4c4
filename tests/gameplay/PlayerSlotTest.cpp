/*
 * Checks what a PlayerSlot reports about its occupant, from its profile and its input player, and
 * how it gives that player up. The Profile helper makes the occupant and CymbalMap the drum
 * bindings, and the case tables combine them with real engine input players. The last test works
 * on the global engine::Input, so it depends on a strict order: a call before Init, the switching
 * after it, and Shutdown at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "tests/gameplay/ProfileServicesStub.h"

using namespace zanvel;

namespace {

// The defaults describe a local human with a guitar controller, so a call names only what differs.
std::shared_ptr<PlayerProfile> Profile(bool remote = false, bool bot = false, int controller = 0) {
    auto profile = std::make_shared<PlayerProfile>(-1, "");
    profile->isRemotePlayer = remote;
    profile->isBot.SetCurrentValue(bot ? 1 : 0);
    profile->controllerType.SetCurrentValue(controller);
    return profile;
}

// A drum kit map that binds a button to every cymbal flag action, or to all but the last.
engine::ControllerMap CymbalMap(bool allFour) {
    engine::ControllerMap map;
    // Button i goes to cymbal action i. The partial map stops after index 2 and leaves the fourth
    // action unbound.
    for (int i = 0; i < (allFour ? 4 : 3); ++i)
        map.Add({PlayerSlot::CymbalFlagActions[static_cast<std::size_t>(i)], {engine::ElementType::Button, i}});
    return map;
}

}  // namespace

TEST(PlayerSlot, TheFourSeatsStartEmpty) {
    const auto seats = PlayerSlot::CreateSeats();
    ASSERT_EQ(seats.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PlayerSlot& seat = *seats[static_cast<std::size_t>(i)];
        EXPECT_EQ(seat.index, i);
        EXPECT_EQ(seat.profile, nullptr);
        EXPECT_EQ(seat.inputPlayer, nullptr);
        EXPECT_EQ(seat.profileMenu, nullptr);
        EXPECT_FALSE(seat.usingProfilePanel || seat.waitForRelease);
        EXPECT_FALSE(seat.IsJoined());
        EXPECT_TRUE(seat.IsVacantOrRemote());
        // The profile is null here, so this also checks that IsBot answers false instead of
        // reading through it.
        EXPECT_FALSE(PlayerSlotChecks::IsBot(seat));
        // Without a profile the type falls back to Guitar, and without an input player the last
        // active kind falls back to Keyboard.
        EXPECT_EQ(seat.GetControllerType(), StrikeCore::ControllerType::Guitar);
        EXPECT_EQ(seat.GetLastActiveControllerType(), engine::ControllerKind::Keyboard);
    }
}

TEST(PlayerSlot, SeatsAnswerWhoSitsThere) {
    ScopedProfileServices services;
    engine::ControllerMapStore maps;
    engine::InputPlayer person(1, false, maps);
    struct Case {
        const char* name;
        std::shared_ptr<PlayerProfile> profile;
        bool hasInput;
        bool joined, vacantOrRemote, remote, bot;
    };
    // Joined depends on the input player alone. Vacant-or-remote holds for a remote profile, or
    // when profile and input are both missing, so a local profile whose input has gone is neither
    // joined nor vacant. Being a bot is independent of being remote.
    const std::vector<Case> cases = {
        {"local person", Profile(false, false, 2), true, true, false, false, false},
        {"local bot", Profile(false, true), true, true, false, false, true},
        {"remote player", Profile(true), false, true, true, true, false},
        {"remote bot", Profile(true, true), false, true, true, true, true},
        {"profile left without input", Profile(), false, false, false, false, false},
        {"input before a profile is picked", nullptr, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSlot seat(3);
        seat.profile = c.profile;
        seat.inputPlayer = c.hasInput ? &person : nullptr;
        EXPECT_EQ(seat.IsJoined(), c.joined);
        EXPECT_EQ(seat.IsVacantOrRemote(), c.vacantOrRemote);
        // In these cases LacksLocalInput agrees with IsVacantOrRemote, and the three remote
        // queries below agree with each other.
        EXPECT_EQ(seat.LacksLocalInput(), c.vacantOrRemote);
        EXPECT_EQ(seat.IsRemotePlayer(), c.remote);
        EXPECT_EQ(seat.IsRemote(), c.remote);
        EXPECT_EQ(seat.CheckRemote(), c.remote);
        EXPECT_EQ(PlayerSlotChecks::IsBot(seat), c.bot);
    }
}

TEST(PlayerSlot, ControllerTypeAndStatsComeFromProfileAndSeatIndex) {
    ScopedProfileServices services;
    PlayerSlot seat(2);
    seat.profile = Profile(false, false, 3);
    EXPECT_EQ(seat.GetControllerType(), StrikeCore::ControllerType::FiveLaneDrums);

    std::vector<StrikeCore::PlayerStats> results(4);
    // Only the entry at the seat's own index, 2, gets a score, so reading any other entry would
    // give a different number.
    results[2].score = 1234;
    EXPECT_EQ(seat.GetStats(results).score, 1234);
    // Comparing addresses proves that GetStats returns a reference into the list and not a copy.
    EXPECT_EQ(&seat.GetStats(results), &results[2]);
    // Index 5 lies past the four results and must throw instead of reading beyond them.
    PlayerSlot outside(5);
    EXPECT_THROW(outside.GetStats(results), std::out_of_range);
}

TEST(PlayerSlot, CymbalBindingsNeedALocalKitMapAndNoMidiDevice) {
    ScopedProfileServices services;
    engine::ControllerMapStore maps;
    engine::Controller fullKit(engine::DeviceKind::Drums, "kit-a", "Kit A", 7);
    engine::Controller partialKit(engine::DeviceKind::Drums, "kit-b", "Kit B", 8);
    engine::InputPlayer withFull(1, false, maps);
    engine::InputPlayer withPartial(2, false, maps);
    // Adding a controller gives it the default map; the test's maps replace it.
    withFull.AddController(&fullKit);
    fullKit.SetMap(CymbalMap(true));
    withPartial.AddController(&partialKit);
    partialKit.SetMap(CymbalMap(false));

    struct Case {
        const char* name;
        engine::InputPlayer* input;
        bool remote;
        int midiDevice;
        bool expected;
    };
    // The first row meets all the conditions, and each later row breaks just one of them, so a
    // wrong answer points at its cause.
    const std::vector<Case> cases = {
        {"kit binds all four", &withFull, false, -1, true},
        {"kit binds three", &withPartial, false, -1, false},
        {"MIDI device set", &withFull, false, 0, false},
        {"remote profile", &withFull, true, -1, false},
        {"no input player", nullptr, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSlot seat(0);
        // Type 2 is a drum controller in all rows, so the controller type never explains a false
        // result.
        seat.profile = Profile(c.remote, false, 2);
        // -1 stands for no MIDI device; 0 is already a real device id.
        seat.profile->midiDeviceId.SetCurrentValue(c.midiDevice);
        seat.inputPlayer = c.input;
        EXPECT_EQ(seat.HasCymbalBindings(), c.expected);
    }
}

TEST(PlayerSlot, ReleasingTheInputPlayerEmptiesTheSeat) {
    ScopedProfileServices services;
    engine::ControllerMapStore maps;
    engine::InputPlayer person(1, false, maps);
    // Set by hand so that the release has something to clear.
    person.isPlaying = true;
    PlayerSlot seat(1);
    seat.profile = Profile();
    seat.inputPlayer = &person;
    // The playing flag must be cleared through the pointer before the seat drops it.
    seat.ReleaseInputPlayer();
    EXPECT_FALSE(person.isPlaying);
    EXPECT_EQ(seat.inputPlayer, nullptr);
    EXPECT_FALSE(seat.IsJoined());
    seat.ReleaseInputPlayer();  // nothing left to release
}

TEST(PlayerSlot, SwitchingTheKeyboardOnMakesItsSeatWaitForRelease) {
    ScopedProfileServices services;
    auto seats = PlayerSlot::CreateSeats();
    PlayerSlot::SetKeyboardEnabled(true, seats);  // the input layer is not ready: nothing happens
    EXPECT_FALSE(seats[0]->waitForRelease);

    engine::Input::Init();
    // Starts with the keyboard off, so the later switch-on is a real change.
    engine::Input::SetKeyboardEnabled(false);
    // Input player 0 sits in seat 1 on purpose. Only that seat ends up waiting, which shows that
    // the seat is found by its input player and not by its own index. Seat 3 has a remote profile
    // and no input player, so the search must cope with a null there.
    seats[1]->inputPlayer = &engine::Input::GetPlayer(0);
    seats[2]->inputPlayer = &engine::Input::GetPlayer(1);
    seats[3]->profile = Profile(true);
    PlayerSlot::SetKeyboardEnabled(false, seats);
    EXPECT_FALSE(engine::Input::IsKeyboardEnabled());
    // Switching off makes no seat wait; only switching on does.
    EXPECT_FALSE(seats[1]->waitForRelease);

    PlayerSlot::SetKeyboardEnabled(true, seats);
    EXPECT_TRUE(engine::Input::IsKeyboardEnabled());
    EXPECT_FALSE(seats[0]->waitForRelease);
    EXPECT_TRUE(seats[1]->waitForRelease);
    EXPECT_FALSE(seats[2]->waitForRelease);
    EXPECT_FALSE(seats[3]->waitForRelease);
    // Input is global, so without this a repeated run in the same process would find it ready at
    // the first call, which expects it not to be.
    engine::Input::Shutdown();
}
