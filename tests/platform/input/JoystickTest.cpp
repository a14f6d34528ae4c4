/*
 * Drives SDL virtual joysticks through the input layer and checks which player gets them, how
 * their raw values read as actions, and how rebinding changes and saves a map. A test sets the
 * state of a virtual device, calls Frame() so that SDL's events and the new state reach the layer,
 * and then asks the player. Player 0 answers for the keyboard; the first joystick goes to player 1
 * and the next to player 2. Maps are saved in the fixture's temporary folder, so a second Init
 * with the same path reads back what an earlier part of the test stored.
 */
#include "InputFixture.h"

#include <filesystem>

namespace {

using engine::Input;
namespace A = engine::InputAction;

class Joysticks : public inputtest::InputFixture {};

TEST_F(Joysticks, HotPlugAssignsEachJoystickToTheNextFreePlayerAndUnplugTellsFirst) {
    SDL_Joystick* guitar = AttachJoystick(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    // Both devices appear in the same frame, so the order in which they were attached decides who
    // gets player 1.
    SDL_Joystick* drums = AttachJoystick(SDL_JOYSTICK_TYPE_DRUM_KIT, 0, 12, 1);
    Frame();
    ASSERT_EQ(Input::Joysticks().size(), 2u);
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    engine::InputPlayer& p2 = Input::GetPlayer(2);
    ASSERT_EQ(p1.controllers().size(), 1u);
    EXPECT_EQ(p1.controllers()[0]->deviceKind(), engine::DeviceKind::Guitar);
    ASSERT_EQ(p2.controllers().size(), 1u);
    EXPECT_EQ(p2.controllers()[0]->deviceKind(), engine::DeviceKind::Drums);

    // Button 0 is the green fret on a guitar and the red pad on a drum kit.
    SDL_JoystickSetVirtualButton(guitar, 0, 1);
    SDL_JoystickSetVirtualButton(drums, 0, 1);
    Frame();
    EXPECT_TRUE(p1.GetButtonDown(A::Green));
    EXPECT_TRUE(p2.GetButtonDown(A::Red));
    EXPECT_EQ(p1.GetLastActiveControllerType(), engine::ControllerKind::Joystick);
    EXPECT_FALSE(Input::GetPlayer(0).GetAnyButton());

    std::vector<std::pair<engine::InputPlayer*, std::string>> told;
    Input::AddControllerPreDisconnectListener([&](engine::InputPlayer* owner, const engine::Controller& c) {
        told.emplace_back(owner, c.deviceId());
        EXPECT_TRUE(owner->HasController(&c));  // still assigned while listeners run
    });
    // The id is copied while the controller is still in the player's list; after the unplug there
    // is no entry to ask.
    std::string guitarId = p1.controllers()[0]->deviceId();
    Detach(guitar);
    Frame();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, &p1);
    EXPECT_EQ(told[0].second, guitarId);
    EXPECT_TRUE(p1.controllers().empty());
    EXPECT_FALSE(p1.GetButton(A::Green));

    // Plugged in again, it takes the free place.
    guitar = AttachJoystick(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    Frame();
    ASSERT_EQ(p1.controllers().size(), 1u);
    Detach(guitar);
    Detach(drums);
}

TEST_F(Joysticks, HatDirectionsAreButtonsAndAxesPassThroughRaw) {
    SDL_Joystick* guitar = AttachJoystick(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    Frame();
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    SDL_JoystickSetVirtualHat(guitar, 0, SDL_HAT_DOWN);
    SDL_JoystickSetVirtualAxis(guitar, 0, -12345);  // whammy
    SDL_JoystickSetVirtualAxis(guitar, 1, 32767);   // tilt
    Frame();
    // Hat down reads as StrumUp in the default guitar map, and StrumDown must stay off.
    EXPECT_TRUE(p1.GetButtonDown(A::StrumUp));
    EXPECT_FALSE(p1.GetButton(A::StrumDown));
    // Negative values are divided by 32768 and positive ones by 32767, so both ends of SDL's
    // uneven range reach exactly -1 and 1. Here -12345 gives about -0.377.
    EXPECT_FLOAT_EQ(p1.GetAxis(A::Whammy), -12345.0f / 32768.0f);
    EXPECT_EQ(p1.GetAxis(A::Tilt), 1.0f);  // full tilt reaches exactly 1
    SDL_JoystickSetVirtualAxis(guitar, 1, 1);
    Frame();
    // No dead zone: the smallest step is still read.
    EXPECT_FLOAT_EQ(p1.GetAxis(A::Tilt), 1.0f / 32767.0f);
    Detach(guitar);
}

TEST_F(Joysticks, WhatIsAlreadyDownWhenAJoystickAppearsIsHeldButNotPressed) {
    SDL_Joystick* guitar = AttachJoystick(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    // The hat is set before the first Frame() that shows the device to the layer, so the direction
    // is already down at its first reading and there is no change to report as a press.
    SDL_JoystickSetVirtualHat(guitar, 0, SDL_HAT_UP);
    Frame();
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    ASSERT_EQ(p1.controllers().size(), 1u);
    EXPECT_TRUE(p1.GetButton(A::MenuUp));
    EXPECT_FALSE(p1.GetButtonDown(A::MenuUp));
    Detach(guitar);
}

TEST_F(Joysticks, AxisPastThresholdActsAsButtonWhereMapped) {
    SDL_Joystick* stick = AttachJoystick(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    Frame();
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    engine::Controller& c = *p1.controllers().at(0);
    engine::ControllerMap map;
    map.Add({A::Orange, {engine::ElementType::Axis, 1}, engine::AxisPole::Negative, 0.5f});
    ASSERT_TRUE(Input::MapStore().Save(c, p1.layout(), map));
    // The player takes up the map just saved through this call; the default map of the joystick is
    // not what the steps below test.
    p1.ReloadMaps();

    struct Step {
        Sint16 raw;
        bool held, pressed, released;
    };
    // The steps build on each other, since pressed and released depend on the step before. The
    // threshold is included: -16384 / 32768 is exactly -0.5 and presses, while -15000 gives about
    // -0.458 and releases.
    const Step steps[] = {
        {-8000, false, false, false},   // not far enough
        {-16384, true, true, false},    // exactly half way
        {-32768, true, false, false},
        {-15000, false, false, true},   // back under the threshold
        {20000, false, false, false},   // the other side does not count
    };
    for (const Step& step : steps) {
        SDL_JoystickSetVirtualAxis(stick, 1, step.raw);
        Frame();
        SCOPED_TRACE(step.raw);
        EXPECT_EQ(p1.GetButton(A::Orange), step.held);
        EXPECT_EQ(p1.GetButtonDown(A::Orange), step.pressed);
        EXPECT_EQ(p1.GetButtonUp(A::Orange), step.released);
    }
    Detach(stick);
}

TEST_F(Joysticks, RebindCapturesTheNextInputAndTheMapSurvivesSaveAndReload) {
    SDL_Joystick* guitar = AttachJoystick(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    Frame();
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    std::string deviceId = p1.controllers().at(0)->deviceId();

    std::optional<engine::RebindResult> result;
    Input::StartRebind(p1, A::StarPower, false, [&](const engine::RebindResult& r) { result = r; });
    EXPECT_TRUE(Input::IsRebinding());
    // Input from another player's controller is not captured.
    Key(engine::Key::Num1, true);
    Frame();
    // Key events belong to player 0, and this rebind was started for player 1, so it goes on
    // waiting.
    EXPECT_FALSE(result);
    SDL_JoystickSetVirtualButton(guitar, 11, 1);
    Frame();
    ASSERT_TRUE(result);
    EXPECT_FALSE(Input::IsRebinding());
    EXPECT_TRUE(result->saved);
    EXPECT_EQ(result->binding.element, (engine::InputElement{engine::ElementType::Button, 11}));
    // The button is down and now bound to StarPower, but reporting it in this frame would trigger
    // the action while the player is only choosing a button.
    EXPECT_FALSE(p1.GetButtonDown(A::StarPower));  // the press that bound it does not act
    EXPECT_TRUE(std::filesystem::exists(Input::MapStore().FileFor(deviceId)));

    // The tilt axis rebinds as a whole axis.
    SDL_JoystickSetVirtualAxis(guitar, 1, -32768);
    // This frame lets the layer see the axis at its far end before the rebind starts, because
    // movement is counted from there and not from the centre. Going from -1 to -20000 / 32768 is a
    // move of about 0.39 and too little; going on to 0 makes it 1.0, half of the whole range of 2.
    Frame();
    // The result of the first rebind is still stored here and would make the next check fail.
    result.reset();
    Input::StartRebind(p1, A::Whammy, true, [&](const engine::RebindResult& r) { result = r; });
    SDL_JoystickSetVirtualAxis(guitar, 1, -20000);  // moved less than half the range
    Frame();
    EXPECT_FALSE(result);
    SDL_JoystickSetVirtualAxis(guitar, 1, 0);
    Frame();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->binding.pole, engine::AxisPole::Full);
    Detach(guitar);

    // A fresh start reads the saved map for the same model.
    Input::Init(maps.path());
    guitar = AttachJoystick(SDL_JOYSTICK_TYPE_GUITAR, 2, 12, 1);
    Frame();
    engine::InputPlayer& again = Input::GetPlayer(1);
    ASSERT_EQ(again.controllers().size(), 1u);
    EXPECT_EQ(again.controllers()[0]->deviceId(), deviceId);
    SDL_JoystickSetVirtualButton(guitar, 11, 1);
    SDL_JoystickSetVirtualButton(guitar, 6, 1);  // the old star power button lost that action
    SDL_JoystickSetVirtualAxis(guitar, 1, 16000);
    Frame();
    EXPECT_TRUE(again.GetButtonDown(A::StarPower));
    // Only button 11 is let go; button 6 stays down. StarPower going off in the next frame
    // therefore shows that button 6 no longer holds it.
    SDL_JoystickSetVirtualButton(guitar, 11, 0);
    Frame();
    EXPECT_FALSE(again.GetButton(A::StarPower));
    EXPECT_FLOAT_EQ(again.GetAxis(A::Whammy), 16000.0f / 32767.0f);
    // Other layouts keep their defaults.
    again.SetMapLayout(engine::MapLayout::Drums);
    // Button 6 is still down from the steps above. It has to be up for one frame, or pressing it
    // would be no change and give no GetButtonDown.
    SDL_JoystickSetVirtualButton(guitar, 6, 0);
    Frame();
    SDL_JoystickSetVirtualButton(guitar, 6, 1);
    Frame();
    EXPECT_TRUE(again.GetButtonDown(A::StarPower));
    Detach(guitar);
}

TEST_F(Joysticks, KeyboardRebindReplacesTheKeysOfTheAction) {
    engine::InputPlayer& p0 = Input::GetPlayer(0);
    Input::StartRebind(p0, A::Green, false, nullptr);
    Key(engine::Key::Z, true);
    Frame();
    // Num1 is the default key for Green. Z is released together with this press, so only the old
    // key could hold the action now, and it must not.
    Key(engine::Key::Z, false);
    Key(engine::Key::Num1, true);
    Frame();
    EXPECT_FALSE(p0.GetButton(A::Green));
    // Starting again from the same folder shows that the new key was saved and not just kept in
    // memory.
    Input::Init(maps.path());
    Key(engine::Key::Z, true);
    Frame();
    EXPECT_TRUE(Input::GetPlayer(0).GetButtonDown(A::Green));
}

TEST_F(Joysticks, CymbalFlagBindingsAreAskedOfJoysticksOnly) {
    SDL_Joystick* drums = AttachJoystick(SDL_JOYSTICK_TYPE_DRUM_KIT, 0, 16, 1);
    Frame();
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    const int flags[] = {A::PadFlag, A::CymbalFlag, A::YellowCymbalFlag, A::BlueCymbalFlag};
    EXPECT_FALSE(p1.JoystickMapsBindButtons(flags));
    engine::Controller& c = *p1.controllers().at(0);
    // Starts from a copy of the current map, so the pads and menu buttons keep their bindings when
    // the result is saved.
    engine::ControllerMap map = c.map();
    // The four flags take buttons 12 to 15, which is why this drum kit is attached with 16 buttons
    // and not with the 12 used elsewhere.
    for (int i = 0; i < 4; ++i) map.Replace({flags[i], {engine::ElementType::Button, 12 + i}});
    ASSERT_TRUE(Input::MapStore().Save(c, p1.layout(), map));
    p1.ReloadMaps();
    EXPECT_TRUE(p1.JoystickMapsBindButtons(flags));
    EXPECT_FALSE(Input::GetPlayer(0).JoystickMapsBindButtons(flags));
    Detach(drums);
}

}  // namespace

namespace {

class Gamepads : public inputtest::InputFixture {};

TEST_F(Gamepads, AGameControllerIsReadInSdlsStandardLayout) {
    // SDL's own axis and button counts size the device, so every SDL_CONTROLLER index used below
    // exists on it.
    SDL_Joystick* pad = AttachJoystick(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    Frame();
    engine::InputPlayer& p1 = engine::Input::GetPlayer(1);
    ASSERT_EQ(p1.controllers().size(), 1u);
    ASSERT_EQ(p1.controllers()[0]->deviceKind(), engine::DeviceKind::Gamepad);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Frame();
    EXPECT_TRUE(p1.GetButtonDown(engine::InputAction::Green));
    // SDL's Y axis is negative upwards, so -32768 is the stick pushed fully up. It reads as
    // StrumDown, in line with hat down reading as StrumUp on the guitar.
    EXPECT_TRUE(p1.GetButtonDown(engine::InputAction::StrumDown));
    Detach(pad);
}

}  // namespace
