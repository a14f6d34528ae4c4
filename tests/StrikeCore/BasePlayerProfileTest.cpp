#include <gtest/gtest.h>

#include <vector>

#include "StrikeCore/BasePlayerProfile.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"

using namespace StrikeCore;
using enum Modifier;

namespace {

std::vector<std::uint8_t> Record(BasePlayerProfile& profile) {
    BinaryWriter writer;
    profile.WriteBinaryRemote(writer);
    return writer.Take();
}

void ReadRecord(BasePlayerProfile& profile, const std::vector<std::uint8_t>& bytes) {
    BinaryReader reader(bytes);
    profile.ReadBinaryRemote(reader);
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace

TEST(BasePlayerProfile, NewProfileHoldsTheDefaults) {
    BasePlayerProfile profile(3, 0, 0, "profiles_defaults");
    EXPECT_EQ(profile.Section, (SectionKey{"profiles_defaults", "profile3"}));
    EXPECT_EQ(profile.playerName.CurrentValue(), "Guest");
    EXPECT_EQ(profile.noteSpeed.CurrentValue(), 7);
    EXPECT_EQ(profile.highwayLength.CurrentValue(), 100);
    EXPECT_EQ(profile.highwayName.CurrentValue(), "default");
    EXPECT_EQ(profile.colorProfileName.CurrentValue(), "DefaultColors");
    EXPECT_EQ(profile.controllerType.CurrentValue(), 0);
    EXPECT_EQ(profile.noteModifier, None);
    EXPECT_EQ(profile.instrument, Instrument::Guitar);
    EXPECT_EQ(profile.difficulty, Difficulty::Expert);
    EXPECT_EQ(profile.highwayIndex.Name(), "highway_index_3");
    EXPECT_EQ(profile.highwayIndex.MinValue(), -1);  // no highways: only -1 (random)
    EXPECT_EQ(profile.highwayIndex.MaxValue(), -1);
    EXPECT_EQ(profile.colorIndex.MaxValue(), 0);
}

TEST(BasePlayerProfile, TogglesFollowTheExclusionRules) {
    struct Step {
        Modifier toggle;
        Modifier expected;
    };
    struct Case {
        const char* name;
        std::int32_t controller;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"strums then taps", 0, {{AllStrums, AllStrums}, {AllTaps, AllTaps}, {AllTaps, None}}},
        {"ModFull holds on to PrecisionMode", 0, {{ModFull, ModFull}, {PrecisionMode, ModFull | PrecisionMode}, {ModFull, None}}},
        {"PrecisionMode excludes only DrunkMode", 0, {{PrecisionMode, PrecisionMode}, {DrunkMode, DrunkMode}, {ModFull, DrunkMode | ModFull}}},
        {"opens clear mirror and shuffle", 0, {{MirrorMode, MirrorMode}, {Shuffle, MirrorMode | Shuffle}, {AllOpens, AllOpens}}},
        {"None clears everything", 0, {{AllHOPOs, AllHOPOs}, {DoubleNotes, AllHOPOs | DoubleNotes}, {None, None}}},
        {"kicks on drums", 2, {{NoKick, NoKick}, {DoubleKick, DoubleKick | NoKick}, {NoKick, None}}},
        {"kick only on five-lane drums", 3, {{MirrorMode, MirrorMode}, {KickOnly, KickOnly}, {Shuffle, Shuffle}}},
        {"guitar-only flag on drums cannot be switched off", 2, {{DrunkMode, DrunkMode}, {DrunkMode, DrunkMode}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BasePlayerProfile profile(0, 1, 1, "profiles_toggle");
        profile.controllerType.SetCurrentValue(c.controller);
        for (const Step& step : c.steps) {
            profile.ToggleModifier(step.toggle);
            EXPECT_EQ(static_cast<int>(profile.noteModifier), static_cast<int>(step.expected));
        }
    }
}

TEST(BasePlayerProfile, ExclusionSetsAndModifierQuestions) {
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::GuitarIllegalModifiers(AllStrums)), 0xA009E);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::GuitarIllegalModifiers(AllOpens)), 0xE40FE);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::GuitarIllegalModifiers(DoubleNotes)), 0x40000);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::GuitarIllegalModifiers(DrunkMode)), 0x3000);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::DrumIllegalModifiers(MirrorMode)), 0x28);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::DrumIllegalModifiers(ModLite)), 0x8660);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::DrumIllegalModifiers(DeadlyDynamics)), 0x10);
    EXPECT_EQ(static_cast<int>(BasePlayerProfile::DrumIllegalModifiers(DrunkMode)), 0);

    BasePlayerProfile profile(0, 1, 1, "profiles_questions");
    EXPECT_TRUE(profile.HasModifier(Unknown));
    profile.noteModifier = LightsOut;
    EXPECT_TRUE(profile.HasModChartModifier());
    profile.noteModifier = PrecisionMode;
    EXPECT_FALSE(profile.HasModChartModifier());

    profile.gamepadMode.SetCurrentValue(1);
    EXPECT_TRUE(profile.IsGamepadMode());
    profile.instrument = Instrument::ProDrums;
    EXPECT_FALSE(profile.IsGamepadMode());
    EXPECT_TRUE(profile.IsAnyGuitarController());  // the controller is asked separately from the instrument
    profile.controllerType.SetCurrentValue(3);
    EXPECT_TRUE(profile.IsFiveLaneDrumsController());
    EXPECT_TRUE(profile.IsAnyDrumsController());
}

