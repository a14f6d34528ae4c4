/*
 * Checks the built-in maps by looking through their bindings, with no device attached. A table
 * pairs layouts with the actions their instruments need, and the tests ask the maps for each
 * device kind and layout whether those actions are bound. The keyboard is held to stricter rules
 * than the controllers, as its keys must not clash within an instrument. The drum kit's map is
 * compared with a full list of its pads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "input/DefaultMaps.h"
#include "input/InputActions.h"
#include "input/Key.h"

namespace {

using namespace engine;
namespace A = InputAction;

// True when at least one binding leads to the action, whatever its element, pole or threshold.
bool Binds(const ControllerMap& map, int action) {
    return std::any_of(map.bindings().begin(), map.bindings().end(), [&](const ActionBinding& b) { return b.action == action; });
}

struct LayoutCase {
    MapLayout layout;
    std::vector<int> actions;  // what that instrument plays with
};

// Some of these, such as Yellow and StarPower, are playing actions as well, so a map can satisfy
// both lists with one binding.
const std::vector<int> kMenuActions{A::Confirm, A::Cancel, A::Yellow, A::Blue, A::Orange, A::MenuUp,
                                    A::MenuDown, A::StarPower, A::Start, A::Right, A::Left};

const LayoutCase kLayouts[] = {
    {MapLayout::Guitar, {A::Green, A::Red, A::Yellow, A::Blue, A::Orange, A::StrumDown, A::StrumUp, A::StarPower, A::Start}},
    {MapLayout::GHLGuitar, {A::Green, A::Red, A::Yellow, A::Blue, A::Orange, A::SixthFret, A::StrumDown, A::StrumUp}},
    {MapLayout::Drums, {A::Red, A::Yellow, A::Blue, A::Green, A::Kick, A::YellowCymbal, A::BlueCymbal, A::GreenCymbal}},
    {MapLayout::FiveLaneDrums, {A::Red, A::YellowCymbal, A::Blue, A::GreenCymbal, A::Green, A::Kick}},
};

TEST(DefaultMaps, TheKeyboardPlaysEveryInstrumentAndDrivesTheMenus) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(MapLayoutName(c.layout));
        ControllerMap map = DefaultMaps::For(DeviceKind::Keyboard, c.layout);
        for (int action : c.actions) EXPECT_TRUE(Binds(map, action)) << action;
        for (int action : kMenuActions) EXPECT_TRUE(Binds(map, action)) << action;
        // No key plays two actions of the same instrument, and the keys menus read raw stay free.
        std::set<int> keys;
        for (const ActionBinding& b : map.bindings()) {
            EXPECT_EQ(b.element.type, ElementType::Key);
            for (Key raw : {Key::Space, Key::F12, Key::Home, Key::End}) EXPECT_NE(b.element.index, static_cast<int>(raw));
            // Only the instrument's own actions go into the set, so a key may serve a menu action
            // and a playing action together. insert().second is false when the key is already
            // there, which means that it is bound twice for this instrument.
            if (std::find(c.actions.begin(), c.actions.end(), b.action) != c.actions.end()) {
                EXPECT_TRUE(keys.insert(b.element.index).second) << "key " << b.element.index;
            }
        }
    }
}

TEST(DefaultMaps, EveryControllerKindPlaysEveryLayout) {
    for (DeviceKind kind : {DeviceKind::Gamepad, DeviceKind::Guitar, DeviceKind::Drums, DeviceKind::Joystick}) {
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(std::string(DeviceKindName(kind)) + " " + std::string(MapLayoutName(c.layout)));
            ControllerMap map = DefaultMaps::For(kind, c.layout);
            for (int action : {A::Confirm, A::Cancel, A::MenuUp, A::MenuDown, A::Start}) EXPECT_TRUE(Binds(map, action));
            bool drums = c.layout == MapLayout::Drums || c.layout == MapLayout::FiveLaneDrums;
            // These lists are shared by the drum layouts and by the guitar layouts; the rows of
            // kLayouts give only the layout here. A GHLGuitar map, for example, is not asked for
            // SixthFret in this test.
            for (int action : drums ? std::vector<int>{A::Red, A::Yellow, A::Blue, A::Green, A::Kick}
                                    : std::vector<int>{A::Green, A::Red, A::Yellow, A::Blue, A::Orange})
                EXPECT_TRUE(Binds(map, action)) << action;
        }
    }
}

TEST(DefaultMaps, DrumKitElementsMapToTheDrumActions) {
    ControllerMap map = DefaultMaps::DrumKit();
    const auto& names = DefaultMaps::DrumKitElementNames();
    const std::pair<const char*, int> expected[] = {{"Snare", A::Red}, {"Tom1", A::Yellow}, {"Tom2", A::Blue},
                                                    {"Tom3", A::Green}, {"Cymbal1", A::YellowCymbal},
                                                    {"Cymbal2", A::BlueCymbal}, {"Cymbal3", A::GreenCymbal},
                                                    {"Kick", A::Kick}, {"StartPad", A::Start}, {"SelectPad", A::StarPower}};
    // The ten expected actions differ from each other, so this count together with the loop below
    // proves that the map has no further bindings.
    ASSERT_EQ(map.bindings().size(), std::size(expected));
    for (const auto& [name, action] : expected) {
        int index = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        EXPECT_TRUE(std::any_of(map.bindings().begin(), map.bindings().end(), [&](const ActionBinding& b) {
            // A hit of velocity v arrives as v / 127 * 0.5 + 0.5, so the softest one, v = 1, is
            // 0.5 + 1/254, about 0.504. It must already count as a press, while a pad at rest, 0,
            // must not.
            return b.action == action && b.element.index == index && b.IsActive(0.5f + 1 / 254.0f) && !b.IsActive(0.0f);
        })) << name;
    }
}

}  // namespace
