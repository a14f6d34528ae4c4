/*
 * Ties a player's stored settings to the choices made for a play and turns both into a record for
 * online peers. The constructor binds each setting to its key, and the predicates then read the
 * current values. Toggling a modifier looks up an exclusion set by controller family and applies
 * it to the modifier bits. The remote writer and reader handle the same fields in the same order,
 * so a change to one needs the same change in the other.
 */
#include "StrikeCore/BasePlayerProfile.h"

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

namespace {

using enum Modifier;

// One flag of `flags` is set in `modifier`.
bool HasAny(Modifier modifier, Modifier flags) { return (modifier & flags) != Unknown; }

std::string Number(std::int32_t value) { return std::to_string(value); }

}  // namespace

BasePlayerProfile::BasePlayerProfile(std::int32_t profileID, std::int32_t highwayCount,
                                     std::int32_t colorProfileCount, const std::string& settingsFile)
    : Section{settingsFile, "profile" + Number(profileID)},
      playerName(Section, "player_name", "Guest"),
      controllerType(Section, "controller_type", 0, 0, 3, 1),
      noteSpeed(Section, "note_speed", 7, 1, 100, 1),
      tilt(Section, "tilt_activation", 1, 0, 1, 1),
      leftyFlip(Section, "lefty_flip", 0, 0, 1, 1),
      gamepadMode(Section, "gamepad_mode", 0, 0, 1, 1),
      isBot(Section, "is_bot", 0, 0, 1, 1),
      displayName(Section, "show_displayname", 0, 0, 1, 1),
      highwayIndex(Settings::NoSection, "highway_index_" + Number(profileID), 0, -1, highwayCount - 1, 1),
      highwayLength(Section, "highway_length", 100, 20, 1000, 10),
      highwayName(Section, "highway_name", "default"),
      colorIndex(Settings::NoSection, "color_profile_index_" + Number(profileID), 0, 0, colorProfileCount - 1, 1),
      drumDynamicsHidden(Section, "drum_dynamics_hidden", 0, 0, 1, 1),
      colorProfileName(Section, "color_profile_name", "DefaultColors"),
      squareTomNotes(Section, "square_tom_notes", 0, 0, 1, 1),
      altTaps(Section, "alt_taps", 0, 0, 1, 1),
      isAccuracyDisplay(Section, "show_accuracy_display", 0, 0, 1, 1) {}

// Choosing drums only masks the stored switch; it takes effect again with the next non-drum
// instrument.
bool BasePlayerProfile::IsGamepadMode() const { return !IsDrumsInstrument() && gamepadMode.CurrentValue() == 1; }
// Goes by the instrument chosen for the play, while the controller tests below go by the stored
// controller type, so the two can disagree.
bool BasePlayerProfile::IsDrumsInstrument() const {
    return instrument == Instrument::Drums || instrument == Instrument::ProDrums;
}
// The values 0 to 3 tested here span the range the setting is created with: two guitar types, then
// two drum types.
bool BasePlayerProfile::IsStandardGuitarController() const { return controllerType.CurrentValue() == 0; }
bool BasePlayerProfile::IsGHLController() const { return controllerType.CurrentValue() == 1; }
bool BasePlayerProfile::IsStandardDrumsController() const { return controllerType.CurrentValue() == 2; }
bool BasePlayerProfile::IsFiveLaneDrumsController() const { return controllerType.CurrentValue() == 3; }
bool BasePlayerProfile::IsAnyDrumsController() const {
    return IsStandardDrumsController() || IsFiveLaneDrumsController();
}
bool BasePlayerProfile::IsAnyGuitarController() const { return IsStandardGuitarController() || IsGHLController(); }

bool BasePlayerProfile::HasModifier(Modifier modifier) const { return HasFlag(noteModifier, modifier); }

bool BasePlayerProfile::HasModChartModifier() const {
    return HasAny(noteModifier, LightsOut | ModFull | ModLite | ModPrep);
}

