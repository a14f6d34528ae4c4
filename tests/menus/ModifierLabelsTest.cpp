/*
 * Checks the names, order, colours and widths of the modifier labels, and the turning of
 * RotateScript. The functions are called directly with plain values, so no engine, menu or profile
 * is set up and the tests share no state.
 */
#include <gtest/gtest.h>

#include "menus/ModifierLabels.h"

namespace {

using StrikeCore::Instrument;
using StrikeCore::Modifier;
using zanvel::GetModifierName;

TEST(ModifierLabelsTest, LowBitsTakeTheirDrumNamesOnlyForDrumParts) {
    struct Case {
        Modifier modifier;
        const char* guitar;
        const char* drums;
    };
    // The four "All" flags change their name with the instrument, the others keep it. Two flags at
    // once have no name of their own and give "Unknown", while the value called Unknown stands for
    // gamepad mode.
    const Case cases[] = {
        {Modifier::Unknown, "Gamepad Mode", "Gamepad Mode"},
        {Modifier::None, "No Modifiers", "No Modifiers"},
        {Modifier::AllStrums, "All Strums", "2x Kick"},
        {Modifier::AllHOPOs, "All HOPOs", "No Kick"},
        {Modifier::AllTaps, "All Taps", "All Kicks"},
        {Modifier::AllOpens, "All Opens", "Deadly Dynamics"},
        {Modifier::Shuffle, "Note Shuffle", "Note Shuffle"},
        {Modifier::NoFretGhosting, "No Ghosting", "No Ghosting"},
        {Modifier::AllStrums | Modifier::AllHOPOs, "Unknown", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetModifierName(c.modifier, Instrument::Guitar), c.guitar);
        EXPECT_EQ(GetModifierName(c.modifier, Instrument::GHLBass), c.guitar);
        EXPECT_EQ(GetModifierName(c.modifier, Instrument::Drums), c.drums);
        EXPECT_EQ(GetModifierName(c.modifier, Instrument::ProDrums), c.drums);
    }
}

TEST(ModifierLabelsTest, LabelsListGamepadModeFirstThenEachFlagAndNoneOnlyAlone) {
    using V = std::vector<Modifier>;
    EXPECT_EQ(zanvel::ModifierLabelValues(Modifier::None, false), V{Modifier::None});
    EXPECT_EQ(zanvel::ModifierLabelValues(Modifier::None, true), V{Modifier::Unknown});
    // Flags joined with | carry no order, so AllStrums before DrunkMode is the order the function
    // itself must produce.
    EXPECT_EQ(zanvel::ModifierLabelValues(Modifier::DrunkMode | Modifier::AllStrums, true),
              (V{Modifier::Unknown, Modifier::AllStrums, Modifier::DrunkMode}));
    EXPECT_EQ(zanvel::ModifierLabelValues(Modifier::Unknown, false), V{});
}

TEST(ModifierLabelsTest, ScoreDisablingModifiersGetARedLabelAndWidthsFollowTheText) {
    const auto drunk = zanvel::StyleModifierLabel(Modifier::DrunkMode, Instrument::Guitar, 80);
    const auto autoStrum = zanvel::StyleModifierLabel(Modifier::AutoStrum, Instrument::Guitar, 60);
    const auto mirror = zanvel::StyleModifierLabel(Modifier::MirrorMode, Instrument::Guitar, 100);
    EXPECT_EQ(drunk.background, (engine::Color{0.643f, 0, 0, 1}));
    EXPECT_EQ(autoStrum.background, (engine::Color{0.643f, 0, 0, 1}));
    EXPECT_EQ(mirror.background, (engine::Color{0.105f, 0.105f, 0.105f, 1}));
    // The label is 10 wider than the text width passed in: 80 gives 90, and 100 gives 110.
    EXPECT_FLOAT_EQ(drunk.width, 90);
    EXPECT_FLOAT_EQ(mirror.width, 110);
    EXPECT_EQ(mirror.text, "Mirror Mode");
}

TEST(ModifierLabelsTest, RotateScriptAcceleratesFromRestAfterEnable) {
    zanvel::RotateScript spinner{.speed = 278, .accelerate = true};
    spinner.OnEnable();
    // OnEnable drops the 278, so the speed starts from 0. Each half second adds 1 to the speed
    // before the angle moves: speed 1 turns it by 0.5, speed 2 by 1, which makes 1.5 in all.
    spinner.Step(0.5f);
    spinner.Step(0.5f);
    EXPECT_FLOAT_EQ(spinner.speed, 2);
    EXPECT_FLOAT_EQ(spinner.angle, 1.5f);
    zanvel::RotateScript steady{.speed = 90};
    steady.OnEnable();
    steady.Step(5);
    EXPECT_FLOAT_EQ(steady.angle, 90) << "450 degrees is a quarter turn";
}

}  // namespace
