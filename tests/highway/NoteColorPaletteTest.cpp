/*
 * Checks how NoteColorPalette takes its colours from ColorSettings and from a built-in table. The
 * first two tests change a few settings, load them into a palette and compare its single colours
 * with the same colours in its per-lane arrays. The last test reads static defaults, so it needs
 * neither settings nor a palette.
 */
#include <gtest/gtest.h>

#include "StrikeCore/ColorSettings.h"
#include "highway/NoteColorPalette.h"

namespace {

using zanvel::NoteColorPalette;

TEST(NoteColorPalette, ColoursComeFromTheSameNamedSettingsWithAlphaOne) {
    StrikeCore::ColorSettings colors;
    colors.SetupSettings("");
    // Channels are whole numbers from 0 to 255 here and fractions in the palette: 128 becomes 128
    // / 255 = 0.50196.
    colors.guitarNoteGreen->SetCurrentValue({255, 128, 0});
    colors.comboSpActiveGlow->SetCurrentValue({1, 2, 3});
    NoteColorPalette palette;
    palette.LoadColorSettings(colors);
    EXPECT_EQ(palette.guitarNoteGreen, (engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_NEAR(palette.guitarNoteGreen.g, 0.50196f, 1e-5f);
    EXPECT_EQ(palette.guitarNoteColors[0], palette.guitarNoteGreen);
    EXPECT_EQ(palette.comboSpActiveGlow, (engine::Color{1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 1.0f}));
    EXPECT_EQ(palette.sixFretGuitarNoteHOPO.a, 1.0f);
}

TEST(NoteColorPalette, ArraysFollowTheLanesWithWhiteWhereThereIsNoOpenColour) {
    StrikeCore::ColorSettings colors;
    colors.SetupSettings("");
    colors.guitarStrikerHeadLightOpen->SetCurrentValue({10, 20, 30});
    colors.drumNoteTomRed->SetCurrentValue({200, 0, 0});
    colors.drumNoteTomGreen->SetCurrentValue({0, 200, 0});
    NoteColorPalette palette;
    palette.LoadColorSettings(colors);
    const engine::Color white{1.0f};
    // Index 5 is the open lane. Striker covers and bases have no open colour, so the slot holds
    // white, which keeps the array index equal to the lane.
    EXPECT_EQ(palette.guitarStrikerCoverColors[5], white);
    EXPECT_EQ(palette.guitarStrikerHeadCoverColors[5], white);
    EXPECT_EQ(palette.guitarStrikerBaseColors[5], white);
    EXPECT_EQ(palette.guitarStrikerHeadLightColors[5], palette.guitarStrikerHeadLightOpen);
    EXPECT_EQ(palette.guitarNoteColors[5], palette.guitarNoteOpen);
    // Toms run red, yellow, blue, green, as the single colours are declared.
    EXPECT_EQ(palette.drumNoteTomColors[0], palette.drumNoteTomRed);
    EXPECT_EQ(palette.drumNoteTomColors[1], palette.drumNoteTomYellow);
    EXPECT_EQ(palette.drumNoteTomColors[2], palette.drumNoteTomBlue);
    EXPECT_EQ(palette.drumNoteTomColors[3], palette.drumNoteTomGreen);
    // Notes have a slot for each of six frets, so open is 6; tails have one for each of three
    // columns, so open is 3.
    EXPECT_EQ(palette.sixFretNoteColors[6], palette.sixFretGuitarNoteOpen);
    EXPECT_EQ(palette.sixFretSustainColors[3], palette.sixFretGuitarSustainOpen);
}

TEST(NoteColorPalette, DefaultColoursAreTheBuiltInTable) {
    EXPECT_EQ(zanvel::DefaultNoteColors::starPowerColor, (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(zanvel::DefaultNoteColors::fretColors[3], (engine::Color{0, 0.541f, 1, 1}));
    EXPECT_EQ(zanvel::DefaultNoteColors::padLightColors[2], (engine::Color{0.38f, 0.62f, 1, 1}));
    EXPECT_EQ(zanvel::DefaultNoteColors::furtherColors[9], (engine::Color{1, 0.808f, 0.5255f, 1}));
}

}  // namespace
