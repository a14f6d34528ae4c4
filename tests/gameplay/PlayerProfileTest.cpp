/*
 * Checks PlayerProfile through its public settings: construction, session copies, controller
 * defaults, display names, name cleaning and the reading of legacy binary records.
 * ScopedProfileServices puts a stub behind the profile's lookups, so highway counts, colour
 * profiles, translations and MIDI bindings are known values. Where a test uses that stub, it
 * declares it ahead of the profile, because the profile takes setting ranges from it. The legacy
 * tests build their bytes with LegacyRecord and feed them through a BinaryReader, once complete
 * and once a byte short.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "tests/gameplay/ProfileServicesStub.h"

using namespace zanvel;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using enum StrikeCore::Modifier;

TEST(PlayerProfile, NewProfileRegistersItsOwnKeysInItsSection) {
    // Locals are destroyed in reverse order, so the stub stays installed until the profile is
    // gone.
    ScopedProfileServices services;
    PlayerProfile profile(4, "profiles_new");
    // The key is the file name plus "profile" and the index: 4 gives "profile4".
    EXPECT_EQ(profile.Section, (StrikeCore::SectionKey{"profiles_new", "profile4"}));
    EXPECT_EQ(profile.midiDeviceId.CurrentValue(), -1);
    EXPECT_EQ(profile.midiDeviceId.MaxValue(), 0);
    EXPECT_EQ(profile.dynamicsThreshold.CurrentValue(), 100);
    EXPECT_EQ(profile.dynamicsThreshold.MaxValue(), 127);
    EXPECT_EQ(profile.chartInstrument, ChartInstrument::Guitar);
    EXPECT_EQ(profile.chartDifficulty, ChartDifficulty::Expert);
    // The maximum is the last valid index, so the stub's count of 3 gives 2.
    EXPECT_EQ(profile.highwayIndex.MaxValue(), 2);  // three highways
    EXPECT_EQ(profile.colorIndex.MaxValue(), 2);    // three colour profiles
    EXPECT_FALSE(profile.claimed);
}

TEST(PlayerProfile, InstrumentAndDifficultyCarryTheirChartForms) {
    ScopedProfileServices services;
    PlayerProfile profile(-1, "");
    profile.SetInstrumentAndDifficulty(Instrument::ProDrums, Difficulty::Hard);
    EXPECT_EQ(profile.chartInstrument, ChartInstrument::ProDrums);
    EXPECT_EQ(profile.chartDifficulty, ChartDifficulty::Hard);
    // SetDifficulty must refresh the chart form as well, otherwise chartDifficulty would still say
    // Hard here.
    profile.SetDifficulty(Difficulty::Easy);
    EXPECT_EQ(profile.chartDifficulty, ChartDifficulty::Easy);
    // Changing the instrument alone leaves the difficulty at Easy, which the last check confirms.
    profile.SetInstrument(Instrument::GHLBass);
    EXPECT_EQ(profile.chartInstrument, ChartInstrument::GHLBass);
    EXPECT_EQ(profile.difficulty, Difficulty::Easy);
}

TEST(PlayerProfile, SessionCopyTakesThePlayChoicesAndIsNeverStored) {
    ScopedProfileServices services;
    PlayerProfile source(2, "profiles_copy");
    source.SetInstrumentAndDifficulty(Instrument::Bass, Difficulty::Medium);
    source.noteModifier = MirrorMode | AllTaps;
    source.playerName.SetCurrentValue("Ada");
    source.isBot.SetCurrentValue(1);
    source.controllerType.SetCurrentValue(1);
    source.noteSpeed.SetCurrentValue(12);
    source.highwayLength.SetCurrentValue(250);
    source.highwayName.SetCurrentValue("Stone");
    source.colorProfileName.SetCurrentValue("Neon");
    source.drumDynamicsHidden.SetCurrentValue(1);
    source.squareTomNotes.SetCurrentValue(1);
    source.altTaps.SetCurrentValue(1);
    source.leftyFlip.SetCurrentValue(1);
    // Tilt defaults to 1, so 0 is a real change; the copy showing 1 further down proves that the
    // value was not carried over.
    source.tilt.SetCurrentValue(0);
    source.gamepadMode.SetCurrentValue(1);
    source.midiDeviceId.SetCurrentValue(0);

    auto copy = source.CreateSessionCopy();
    // The copy gets index -1 and an empty file name in place of the source's 2 and
    // "profiles_copy", so the two never share a section key.
    EXPECT_EQ(copy->Section, (StrikeCore::SectionKey{"", "profile-1"}));
    EXPECT_EQ(copy->instrument, Instrument::Bass);
    EXPECT_EQ(copy->chartInstrument, ChartInstrument::Bass);
    EXPECT_EQ(copy->chartDifficulty, ChartDifficulty::Medium);
    EXPECT_EQ(copy->noteModifier, MirrorMode | AllTaps);
    EXPECT_EQ(copy->playerName.CurrentValue(), "Ada");
    // Base-class pointers let one loop compare the numeric settings; the string settings have
    // their own checks.
    for (auto [copied, original] : std::vector<std::pair<const StrikeCore::GameSetting*, const StrikeCore::GameSetting*>>{
             {&copy->isBot, &source.isBot}, {&copy->controllerType, &source.controllerType},
             {&copy->noteSpeed, &source.noteSpeed}, {&copy->highwayLength, &source.highwayLength},
             {&copy->drumDynamicsHidden, &source.drumDynamicsHidden}, {&copy->squareTomNotes, &source.squareTomNotes},
             {&copy->altTaps, &source.altTaps}, {&copy->leftyFlip, &source.leftyFlip}}) {
        SCOPED_TRACE(copied->Name());
        EXPECT_EQ(copied->CurrentValue(), original->CurrentValue());
    }
    EXPECT_EQ(copy->highwayName.CurrentValue(), "Stone");
    EXPECT_EQ(copy->colorProfileName.CurrentValue(), "Neon");
    // Not taken over: these keep their defaults.
    EXPECT_EQ(copy->tilt.CurrentValue(), 1);
    EXPECT_EQ(copy->gamepadMode.CurrentValue(), 0);
    EXPECT_EQ(copy->midiDeviceId.CurrentValue(), -1);
}

TEST(PlayerProfile, ControllerDefaultsSetTheInstrumentBindDrumKitsAndTakeTheColours) {
    ScopedProfileServices services;
    struct Case {
        int controller;
        Instrument instrument;
        bool bindsMidi;
    };
    for (const Case& c : std::vector<Case>{{0, Instrument::Guitar, false},
                                           {1, Instrument::GHLGuitar, false},
                                           {2, Instrument::ProDrums, true},
                                           {3, Instrument::ProDrums, true}}) {
        SCOPED_TRACE(c.controller);
        // The stub is shared by all cases, so bindings left from an earlier one would spoil the
        // count below.
        services->midiBindings.clear();
        PlayerProfile profile(-1, "");
        PlayerSlot slot(2);
        // No case expects Keys, so a matching instrument afterwards must have been written by
        // ApplyControllerDefaults. The chart form staying at Keys shows that this method bypasses
        // SetInstrument's update.
        profile.SetInstrument(Instrument::Keys);
        profile.controllerType.SetCurrentValue(c.controller);
        profile.midiDeviceId.SetCurrentValue(0);
        profile.colorProfileName.SetCurrentValue("Pastel");
        profile.ApplyControllerDefaults(slot);
        EXPECT_EQ(profile.instrument, c.instrument);
        EXPECT_EQ(profile.chartInstrument, ChartInstrument::Keys);  // left as it was
        // Compares shared pointers: the profile must hold the very object stored in the stub, not
        // an equal copy.
        EXPECT_EQ(profile.colorSettings, services->colorProfiles.at("Pastel"));
        // Asserts rather than expects, so that a missing binding ends the test before element 0 is
        // read.
        ASSERT_EQ(services->midiBindings.size(), c.bindsMidi ? 1u : 0u);
        if (c.bindsMidi) {
            // The binding carries the slot passed in and the device id set above, 0.
            EXPECT_EQ(services->midiBindings[0], std::make_pair(&slot, 0));
        }
    }

    PlayerProfile random(-1, "");
    PlayerSlot slot;
    // The stub returns null for "Random", so no colours are set until PickRandomColorProfile draws
    // some.
    random.colorProfileName.SetCurrentValue("Random");
    random.ApplyControllerDefaults(slot);
    EXPECT_EQ(random.colorSettings, nullptr);
    // A fixed seed makes the draws repeat from run to run.
    std::mt19937 seeded(7);
    std::set<StrikeCore::ColorSettings*> picked;
    // With three equally likely profiles, the chance that 50 draws miss a given one is (2/3)^50,
    // about 2 in a billion.
    for (int i = 0; i < 50; ++i) {
        random.PickRandomColorProfile(seeded);
        picked.insert(random.colorSettings.get());
    }
    EXPECT_EQ(picked.size(), 3u);
}

TEST(PlayerProfile, DrumsOptionNeedsADrumControllerAndPadScrolling) {
    ScopedProfileServices services;
    PlayerProfile profile(-1, "");
    // Types 2 and 3 are the drum controllers. The option needs both such a type and the scrolling
    // switch, so each type is tried with the switch on and off.
    for (int controller : {0, 1, 2, 3}) {
        profile.controllerType.SetCurrentValue(controller);
        services->drumPadScrolling = true;
        EXPECT_EQ(profile.IsDrumsOptionOn(), controller >= 2) << controller;
        services->drumPadScrolling = false;
        EXPECT_FALSE(profile.IsDrumsOptionOn()) << controller;
    }
}

TEST(PlayerProfile, NamesOfControllersInstrumentsAndDifficulties) {
    ScopedProfileServices services;
    PlayerProfile profile(-1, "");
    profile.controllerType.SetCurrentValue(3);
    // The T(...) wrapper comes from the stub and proves that the name went through Translate.
    EXPECT_EQ(profile.ControllerTypeName(), "T(5 Lane Drums)");
    profile.controllerType.SetCurrentValue(1);
    EXPECT_EQ(profile.ControllerTypeName(), "T(6 Fret Guitar)");

    EXPECT_EQ(PlayerProfile::InstrumentForController(3), Instrument::ProDrums);
    EXPECT_EQ(PlayerProfile::InstrumentForController(2), Instrument::ProDrums);
    EXPECT_EQ(PlayerProfile::InstrumentForController(1), Instrument::GHLGuitar);
    // Numbers outside the known types, above or below, fall back to Guitar.
    EXPECT_EQ(PlayerProfile::InstrumentForController(7), Instrument::Guitar);
    EXPECT_EQ(PlayerProfile::InstrumentForController(-1), Instrument::Guitar);

    // Difficulty comes first, then the instrument, each translated on its own and joined by one
    // space.
    EXPECT_EQ(PlayerProfile::DescribeDifficultyInstrument(Instrument::GHLGuitarCoop, Difficulty::Expert),
              "T(Expert) T(6 Fret Guitar Coop)");
    EXPECT_EQ(PlayerProfile::DescribeDifficultyInstrument(Instrument::Band, Difficulty::Easy), "T(Easy) T(Band)");
    // A value without a name yields an empty string and is not translated, so only the joining
    // space remains.
    EXPECT_EQ(PlayerProfile::DescribeDifficultyInstrument(Instrument::None, static_cast<Difficulty>(9)), " ");
}

TEST(PlayerProfile, DescribeModifiersNamesTheFlagsInTheirOrder) {
    ScopedProfileServices services;
    struct Case {
        StrikeCore::Modifier modifiers;
        Instrument instrument;
        const char* expected;
    };
    // Names come out in a fixed order, whatever the order of the flags in the expression. The
    // instrument decides the wording: AllOpens reads "Deadly Dynamics" on drums, and the two kick
    // flags read as HOPO and strum names on Bass. ModPrep alone has no name and gives an empty
    // string, not the "nomodifiers" text, which is kept for None.
    const std::vector<Case> cases = {
        {None, Instrument::Guitar, "T(nomodifiers)"},
        {Unknown, Instrument::Drums, "T(Unknown Modifiers)"},
        {MirrorMode | AllOpens, Instrument::Guitar, "T(All Opens) + T(Mirror Mode)"},
        {MirrorMode | AllOpens, Instrument::Drums, "T(Deadly Dynamics) + T(Mirror Mode)"},
        {DoubleKick | NoKick, Instrument::ProDrums, "T(2x Kick) + T(No Kick)"},
        {DoubleKick | NoKick, Instrument::Bass, "T(All HOPO's) + T(All Strums)"},
        {ModLite | BrutalMode | DrunkMode | AutoStrum | StrumlessHopos, Instrument::Guitar,
         "T(Drunk Mode) + T(Brutal Mode) + T(Strumless HOPOs) + T(Auto Strum) + T(ModChart Lite)"},
        {ModPrep, Instrument::Guitar, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(PlayerProfile::DescribeModifiers(c.modifiers, c.instrument), c.expected);
    }
}

TEST(PlayerProfile, StoredNamesLoseLineBreaksAndControlCharacters) {
    struct Case {
        const char* name;
        const char* cleaned;
    };
    // Line breaks and control characters are dropped without a space in their place, and outer
    // blanks are trimmed. A name with breaks thus becomes one line, and text like "[profile0]"
    // inside it cannot start a line of its own. Markup and non-ASCII letters stay.
    const std::vector<Case> cases = {
        {"Ada", "Ada"},
        {"  <b>Ada</b>  ", "<b>Ada</b>"},
        {"Ada\n[profile0]\nis_bot = 1", "Ada[profile0]is_bot = 1"},
        {"Ada\r\nBob", "AdaBob"},
        {"Tab\there", "Tabhere"},
        {"line\xE2\x80\xA8sep", "linesep"},  // U+2028
        {"Zoë ★", "Zoë ★"},
        {"\x01\x7F\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerProfile::CleanPlayerName(c.name), c.cleaned);
    }

    PlayerProfile profile(-1, "");
    // A name that cleans down to nothing is refused with false, and the default "Guest" stays.
    EXPECT_FALSE(profile.SetPlayerName(" \n\t "));
    EXPECT_EQ(profile.playerName.CurrentValue(), "Guest");
    EXPECT_TRUE(profile.SetPlayerName("New\nName"));
    EXPECT_EQ(profile.playerName.CurrentValue(), "NewName");
}

namespace {

// Builds a record in the legacy layout: name, padding, seven single-byte values, then a 16-bit
// integer. The first byte is the note speed, the second the tilt and the last the controller type;
// the four ones between them are switches.
std::vector<std::uint8_t> LegacyRecord(const std::string& name, std::size_t padding, std::uint8_t speed) {
    StrikeCore::BinaryWriter writer;
    writer.WriteString(name);
    // The filler is non-zero, so a reader that skips too few bytes picks up 0xEE as a setting
    // instead of a plausible 0.
    for (std::size_t i = 0; i < padding; ++i) writer.WriteByte(0xEE);
    for (std::uint8_t value : {speed, std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{1}, std::uint8_t{1},
                               std::uint8_t{1}, std::uint8_t{2}})
        writer.WriteByte(value);
    // No test looks at this value again, but the reader must consume it for AtEnd to hold.
    writer.WriteInt16(-5);
    return writer.Take();
}

}  // namespace

TEST(PlayerProfile, LegacyRecordsSkipTheNamePaddingOfTheirWidth) {
    ScopedProfileServices services;
    struct Case {
        std::string name;
        std::size_t padding;
    };
    // The padding is 15 minus the name's length in UTF-16 units, and never below 0. "Bob" gives 15
    // - 3 = 12; "a" plus the emoji is 1 + 2 = 3 units and also gives 12; the 16-letter name would
    // give -1 and so has none.
    const std::vector<Case> cases = {
        {"Bob", 12},
        {"", 15},
        {"Zoë", 12},                // three characters, four bytes
        {"a\xF0\x9F\x8E\xB8", 12},  // a guitar emoji is two UTF-16 units
        {"SixteenCharsLong", 0},    // too long for the width: no padding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = LegacyRecord(c.name, c.padding, 250);
        StrikeCore::BinaryReader reader(bytes);
        PlayerProfile profile(-1, "");
        profile.ReadLegacyBinary(reader);
        // Reaching the exact end shows that the padding was worked out correctly for this name.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(profile.playerName.CurrentValue(), c.name);
        EXPECT_EQ(profile.noteSpeed.CurrentValue(), 100);  // clamped
        EXPECT_EQ(profile.tilt.CurrentValue(), 0);
        EXPECT_EQ(profile.leftyFlip.CurrentValue(), 1);
        EXPECT_EQ(profile.gamepadMode.CurrentValue(), 1);
        EXPECT_EQ(profile.displayName.CurrentValue(), 1);
        EXPECT_EQ(profile.isBot.CurrentValue(), 1);
        EXPECT_EQ(profile.controllerType.CurrentValue(), 2);
    }
}

TEST(PlayerProfile, AShortLegacyRecordChangesNothing) {
    ScopedProfileServices services;
    auto bytes = LegacyRecord("Bob", 12, 9);
    // Cuts the final 16-bit value in half, so everything before it still reads well. The unchanged
    // name and speed then prove that the reader applies nothing until the whole record is in;
    // speed 9 is used because it differs from the default 7.
    bytes.pop_back();
    StrikeCore::BinaryReader reader(bytes);
    PlayerProfile profile(-1, "");
    EXPECT_THROW(profile.ReadLegacyBinary(reader), StrikeCore::BinaryFormatError);
    EXPECT_EQ(profile.playerName.CurrentValue(), "Guest");
    EXPECT_EQ(profile.noteSpeed.CurrentValue(), 7);
}