// The first matching row wins, so the order matters when several flags are passed: AllStrums with
// MirrorMode gets the AllStrums row, which does not list MirrorMode. Each row also contains the
// flags it tests, and ToggleModifier relies on that to switch a modifier off.
Modifier BasePlayerProfile::GuitarIllegalModifiers(Modifier m) {
    if (HasAny(m, AllStrums)) return AllStrums | AllHOPOs | AllTaps | AllOpens | HOPOsToTaps | StrumlessHopos | NoFretGhosting;
    if (HasAny(m, AllHOPOs | AllTaps | HOPOsToTaps)) return AllStrums | AllHOPOs | AllTaps | AllOpens | HOPOsToTaps;
    if (HasAny(m, AllOpens))
        return AllStrums | AllHOPOs | AllTaps | AllOpens | MirrorMode | Shuffle | HOPOsToTaps | AutoStrum |
               StrumlessHopos | DoubleNotes | NoFretGhosting;
    if (HasAny(m, MirrorMode)) return AllOpens | MirrorMode;
    if (HasAny(m, Shuffle)) return AllOpens | Shuffle;
    if (HasAny(m, PrecisionMode | DrunkMode)) return PrecisionMode | DrunkMode;
    if (HasAny(m, AutoStrum)) return AllOpens | AutoStrum;
    if (HasAny(m, LightsOut | ModFull | ModLite | ModPrep | BrutalMode))
        return LightsOut | ModFull | ModLite | ModPrep | PrecisionMode | BrutalMode;
    if (HasAny(m, StrumlessHopos)) return AllStrums | AllOpens | StrumlessHopos;
    if (HasAny(m, NoFretGhosting)) return AllStrums | AllOpens | NoFretGhosting;
    if (HasAny(m, DroplessSustains)) return DroplessSustains;
    // DoubleNotes clears only itself; a flag that no row knows gives an empty set.
    return m & DoubleNotes;
}

// Works like the guitar table, first match first, but with the kick modifiers and different
// exclusions.
Modifier BasePlayerProfile::DrumIllegalModifiers(Modifier m) {
    if (HasAny(m, NoKick)) return DoubleKick | NoKick | KickOnly;
    if (HasAny(m, KickOnly)) return NoKick | KickOnly | MirrorMode | Shuffle;
    // Only the flags passed in are returned, so MirrorMode and Shuffle can be on together:
    // toggling MirrorMode clears MirrorMode and KickOnly and leaves Shuffle alone.
    if (HasAny(m, MirrorMode | Shuffle)) return (m & (MirrorMode | Shuffle)) | KickOnly;
    if (HasAny(m, ModFull | ModLite)) return MirrorMode | Shuffle | ModFull | ModLite | BrutalMode;
    if (HasAny(m, PrecisionMode)) return PrecisionMode | DrunkMode;
    if (HasAny(m, LightsOut | ModPrep | BrutalMode))
        return LightsOut | ModFull | ModLite | ModPrep | PrecisionMode | BrutalMode;
    if (HasAny(m, DoubleKick)) return DoubleKick;
    return m & DeadlyDynamics;
}

// The controller type decides, not the instrument.
Modifier BasePlayerProfile::GetIllegalModifiers(Modifier modifier) const {
    return IsAnyDrumsController() ? DrumIllegalModifiers(modifier) : GuitarIllegalModifiers(modifier);
}

