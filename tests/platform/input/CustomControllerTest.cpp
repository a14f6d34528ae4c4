#include "InputFixture.h"

#include <cmath>

#include "input/DefaultMaps.h"

namespace {

using engine::Input;
namespace A = engine::InputAction;

class CustomControllers : public inputtest::InputFixture {};

// A drum kit fed the way the MIDI pump feeds it: every update zeroes the pads, then writes this
// update's hits, before the actions are worked out.
TEST_F(CustomControllers, DrumKitVelocitiesArriveRawWithThePressInTheSameFrame) {
    engine::Controller& kit = Input::CreateCustomController("MIDI Drum Kit", engine::DefaultMaps::DrumKitElementNames(),
                                                            engine::DefaultMaps::DrumKit());
    engine::InputPlayer& p1 = Input::GetPlayer(1);
    p1.AddController(&kit);
    std::vector<std::pair<std::string, int>> hits;
    auto pump = Input::AddInputSourceUpdateHook([&] {
        for (const auto& name : kit.elementNames()) kit.SetElementValue(name, 0.0f);
        for (const auto& [pad, velocity] : hits) kit.SetElementValue(pad, velocity / 127.0f * 0.5f + 0.5f);
        hits.clear();
    });

    hits = {{"Snare", 100}, {"Cymbal2", 1}};
    Frame();
    EXPECT_TRUE(p1.GetButtonDown(A::Red));
    EXPECT_TRUE(p1.GetButtonDown(A::BlueCymbal));
    EXPECT_EQ(std::nearbyint((p1.GetAxis(A::Red) - 0.5) * 2 * 127), 100);
    EXPECT_EQ(std::nearbyint((p1.GetAxis(A::BlueCymbal) - 0.5) * 2 * 127), 1);

    // The same pad struck again in the next update is a new hit.
    hits = {{"Snare", 64}};
    Frame();
    EXPECT_TRUE(p1.GetButtonDown(A::Red));
    EXPECT_TRUE(p1.GetButtonUp(A::BlueCymbal));
    EXPECT_EQ(std::nearbyint((p1.GetAxis(A::Red) - 0.5) * 2 * 127), 64);

    Frame();
    EXPECT_FALSE(p1.GetButton(A::Red));
    EXPECT_TRUE(p1.GetButtonUp(A::Red));
    EXPECT_EQ(p1.GetAxis(A::Red), 0.0f);

    hits = {{"Kick", 127}, {"StartPad", 127}};
    Frame();
    EXPECT_TRUE(p1.GetButtonDown(A::Kick));
    EXPECT_TRUE(p1.GetButtonDown(A::Start));
    EXPECT_EQ(p1.GetLastActiveControllerType(), engine::ControllerKind::Custom);

    Input::RemoveInputSourceUpdateHook(pump);
    Input::DestroyCustomController(kit);
    EXPECT_TRUE(p1.controllers().empty());
    Frame();
}

}  // namespace