TEST(BasePlayerProfile, OnlineRecordRoundTrips) {
    BasePlayerProfile local(0, 4, 2, "profiles_record");
    local.playerName.SetCurrentValue("Zoë 星");
    local.highwayName.SetCurrentValue("Neon");
    local.noteModifier = AllTaps | MirrorMode;
    local.instrument = Instrument::GHLBass;
    local.difficulty = Difficulty::Hard;
    local.noteSpeed.SetCurrentValue(42);
    local.leftyFlip.SetCurrentValue(1);
    local.controllerType.SetCurrentValue(1);
    local.highwayLength.SetCurrentValue(870);
    local.squareTomNotes.SetCurrentValue(1);
    local.selectedInstrumentForSession = true;
    local.colorSettings->SetupSettings("");
    local.colorSettings->guitarNoteGreen->SetCurrentValue(HexColor{1, 2, 3});
    local.tilt.SetCurrentValue(0);  // not carried

    const std::vector<std::uint8_t> bytes = Record(local);
    const std::size_t nameBytes = local.playerName.CurrentValue().size();
    EXPECT_EQ(bytes.size(), 16 + (1 + nameBytes) + (1 + 4) + 468);
    EXPECT_FALSE(local.playerName.IsChanged());  // sending marks the names and colours saved
    EXPECT_FALSE(local.colorSettings->guitarNoteGreen->IsChanged());

    BasePlayerProfile remote(1, 4, 2, "profiles_record");
    remote.colorSettings.reset();  // a profile without colours still reads the whole record
    ReadRecord(remote, bytes);
    EXPECT_EQ(remote.playerName.CurrentValue(), "Zoë 星");
    EXPECT_EQ(remote.highwayName.CurrentValue(), "Neon");
    EXPECT_EQ(remote.noteModifier, AllTaps | MirrorMode);
    EXPECT_EQ(remote.instrument, Instrument::GHLBass);
    EXPECT_EQ(remote.difficulty, Difficulty::Hard);
    EXPECT_EQ(remote.noteSpeed.CurrentValue(), 42);
    EXPECT_EQ(remote.leftyFlip.CurrentValue(), 1);
    EXPECT_EQ(remote.controllerType.CurrentValue(), 1);
    EXPECT_EQ(remote.highwayLength.CurrentValue(), 870);
    EXPECT_EQ(remote.squareTomNotes.CurrentValue(), 1);
    EXPECT_EQ(remote.altTaps.CurrentValue(), 0);
    EXPECT_TRUE(remote.selectedInstrumentForSession);
    EXPECT_EQ(remote.tilt.CurrentValue(), 1);
    ASSERT_NE(remote.colorSettings, nullptr);
    EXPECT_EQ(remote.colorSettings->guitarNoteGreen->CurrentValue(), (HexColor{1, 2, 3}));
    EXPECT_TRUE(remote.playerName.IsChanged());  // nothing read counts as saved
    EXPECT_EQ(Record(remote), bytes);
}

TEST(BasePlayerProfile, OnlineRecordClampsAndDefaultsItsColours) {
    BasePlayerProfile local(0, 1, 1, "profiles_clamp");  // no colour profile set up: default colours go out
    std::vector<std::uint8_t> bytes = Record(local);
    ASSERT_EQ(bytes.size(), 16u + 6 + 8 + 468);
    // Offsets after the 5-byte name "Guest": note speed 12, controller 14, highway length 16-17.
    bytes[12] = 0;
    bytes[14] = 7;
    bytes[16] = 2000 & 0xFF;
    bytes[17] = 2000 >> 8;
    BasePlayerProfile remote(1, 1, 1, "profiles_clamp");
    ReadRecord(remote, bytes);
    EXPECT_EQ(remote.noteSpeed.CurrentValue(), 1);
    EXPECT_EQ(remote.controllerType.CurrentValue(), 3);
    EXPECT_EQ(remote.highwayLength.CurrentValue(), 1000);
    EXPECT_EQ(remote.colorSettings->sixFretGuitarNoteBlackLeft->CurrentValue(), (HexColor{0x3F, 0x3F, 0x3F}));
}

TEST(BasePlayerProfile, OnlineRecordRejectsTruncatedAndOversizedInput) {
    BasePlayerProfile local(0, 1, 1, "profiles_bad");
    const std::vector<std::uint8_t> bytes = Record(local);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        BasePlayerProfile remote(1, 1, 1, "profiles_bad");
        BinaryReader reader{std::span(bytes).first(size)};
        EXPECT_THROW(remote.ReadBinaryRemote(reader), BinaryFormatError) << size;
    }

    std::vector<std::uint8_t> longName = bytes;
    longName[6] = 0xFF;  // the name's length now claims far more bytes than the record holds
    longName.insert(longName.begin() + 7, {0xFF, 0xFF, 0x7F});
    std::vector<std::uint8_t> sixByteLength = bytes;
    sixByteLength.insert(sixByteLength.begin() + 6, {0x80, 0x80, 0x80, 0x80, 0x80});
    for (const auto& bad : {longName, sixByteLength}) {
        BasePlayerProfile remote(1, 1, 1, "profiles_bad");
        BinaryReader reader(bad);
        EXPECT_THROW(remote.ReadBinaryRemote(reader), BinaryFormatError);
        EXPECT_EQ(remote.playerName.CurrentValue(), "Guest");
    }
}
