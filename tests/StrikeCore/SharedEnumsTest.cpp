/*
 * Pins the numeric values, storage widths and text names of the shared enums, so that a renumbered
 * or renamed member fails at compile time or in a test. The static_asserts fix the underlying
 * types. The tests then go both ways between value and name: ToString yields a name, and the parse
 * functions yield an optional that is empty for unknown text. Modifier is a bit set whose names
 * also depend on the controller passed in.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/GameMode.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"

using namespace StrikeCore;

// Stored forms depend on these widths.
static_assert(std::is_same_v<std::underlying_type_t<Instrument>, std::int8_t>);
static_assert(std::is_same_v<std::underlying_type_t<Difficulty>, std::int8_t>);
static_assert(std::is_same_v<std::underlying_type_t<GameMode>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<ControllerType>, std::uint8_t>);
static_assert(std::is_same_v<std::underlying_type_t<Modifier>, std::int32_t>);

TEST(SharedEnums, InstrumentValuesAndNames) {
    const std::pair<int, const char*> expected[] = {
        {-1, "None"},      {0, "Guitar"},     {1, "Bass"}, {2, "Rhythm"},   {3, "GuitarCoop"},
        {4, "GHLGuitar"},  {5, "GHLBass"},    {6, "Drums"}, {7, "Keys"},    {8, "Band"},
        {9, "ProDrums"},   {10, "GHLRhythm"}, {11, "GHLGuitarCoop"},
    };
    for (auto [value, name] : expected) {
        EXPECT_EQ(ToString(static_cast<Instrument>(value)), name);
        EXPECT_EQ(ParseInstrument(name), static_cast<Instrument>(value));
    }
    // Passing true ignores case; without it the same lower-case text gives an empty optional.
    EXPECT_EQ(ParseInstrument("prodrums", true), Instrument::ProDrums);
    EXPECT_FALSE(ParseInstrument("prodrums").has_value());
    // A value with no name prints as its decimal number instead of failing.
    EXPECT_EQ(ToString(static_cast<Instrument>(42)), "42");
}

TEST(SharedEnums, SmallEnumValuesAndNames) {
    EXPECT_EQ(static_cast<int>(Difficulty::Expert), 3);
    EXPECT_EQ(ToString(Difficulty::Medium), "Medium");
    EXPECT_EQ(ParseDifficulty("hard", true), Difficulty::Hard);

    EXPECT_EQ(static_cast<int>(GameMode::None), -1);
    EXPECT_EQ(static_cast<int>(GameMode::Versus), 2);
    EXPECT_EQ(ToString(GameMode::Quickplay), "Quickplay");
    EXPECT_EQ(ParseGameMode("Practice"), GameMode::Practice);

    EXPECT_EQ(static_cast<int>(ControllerType::FiveLaneDrums), 3);
    EXPECT_EQ(ToString(ControllerType::GHLGuitar), "GHLGuitar");
    EXPECT_TRUE(IsGuitarController(ControllerType::GHLGuitar));
    EXPECT_FALSE(IsGuitarController(ControllerType::Drums));
    EXPECT_TRUE(IsDrumController(ControllerType::FiveLaneDrums));
    EXPECT_FALSE(IsDrumController(ControllerType::Guitar));
}

TEST(SharedEnums, ModifierDrumMembersShareGuitarBits) {
    // Drum and guitar modifiers reuse the same bits, so a stored value does not tell which was
    // meant. DoubleKick and AllStrums are both 0x2, and changing one means changing the other.
    EXPECT_EQ(Modifier::DoubleKick, Modifier::AllStrums);
    EXPECT_EQ(static_cast<int>(Modifier::DoubleKick), 0x2);
    EXPECT_EQ(Modifier::NoKick, Modifier::AllHOPOs);
    EXPECT_EQ(Modifier::KickOnly, Modifier::AllTaps);
    EXPECT_EQ(Modifier::DeadlyDynamics, Modifier::AllOpens);
    EXPECT_EQ(static_cast<int>(Modifier::NoFretGhosting), 0x80000);

    const Modifier set = Modifier::AllStrums | Modifier::LightsOut;
    EXPECT_TRUE(HasFlag(set, Modifier::LightsOut));
    EXPECT_FALSE(HasFlag(set, Modifier::ModFull));
}

TEST(SharedEnums, ModifierNamesFollowTheControllerFamily) {
    // The same three bits are named twice below: the controller picks the guitar or drum word for
    // a shared bit, while BrutalMode reads the same for both.
    const Modifier set = Modifier::AllStrums | Modifier::AllOpens | Modifier::BrutalMode;
    EXPECT_EQ(ToString(set, ControllerType::Guitar), "AllStrums, AllOpens, BrutalMode");
    EXPECT_EQ(ToString(set, ControllerType::Drums), "DoubleKick, DeadlyDynamics, BrutalMode");
    EXPECT_EQ(ToString(Modifier::Unknown), "Unknown");
    EXPECT_EQ(ToString(Modifier::None), "None");
    // Bits 20 and 21 lie above NoFretGhosting (0x80000, bit 19). Having no name, they are appended
    // together as one hex number rather than dropped.
    EXPECT_EQ(ToString(Modifier::None | static_cast<Modifier>(0x300000)), "None, 0x300000");

    // Parsing takes no controller: the drum name is accepted and compares equal to the guitar
    // member with the same bit.
    EXPECT_EQ(ParseModifier("DeadlyDynamics"), Modifier::AllOpens);
    EXPECT_EQ(ParseModifier("unknown", true), Modifier::Unknown);
    EXPECT_EQ(ParseModifier("NoFretGhosting"), Modifier::NoFretGhosting);
    EXPECT_FALSE(ParseModifier("Turbo").has_value());
}
