/*
 * Checks how key events and injected values turn into the state of actions: held, just pressed,
 * just released, long press and repeat. Key() hands an event to the input layer at once, but the
 * tests read the result after Frame(), which runs one update and moves the clock on by 1/60 s.
 * Pressed and released therefore hold for one frame, and the order of Key() and Frame() calls
 * decides what each check sees.
 */
#include "InputFixture.h"

namespace {

using engine::Input;
using engine::Key;
namespace A = engine::InputAction;

class ActionState : public inputtest::InputFixture {
protected:
    static engine::InputPlayer& P0() { return Input::GetPlayer(0); }
};

TEST_F(ActionState, TapInsideOneFrameCountsOncePressedThenReleased) {
    Key(Key::Num1, true);
    Key(Key::Num1, false);
    Frame();
    // Both events came before this update, yet the action reads as down for a whole frame and its
    // release moves to the next one. Otherwise a tap shorter than a frame would be lost.
    EXPECT_TRUE(P0().GetButtonDown(A::Green));
    EXPECT_TRUE(P0().GetButton(A::Green));
    EXPECT_FALSE(P0().GetButtonUp(A::Green));
    Frame();
    EXPECT_FALSE(P0().GetButtonDown(A::Green));
    EXPECT_FALSE(P0().GetButton(A::Green));
    EXPECT_TRUE(P0().GetButtonUp(A::Green));
    Frame();
    EXPECT_FALSE(P0().GetButtonUp(A::Green));
}

TEST_F(ActionState, HeldAcrossFramesPressesOnceAndReleasesOnce) {
    Key(Key::Num2, true);
    Frame();
    EXPECT_TRUE(P0().GetButtonDown(A::Red));
    for (int i = 0; i < 3; ++i) {
        // Key repeat does not press again.
        Key(Key::Num2, true, true);
        Frame();
        EXPECT_TRUE(P0().GetButton(A::Red));
        EXPECT_FALSE(P0().GetButtonDown(A::Red));
        EXPECT_FALSE(P0().GetButtonUp(A::Red));
    }
    Key(Key::Num2, false);
    Frame();
    EXPECT_FALSE(P0().GetButton(A::Red));
    EXPECT_TRUE(P0().GetButtonUp(A::Red));
}

TEST_F(ActionState, ReleaseAndPressInsideOneFrameIsANewPress) {
    Key(Key::Num3, true);
    Frame();
    Key(Key::Num3, false);
    Key(Key::Num3, true);
    Frame();
    // The action is held in both frames, so GetButton alone would not show the gap; the second
    // press has to be reported by GetButtonDown.
    EXPECT_TRUE(P0().GetButtonDown(A::Yellow));
    EXPECT_TRUE(P0().GetButton(A::Yellow));
}

TEST_F(ActionState, TwoKeysOfOneActionHoldItUntilBothAreUp) {
    Key(Key::Return, true);
    Frame();
    Key(Key::KeypadEnter, true);
    // The second key goes down before the first comes up, so the action has a key holding it
    // throughout and must report no release.
    Key(Key::Return, false);
    Frame();
    EXPECT_TRUE(P0().GetButton(A::Confirm));
    EXPECT_FALSE(P0().GetButtonUp(A::Confirm));
    Key(Key::KeypadEnter, false);
    Frame();
    EXPECT_TRUE(P0().GetButtonUp(A::Confirm));
}

TEST_F(ActionState, LongPressFiresOnceAfterHalfASecond) {
    Key(Key::Num5, true);
    int fired = 0;
    int firedAtFrame = -1;
    for (int f = 0; f < 60; ++f) {
        Frame();
        if (P0().GetButtonLongPressDown(A::Orange)) {
            ++fired;
            firedAtFrame = f;
        }
    }
    // The loop runs on to frame 59, well past the half second, so a long press that fired again
    // while held would be counted.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAtFrame, 30);  // 30 frames of 1/60 s after the press frame
}

TEST_F(ActionState, RepeatingFiresOnPressThenAfterDelayAtInterval) {
    Key(Key::Right, true);
    std::vector<int> frames;
    for (int f = 0; f < 60; ++f) {
        Frame();
        if (P0().GetButtonRepeating(A::Right)) frames.push_back(f);
    }
    // Press at frame 0; 0.3 s later (frame 18), then every 0.1 s (6 frames).
    EXPECT_EQ(frames, (std::vector<int>{0, 18, 24, 30, 36, 42, 48, 54}));
}

TEST_F(ActionState, DisabledKeyboardReadsNoActionsButRawKeysAndReenablingNeedsANewPress) {
    Input::SetKeyboardEnabled(false);
    Key(Key::Num1, true);
    Frame();
    EXPECT_FALSE(P0().GetButton(A::Green));
    EXPECT_TRUE(Input::GetKeyDown(Key::Num1));
    EXPECT_TRUE(Input::GetKey(Key::Num1));
    Input::SetKeyboardEnabled(true);
    Frame();
    // The key never came up, so the action is held as soon as the keyboard counts again, but
    // without a press: nothing was struck in this frame.
    EXPECT_TRUE(P0().GetButton(A::Green));
    EXPECT_FALSE(P0().GetButtonDown(A::Green));
    Key(Key::Num1, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Num1));
}

TEST_F(ActionState, InjectedActionsActLikeAController) {
    engine::InputPlayer& system = Input::GetSystemPlayer();
    system.SetInjectedAction(A::Start, 1.0f);
    system.SetInjectedAction(A::Whammy, -0.25f);
    Frame();
    EXPECT_TRUE(system.GetButtonDown(A::Start));
    EXPECT_FLOAT_EQ(system.GetAxis(A::Whammy), -0.25f);
    // A value of -0.25 is readable as an axis without making the action count as a held button.
    EXPECT_FALSE(system.GetButton(A::Whammy));
    system.SetInjectedAction(A::Start, 0.0f);
    Frame();
    EXPECT_TRUE(system.GetButtonUp(A::Start));
    EXPECT_FALSE(P0().GetAnyButton());
}

TEST_F(ActionState, AnyButtonDownAndLastActiveControllerKind) {
    EXPECT_FALSE(P0().GetAnyButtonDown());
    Key(Key::Num4, true);
    Frame();
    EXPECT_TRUE(P0().GetAnyButtonDown());
    EXPECT_EQ(P0().GetLastActiveControllerType(), engine::ControllerKind::Keyboard);
    Frame();
    EXPECT_FALSE(P0().GetAnyButtonDown());
}

TEST_F(ActionState, UnknownActionIdsReadAsNothing) {
    EXPECT_FALSE(P0().GetButton(-1));
    // Count is one past the last action id. Bad action ids read as false or 0, whereas a bad
    // player number throws.
    EXPECT_FALSE(P0().GetButtonDown(engine::InputAction::Count));
    EXPECT_EQ(P0().GetAxis(1000), 0.0f);
    EXPECT_THROW(Input::GetPlayer(Input::PlayerCount), std::out_of_range);
}

}  // namespace
