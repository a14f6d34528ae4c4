/*
 * Keeps what one player plays with and turns those choices into input maps, colours and display
 * text. Colours, highways and translations come from ProfileServices::Current(), which the
 * constructor already asks, so the services must be in place before a profile is made.
 * ApplyControllerDefaults carries the controller type over to the instrument, key maps and MIDI
 * binding. The Describe methods look up fixed tables by enum value or flag and translate what they
 * find. Names typed in and names read from old files pass through the same CleanPlayerName.
 */
#include "gameplay/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/InvariantText.h"
#include "charts/NoteTrackBuilder.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileServices.h"
#include "text/Utf8.h"

namespace zanvel {

using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;

namespace {

struct ModifierName {
    Modifier flag;
    const char* key;
};

// Rows are checked from top to bottom, so their order is the order of the names in the text
// DescribeModifiers builds.
constexpr std::array<ModifierName, 3> kModeNames{{
    {Modifier::DrunkMode, "Drunk Mode"},
    {Modifier::PrecisionMode, "Precision Mode"},
    {Modifier::BrutalMode, "Brutal Mode"},
}};
constexpr std::array<ModifierName, 4> kDrumNames{{
    {Modifier::DoubleKick, "2x Kick"},
    {Modifier::NoKick, "No Kick"},
    {Modifier::KickOnly, "Kick Only"},
    {Modifier::DeadlyDynamics, "Deadly Dynamics"},
}};
constexpr std::array<ModifierName, 10> kGuitarNames{{
    {Modifier::StrumlessHopos, "Strumless HOPOs"},
    {Modifier::DroplessSustains, "Dropless Sustains"},
    {Modifier::DoubleNotes, "Double Notes"},
    {Modifier::NoFretGhosting, "No Fret Ghosting"},
    {Modifier::AllHOPOs, "All HOPO's"},
    {Modifier::AllOpens, "All Opens"},
    {Modifier::AllStrums, "All Strums"},
    {Modifier::AllTaps, "All Taps"},
    {Modifier::HOPOsToTaps, "HOPO's to Taps"},
    {Modifier::AutoStrum, "Auto Strum"},
}};
constexpr std::array<ModifierName, 5> kLookNames{{
    {Modifier::MirrorMode, "Mirror Mode"},
    {Modifier::Shuffle, "Note Shuffle"},
    {Modifier::LightsOut, "Lights Out"},
    {Modifier::ModFull, "ModChart Full"},
    {Modifier::ModLite, "ModChart Lite"},
}};

// Indexed by the Instrument value 0..11.
constexpr std::array<const char*, 12> kInstrumentNames{
    "Lead Guitar", "Bass Guitar", "Rhythm Guitar", "Guitar Coop", "6 Fret Lead Guitar", "6 Fret Bass Guitar",
    "Drums",       "Keys",        "Band",          "Pro Drums",   "6 Fret Rhythm",      "6 Fret Guitar Coop",
};
constexpr std::array<const char*, 4> kDifficultyNames{"Easy", "Medium", "Hard", "Expert"};

// The input maps a controller type plays with.
engine::MapLayout MapLayoutForController(std::int32_t type) {
    switch (type) {
        case 1: return engine::MapLayout::GHLGuitar;
        case 2: return engine::MapLayout::Drums;
        case 3: return engine::MapLayout::FiveLaneDrums;
        default: return engine::MapLayout::Guitar;
    }
}

// The translation of the entry at `index`, empty outside the table.
template <std::size_t N>
std::string TranslatedEntry(const std::array<const char*, N>& table, int index) {
    // The callers cast enum values to an index without a check; one outside the table gives an
    // empty string instead of a read past its end.
    if (index < 0 || index >= static_cast<int>(N)) return {};
    return ProfileServices::Current().Translate(table[static_cast<std::size_t>(index)]);
}

void AppendNames(std::string& out, Modifier modifiers, std::span<const ModifierName> names) {
    for (const ModifierName& name : names) {
        // Unknown, not None, is the value that means here that the flag is not set.
        if ((modifiers & name.flag) == Modifier::Unknown) continue;
        if (!out.empty()) out += " + ";
        out += ProfileServices::Current().Translate(name.key);
    }
}

// C0 and C1 controls and the Unicode line and paragraph separators.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// The length the older writer padded names against counts UTF-16 units.
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    // Code points from 0x10000 up take a surrogate pair: five letters and one emoji count 7, not
    // 6.
    for (char32_t c : engine::DecodeUtf8(utf8)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

constexpr std::size_t kLegacyNameWidth = 15;

}  // namespace

PlayerProfile::PlayerProfile(std::int32_t number, const std::string& configName)
    : BasePlayerProfile(number, ProfileServices::Current().HighwayCount(),
                        static_cast<std::int32_t>(ProfileServices::Current().ColorProfileNames().size()), configName),
      chartInstrument(NoteTrackBuilder::ToChartInstrument(instrument)),
      chartDifficulty(NoteTrackBuilder::ToChartDifficulty(difficulty)),
      midiDeviceId(Section, "midi_device_id", -1, -1, 0, 1),
      dynamicsThreshold(Section, "dynamics_threshold", 100, 1, 127, 1) {}

std::shared_ptr<PlayerProfile> PlayerProfile::CreateSessionCopy() const {
    // A setting not listed below keeps what the constructor gave it, so a new one that a session
    // needs must be added here. The chart values are copied too, since the constructor derived
    // them from its own starting instrument and difficulty.
    auto copy = std::make_shared<PlayerProfile>(-1, "");
    copy->difficulty = difficulty;
    copy->instrument = instrument;
    copy->chartInstrument = chartInstrument;
    copy->chartDifficulty = chartDifficulty;
    copy->isBot.SetCurrentValue(isBot.CurrentValue());
    copy->controllerType.SetCurrentValue(controllerType.CurrentValue());
    copy->noteModifier = noteModifier;
    copy->playerName.SetCurrentValue(playerName.CurrentValue());
    copy->noteSpeed.SetCurrentValue(noteSpeed.CurrentValue());
    copy->highwayLength.SetCurrentValue(highwayLength.CurrentValue());
    copy->highwayName.SetCurrentValue(highwayName.CurrentValue());
    copy->colorProfileName.SetCurrentValue(colorProfileName.CurrentValue());
    copy->drumDynamicsHidden.SetCurrentValue(drumDynamicsHidden.CurrentValue());
    copy->squareTomNotes.SetCurrentValue(squareTomNotes.CurrentValue());
    copy->altTaps.SetCurrentValue(altTaps.CurrentValue());
    copy->leftyFlip.SetCurrentValue(leftyFlip.CurrentValue());
    return copy;
}

void PlayerProfile::SetInstrument(Instrument value) {
    instrument = value;
    // chartInstrument is a converted copy that does not follow instrument by itself, so both are
    // set together.
    chartInstrument = NoteTrackBuilder::ToChartInstrument(value);
}

void PlayerProfile::SetDifficulty(Difficulty value) {
    difficulty = value;
    chartDifficulty = NoteTrackBuilder::ToChartDifficulty(value);
}

void PlayerProfile::SetInstrumentAndDifficulty(Instrument instrumentValue, Difficulty difficultyValue) {
    SetInstrument(instrumentValue);
    SetDifficulty(difficultyValue);
}

void PlayerProfile::ApplyControllerDefaults(PlayerSlot& slot) {
    const std::int32_t type = controllerType.CurrentValue();
    instrument = InstrumentForController(type);
    // The seat's keyboard and gamepad take the maps of the controller: the kit's keys for drums,
    // the sixth fret for a six-fret guitar.
    if (slot.inputPlayer) slot.inputPlayer->SetMapLayout(MapLayoutForController(type));
    if (IsAnyDrumsController()) ProfileServices::Current().BindMidiPlayer(slot, midiDeviceId.CurrentValue());
    // Looks the colours up again by the saved name, which also ends a random pick made by
    // PickRandomColorProfile.
    colorSettings = ProfileServices::Current().GetColorProfile(colorProfileName.CurrentValue());
}

void PlayerProfile::PickRandomColorProfile(std::mt19937& random) {
    const std::vector<std::string> names = ProfileServices::Current().ColorProfileNames();
    if (names.empty()) return;
    // Both ends are included, so three names give 0 to 2; with none, size() - 1 would wrap to a
    // huge value, which the return above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
    // Only the colours in use change; colorProfileName keeps the player's own choice.
    colorSettings = ProfileServices::Current().GetColorProfile(names[pick(random)]);
}

void PlayerProfile::PickRandomColorProfile() {
    // Seeded once per thread, so calls need no lock; the overload that takes a generator lets a
    // caller repeat its picks from a known seed.
    static thread_local std::mt19937 random{std::random_device{}()};
    PickRandomColorProfile(random);
}

bool PlayerProfile::IsDrumsOptionOn() const {
    return IsAnyDrumsController() && ProfileServices::Current().DrumPadScrolling();
}

std::string PlayerProfile::ControllerTypeName() const {
    return TranslatedEntry(ControllerTypeNames, controllerType.CurrentValue());
}

bool PlayerProfile::SetPlayerName(std::string_view name) {
    std::string cleaned = CleanPlayerName(name);
    // A name with nothing left after cleaning, such as a tab and a space, is refused and the old
    // name stays.
    if (cleaned.empty()) return false;
    playerName.SetCurrentValue(std::move(cleaned));
    return true;
}

std::string PlayerProfile::CleanPlayerName(std::string_view name) {
    // Works on code points, as a control such as U+0085 takes two bytes in UTF-8 and a byte test
    // would hit parts of other letters.
    std::u32string kept = engine::DecodeUtf8(name);
    std::erase_if(kept, IsControl);
    // Trimmed last, since dropping a control can bare a space: a bell, a space and "Drummer"
    // become "Drummer".
    return std::string(StrikeCore::InvariantText::Trim(engine::EncodeUtf8(kept)));
}

Instrument PlayerProfile::InstrumentForController(std::int32_t type) {
    switch (type) {
        case 1: return Instrument::GHLGuitar;
        case 2:
        case 3: return Instrument::ProDrums;
        default: return Instrument::Guitar;
    }
}

std::string PlayerProfile::DescribeDifficultyInstrument(Instrument instrumentValue, Difficulty difficultyValue) {
    // Difficulty value 3 with instrument value 9 reads "Expert Pro Drums" before translation; a
    // difficulty outside its table leaves the space in front.
    return TranslatedEntry(kDifficultyNames, static_cast<int>(difficultyValue)) + " " +
           DescribeInstrument(instrumentValue);
}

std::string PlayerProfile::DescribeInstrument(Instrument instrumentValue) {
    return TranslatedEntry(kInstrumentNames, static_cast<int>(instrumentValue));
}

std::string PlayerProfile::DescribeModifiers(Modifier modifiers, Instrument instrumentValue) {
    if (modifiers == Modifier::None) return ProfileServices::Current().Translate("nomodifiers");
    if (modifiers == Modifier::Unknown) return ProfileServices::Current().Translate("Unknown Modifiers");
    const bool drums = instrumentValue == Instrument::Drums || instrumentValue == Instrument::ProDrums;
    std::string out;
    AppendNames(out, modifiers, kModeNames);
    // Flags of the other family are left out: NoKick with MirrorMode reads "No Kick + Mirror Mode"
    // on drums but "Mirror Mode" on a guitar. A flag found in no table adds nothing, so the result
    // can be empty.
    if (drums) {
        AppendNames(out, modifiers, kDrumNames);
    } else {
        AppendNames(out, modifiers, kGuitarNames);
    }
    AppendNames(out, modifiers, kLookNames);
    return out;
}

void PlayerProfile::ReadLegacyBinary(StrikeCore::BinaryReader& reader) {
    const std::string name = reader.ReadString();
    // The padding follows the text: after a name of 7 units, 8 more are skipped to make up the 15.
    const std::size_t length = Utf16Length(name);
    // Names longer than the padded width were never written; they simply have no padding.
    reader.Skip(length < kLegacyNameWidth ? kLegacyNameWidth - length : 0);
    // The fields carry no names in the data, so they must be read in exactly this order. All are
    // read before any setting changes, so a read that throws leaves the profile as it was.
    const std::uint8_t speed = reader.ReadByte();
    const std::uint8_t tiltValue = reader.ReadByte();
    const std::uint8_t lefty = reader.ReadByte();
    const std::uint8_t gamepad = reader.ReadByte();
    const std::uint8_t showName = reader.ReadByte();
    const std::uint8_t bot = reader.ReadByte();
    const std::uint8_t controller = reader.ReadByte();
    // Read only to move the reader past it; the value is not used.
    reader.ReadInt16();

    playerName.SetCurrentValue(CleanPlayerName(name));
    noteSpeed.SetCurrentValue(speed);
    tilt.SetCurrentValue(tiltValue);
    leftyFlip.SetCurrentValue(lefty);
    gamepadMode.SetCurrentValue(gamepad);
    displayName.SetCurrentValue(showName);
    isBot.SetCurrentValue(bot);
    controllerType.SetCurrentValue(controller);
    // Highway indexes count from 0, so five highways allow up to 4.
    highwayIndex.SetMaxValue(ProfileServices::Current().HighwayCount() - 1);
}

}  // namespace zanvel