// Example on a guitar controller: with AllStrums and LightsOut on, toggling AllHOPOs clears
// AllStrums and leaves LightsOut and AllHOPOs. Toggling AllHOPOs again leaves LightsOut, and
// toggling that too ends at None.
void BasePlayerProfile::ToggleModifier(Modifier m) {
    if (m == None) {
        noteModifier = None;
        return;
    }
    // None is a value of its own, not the empty bit set, so it is swapped for Unknown before bits
    // are combined and put back at the end if nothing is left.
    if (noteModifier == None) noteModifier = Unknown;
    const Modifier current = noteModifier;
    const bool wasOn = HasFlag(current, m);
    const Modifier kept = current & ~GetIllegalModifiers(m);
    // The exclusion set has already taken the modifier out of the kept bits, so the exclusive or
    // only ever adds it here.
    noteModifier = wasOn ? kept : kept ^ m;
    if (noteModifier == Unknown) noteModifier = None;
}

// Field order and widths are the format; there are no tags or field lengths by which a reader
// could skip a field.
void BasePlayerProfile::WriteBinaryRemote(BinaryWriter& writer) {
    writer.WriteInt32(static_cast<std::int32_t>(noteModifier));
    writer.WriteSByte(static_cast<std::int8_t>(instrument));
    writer.WriteSByte(static_cast<std::int8_t>(difficulty));
    playerName.WriteBinary(writer);
    // Speeds run from 1 to 100, so one byte holds them.
    writer.WriteByte(static_cast<std::uint8_t>(noteSpeed.CurrentValue() & 0xFF));
    writer.WriteBoolean(leftyFlip.CurrentValue() == 1);
    writer.WriteByte(static_cast<std::uint8_t>(controllerType.CurrentValue() & 0xFF));
    writer.WriteBoolean(gamepadMode.CurrentValue() == 1);
    // Lengths go up to 1000, too large for a byte, hence the 16-bit field.
    writer.WriteInt16(static_cast<std::int16_t>(highwayLength.CurrentValue() & 0xFFFF));
    writer.WriteBoolean(drumDynamicsHidden.CurrentValue() == 1);
    writer.WriteBoolean(altTaps.CurrentValue() == 1);
    writer.WriteBoolean(squareTomNotes.CurrentValue() == 1);
    writer.WriteBoolean(selectedInstrumentForSession);
    highwayName.WriteBinary(writer);
    // A null and a not yet initialised colour profile are treated alike, so the colour block is
    // present in either case.
    if (colorSettings && colorSettings->isInitialized) {
        colorSettings->WriteBinaryRemote(writer);
    } else {
        ColorSettings::WriteDefaultBinaryRemote(writer);
    }
}

// Goes through the settings rather than around them, so the peer's values obey the same limits as
// local ones.
void BasePlayerProfile::ReadBinaryRemote(BinaryReader& reader) {
    noteModifier = static_cast<Modifier>(reader.ReadInt32());
    instrument = static_cast<Instrument>(reader.ReadSByte());
    difficulty = static_cast<Difficulty>(reader.ReadSByte());
    playerName.ReadBinary(reader);
    noteSpeed.SetCurrentValue(reader.ReadByte());
    leftyFlip.SetCurrentValue(reader.ReadBoolean() ? 1 : 0);
    controllerType.SetCurrentValue(reader.ReadByte());
    gamepadMode.SetCurrentValue(reader.ReadBoolean() ? 1 : 0);
    highwayLength.SetCurrentValue(reader.ReadInt16());
    drumDynamicsHidden.SetCurrentValue(reader.ReadBoolean() ? 1 : 0);
    altTaps.SetCurrentValue(reader.ReadBoolean() ? 1 : 0);
    squareTomNotes.SetCurrentValue(reader.ReadBoolean() ? 1 : 0);
    selectedInstrumentForSession = reader.ReadBoolean();
    highwayName.ReadBinary(reader);
    // The colour block is always read, so whatever follows the record in a message stays aligned.
    if (!colorSettings) colorSettings = std::make_shared<ColorSettings>();
    // A peer's colours belong to no file.
    if (!colorSettings->isInitialized) colorSettings->SetupSettings("");
    // Fills the existing object in place, so anyone else holding this colour profile sees the
    // peer's colours as well.
    colorSettings->ReadBinaryRemote(reader);
}

}  // namespace StrikeCore
