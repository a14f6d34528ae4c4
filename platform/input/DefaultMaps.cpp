/*
 * Builds the starting bindings for each kind of device and layout. For picks a builder function by
 * device kind; keyboards and gamepads begin with shared menu bindings and add those of the
 * instrument, while raw joysticks use fixed button numbers. Since Builder appends and does not
 * replace, an action can collect several bindings. The MIDI kit stands apart: its element names
 * and its map are two lists that must agree in order.
 */
#include "input/DefaultMaps.h"

#include <utility>

#include "input/InputActions.h"
#include "input/Key.h"

namespace engine::DefaultMaps {

namespace A = InputAction;

namespace {

// SDL's standard game controller layout.
enum PadButton { PadA = 0, PadB, PadX, PadY, PadBack, PadGuide, PadStart, PadLeftStick, PadRightStick,
                 PadLeftShoulder, PadRightShoulder, PadUp, PadDown, PadLeft, PadRight };
// SDL gives sticks a range on both sides of zero, but triggers only values from zero up.
enum PadAxis { PadLeftX = 0, PadLeftY, PadRightX, PadRightY, PadLeftTrigger, PadRightTrigger };
// Same order as the Hat element's direction. These maps use the first hat only, so the index is 0
// * 4 + direction, the direction itself.
enum HatDirection { HatUp = 0, HatRight, HatDown, HatLeft };

// Each method appends one binding and returns the builder, so calls can be chained.
class Builder {
public:
    // The type is written engine::Key because inside this class plain Key names this method.
    Builder& Key(int action, engine::Key key) {
        map_.Add({action, {ElementType::Key, static_cast<int>(key)}});
        return *this;
    }
    Builder& Button(int action, int button) {
        map_.Add({action, {ElementType::Button, button}});
        return *this;
    }
    Builder& Hat(int action, int direction) {
        map_.Add({action, {ElementType::Hat, direction}});
        return *this;
    }
    // The threshold matters only where the axis is read as a button; whammy and tilt bindings can
    // leave it at its default.
    Builder& Axis(int action, int axis, AxisPole pole = AxisPole::Full, float threshold = 0.5f) {
        map_.Add({action, {ElementType::Axis, axis}, pole, threshold});
        return *this;
    }
    // Moves the map out, so call it once, as the last step.
    ControllerMap Done() { return std::move(map_); }

private:
    ControllerMap map_;
};

// Menu keys shared by every keyboard layout. Space, F12, Home and End stay free: menus read them raw.
Builder KeyboardMenus() {
    Builder b;
    b.Key(A::Confirm, Key::Return).Key(A::Confirm, Key::KeypadEnter)
        .Key(A::Cancel, Key::Escape).Key(A::Cancel, Key::Backspace)
        .Key(A::MenuUp, Key::Up).Key(A::MenuDown, Key::Down)
        .Key(A::Right, Key::Right).Key(A::Left, Key::Left)
        .Key(A::Start, Key::P).Key(A::StarPower, Key::Tab);
    return b;
}

ControllerMap Keyboard(MapLayout layout) {
    // The instrument's keys come on top of the menu keys. StarPower therefore has two keys on the
    // guitar layouts, Tab and RightShift.
    Builder b = KeyboardMenus();
    switch (layout) {
        case MapLayout::Guitar:
            b.Key(A::Green, Key::Num1).Key(A::Red, Key::Num2).Key(A::Yellow, Key::Num3)
                .Key(A::Blue, Key::Num4).Key(A::Orange, Key::Num5).Key(A::Open, Key::Num0)
                .Key(A::StarPower, Key::RightShift).Key(A::FullWhammy, Key::W).Key(A::Tilt, Key::T);
            break;
        // W is a fret here, so FullWhammy sits on R instead of the W it has in the Guitar layout.
        case MapLayout::GHLGuitar:
            // Black frets on the upper row, white frets below them.
            b.Key(A::Green, Key::Q).Key(A::Red, Key::W).Key(A::Yellow, Key::E)
                .Key(A::Blue, Key::A).Key(A::Orange, Key::S).Key(A::SixthFret, Key::D)
                .Key(A::StarPower, Key::RightShift).Key(A::FullWhammy, Key::R).Key(A::Tilt, Key::T);
            break;
        case MapLayout::Drums:
            b.Key(A::Red, Key::H).Key(A::Yellow, Key::J).Key(A::Blue, Key::K).Key(A::Green, Key::L)
                .Key(A::YellowCymbal, Key::U).Key(A::BlueCymbal, Key::I).Key(A::GreenCymbal, Key::O)
                .Key(A::Kick, Key::V).Key(A::SecondKick, Key::B);
            break;
        // The orange cymbal is bound through GreenCymbal, on L between the blue and green pads.
        case MapLayout::FiveLaneDrums:
            // Red pad, yellow cymbal, blue pad, orange cymbal, green pad; the yellow pad action is
            // only for the menus.
            b.Key(A::Yellow, Key::Y).Key(A::Red, Key::H).Key(A::YellowCymbal, Key::J).Key(A::Blue, Key::K)
                .Key(A::GreenCymbal, Key::L).Key(A::Green, Key::Semicolon)
                .Key(A::Kick, Key::V).Key(A::SecondKick, Key::B);
            break;
    }
    return b.Done();
}

Builder GamepadMenus() {
    Builder b;
    b.Button(A::MenuUp, PadUp).Button(A::MenuDown, PadDown).Button(A::Right, PadRight).Button(A::Left, PadLeft)
        .Button(A::Start, PadStart).Button(A::StarPower, PadBack);
    return b;
}

ControllerMap Gamepad(MapLayout layout) {
    Builder b = GamepadMenus();
    bool drums = layout == MapLayout::Drums || layout == MapLayout::FiveLaneDrums;
    if (drums) {
        // The triggers serve as cymbals at the default threshold of 0.5: a trigger at 0.6 counts
        // as pressed, at 0.4 it does not.
        b.Button(A::Red, PadB).Button(A::Yellow, PadY).Button(A::Blue, PadX).Button(A::Green, PadA)
            .Button(A::Kick, PadLeftShoulder).Button(A::SecondKick, PadRightShoulder)
            .Axis(A::YellowCymbal, PadLeftTrigger, AxisPole::Positive)
            .Axis(A::BlueCymbal, PadRightTrigger, AxisPole::Positive);
    } else {
        // Tilt reads the right stick's negative side as a magnitude, so -0.8 gives 0.8 and +0.8
        // gives 0. StarPower gains the right shoulder beside the Back button from the menu
        // bindings.
        b.Button(A::Green, PadA).Button(A::Red, PadB).Button(A::Yellow, PadY).Button(A::Blue, PadX)
            .Button(A::Orange, PadLeftShoulder)
            .Axis(A::StrumDown, PadLeftY, AxisPole::Negative).Axis(A::StrumUp, PadLeftY, AxisPole::Positive)
            // Guitars in the standard layout report whammy and tilt on the right stick, gamepads
            // have triggers for them; the stronger of the two is read.
            .Axis(A::Whammy, PadRightTrigger, AxisPole::Full).Axis(A::Whammy, PadRightX, AxisPole::Full)
            .Axis(A::Tilt, PadLeftTrigger, AxisPole::Full).Axis(A::Tilt, PadRightY, AxisPole::Negative)
            .Button(A::StarPower, PadRightShoulder);
        if (layout == MapLayout::GHLGuitar) b.Button(A::SixthFret, PadRightStick);
    }
    return b.Done();
}

// Raw joysticks: guitars and drum kits report numbered buttons, a hat for the strum bar or the
// directions, and axes for whammy and tilt.
ControllerMap RawJoystick(DeviceKind kind, MapLayout layout) {
    Builder b;
    b.Hat(A::MenuUp, HatUp).Hat(A::MenuDown, HatDown).Hat(A::Right, HatRight).Hat(A::Left, HatLeft)
        .Button(A::StarPower, 6).Button(A::Start, 7);
    // A device that reports itself as a drum kit gets the drum bindings whatever the layout; other
    // kinds follow the layout.
    bool drums = kind == DeviceKind::Drums || layout == MapLayout::Drums || layout == MapLayout::FiveLaneDrums;
    if (drums) {
        // Buttons 6 and 7 already belong to StarPower and Start, so the numbering jumps from 5 to
        // 8, here and in the guitar branch.
        b.Button(A::Red, 0).Button(A::Yellow, 1).Button(A::Blue, 2).Button(A::Green, 3)
            .Button(A::Kick, 4).Button(A::SecondKick, 5)
            .Button(A::YellowCymbal, 8).Button(A::BlueCymbal, 9).Button(A::GreenCymbal, 10);
    } else {
        b.Button(A::Green, 0).Button(A::Red, 1).Button(A::Yellow, 2).Button(A::Blue, 3).Button(A::Orange, 4)
            .Button(A::SixthFret, 5).Button(A::Open, 8)
            .Axis(A::Whammy, 0, AxisPole::Full).Axis(A::Tilt, 1, AxisPole::Full);
    }
    return b.Done();
}

}  // namespace

ControllerMap For(DeviceKind kind, MapLayout layout) {
    switch (kind) {
        case DeviceKind::Keyboard: return Keyboard(layout);
        case DeviceKind::Gamepad: return Gamepad(layout);
        case DeviceKind::Guitar:
        case DeviceKind::Drums:
        // The kind is passed on because RawJoystick treats a drum kit differently from the other
        // two.
        case DeviceKind::Joystick: return RawJoystick(kind, layout);
        // A custom controller carries its own default map, which ControllerMapStore::LoadOrDefault
        // takes from the controller without coming here.
        case DeviceKind::Custom: return {};
    }
    return {};
}

const std::vector<std::string>& DrumKitElementNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name's position is the axis index that DrumKit binds.
    static const std::vector<std::string> names{"Snare", "Tom1", "Tom2", "Tom3", "Cymbal1",
                                                "Cymbal2", "Cymbal3", "Kick", "StartPad", "SelectPad"};
    return names;
}

ControllerMap DrumKit() {
    // Pads carry the hit velocity as the element value; any value other than 0 is a hit.
    Builder b;
    // Parallel to DrumKitElementNames: entry 3 binds "Tom3" to Green, entry 7 "Kick" to Kick.
    // Change order or length in both lists together, along with the loop's count.
    const int actions[] = {A::Red, A::Yellow, A::Blue, A::Green, A::YellowCymbal, A::BlueCymbal,
                           A::GreenCymbal, A::Kick, A::Start, A::StarPower};
    // With the default threshold of 0.5 a soft hit of 0.2 would be lost; 0 lets it count.
    for (int i = 0; i < 10; ++i) b.Axis(actions[i], i, AxisPole::Positive, 0.0f);
    return b.Done();
}

}  // namespace engine::DefaultMaps
