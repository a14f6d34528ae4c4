/*
 * Drives a whole colour profile from one constant table, so that creating, visiting and sending
 * the settings share a single description of each colour. SetupSettings walks the table in row
 * order, and each ColorGameSetting it builds registers itself with Settings. The remote methods
 * reach the same rows through WireOrder, an index array computed once from the positions in the
 * table, because the online block orders some drum colours differently. A profile must be set up
 * before its remote methods are called, while the default block needs only the presets in the
 * table and no object.
 */
#include "StrikeCore/ColorSettings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/DefaultColors.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

namespace {

// Must equal the number of rows in Colors: 31 for sixfret, 48 for guitar, 54 for drums and 24 for
// other make 157. It is one above RemoteColorCount because a single row has wire position 0.
constexpr int ColorCount = 157;

// Describes one colour completely: its place in the config, the member that owns it, its starting
// value and its place in the online block. Adding a colour takes a member in the header, a row in
// the table and a new ColorCount. If it is also to be sent, RemoteColorCount must grow too, which
// changes a block size that both ends of a connection have to agree on.
struct ColorEntry {
    // Forms the SectionKey together with the file name. It has to be one of the four sections that
    // SetupSettings registers, and ForEachSetting passes it on as the section name.
    const char* section;
    // Becomes the setting's name, which ReadIni and WriteIni use as the INI key. After a rename,
    // the entry in an existing file is no longer found and the colour falls back to its preset.
    const char* key;
    // A pointer to member picks a field without naming an object, so one table serves every
    // profile. Where a call follows, as in (this->*entry.field)->WriteBinary(writer), the
    // parentheses are required because -> binds tighter than ->*. No two rows may name the same
    // member: the second make_unique would replace and destroy the first setting.
    std::unique_ptr<ColorGameSetting> ColorSettings::*field;
    // Serves both as the starting and fallback colour of the ColorGameSetting and as the direct
    // source of WriteDefaultBinaryRemote. Changing it alters new profiles, entries that do not
    // parse and the block sent for a player without a profile.
    HexColor preset;
    // Position p fills three bytes from offset (p - 1) * 3, so tom_green at 83 takes bytes 246 to
    // 248. The nonzero values must cover 1 to 156 exactly once each. They follow the row order
    // except among the drums: the tom and cymbal groups list green first but send it after red,
    // yellow and blue, the plain cymbals go before the animated toms, and note_anim_kick goes
    // after the three note_kick_sp colours.
    int wirePosition;  // 1-based place in the online block; 0 for the one colour never sent
};

// In creation order, which is the key order of a newly written file.
const std::array<ColorEntry, ColorCount> Colors{{
    {"sixfret", "sf_note_black_left", &ColorSettings::sixFretGuitarNoteBlackLeft, DefaultColors::BLACK, 1},
    {"sixfret", "sf_note_black_mid", &ColorSettings::sixFretGuitarNoteBlackMiddle, DefaultColors::BLACK, 2},
    {"sixfret", "sf_note_black_right", &ColorSettings::sixFretGuitarNoteBlackRight, DefaultColors::BLACK, 3},
    {"sixfret", "sf_note_white_left", &ColorSettings::sixFretGuitarNoteWhiteLeft, DefaultColors::WHITE, 4},
    {"sixfret", "sf_note_white_mid", &ColorSettings::sixFretGuitarNoteWhiteMiddle, DefaultColors::WHITE, 5},
    {"sixfret", "sf_note_white_right", &ColorSettings::sixFretGuitarNoteWhiteRight, DefaultColors::WHITE, 6},
    {"sixfret", "sf_note_open", &ColorSettings::sixFretGuitarNoteOpen, DefaultColors::WHITE, 7},
    {"sixfret", "sf_note_sp_phrase", &ColorSettings::sixFretGuitarNoteSpPhrase, DefaultColors::SP, 8},
    {"sixfret", "sf_note_sp_phrase_active", &ColorSettings::sixFretGuitarNoteSpPhraseActive, DefaultColors::SP, 9},
    {"sixfret", "sf_note_sp_active", &ColorSettings::sixFretGuitarNoteSpActive, DefaultColors::SP, 10},
    {"sixfret", "sf_note_tap_black_left", &ColorSettings::sixFretGuitarNoteTapBlackLeft, DefaultColors::PURPLE, 11},
    {"sixfret", "sf_note_tap_black_mid", &ColorSettings::sixFretGuitarNoteTapBlackMiddle, DefaultColors::PURPLE, 12},
    {"sixfret", "sf_note_tap_black_right", &ColorSettings::sixFretGuitarNoteTapBlackRight, DefaultColors::PURPLE, 13},
    {"sixfret", "sf_note_tap_white_left", &ColorSettings::sixFretGuitarNoteTapWhiteLeft, DefaultColors::PURPLE, 14},
    {"sixfret", "sf_note_tap_white_mid", &ColorSettings::sixFretGuitarNoteTapWhiteMiddle, DefaultColors::PURPLE, 15},
    {"sixfret", "sf_note_tap_white_right", &ColorSettings::sixFretGuitarNoteTapWhiteRight, DefaultColors::PURPLE, 16},
    {"sixfret", "sf_note_tap_open", &ColorSettings::sixFretGuitarNoteTapOpen, DefaultColors::PURPLE, 17},
    {"sixfret", "sf_sustain_left", &ColorSettings::sixFretGuitarSustainLeft, DefaultColors::WHITE, 18},
    {"sixfret", "sf_sustain_mid", &ColorSettings::sixFretGuitarSustainMiddle, DefaultColors::WHITE, 19},
    {"sixfret", "sf_sustain_right", &ColorSettings::sixFretGuitarSustainRight, DefaultColors::WHITE, 20},
    {"sixfret", "sf_sustain_open", &ColorSettings::sixFretGuitarSustainOpen, DefaultColors::WHITE, 21},
    {"sixfret", "sf_sustain_sp_phrase", &ColorSettings::sixFretGuitarSustainSpPhrase, DefaultColors::SP, 22},
    {"sixfret", "sf_sustain_sp_phrase_active", &ColorSettings::sixFretGuitarSustainSpPhraseActive, DefaultColors::SP, 23},
    {"sixfret", "sf_sustain_sp_active", &ColorSettings::sixFretGuitarSustainSpActive, DefaultColors::SP, 24},
    {"sixfret", "sf_striker_base_black_left", &ColorSettings::sixFretGuitarStrikerBaseBlackLeft, DefaultColors::BLACK, 25},
    {"sixfret", "sf_striker_base_black_mid", &ColorSettings::sixFretGuitarStrikerBaseBlackMiddle, DefaultColors::BLACK, 26},
    {"sixfret", "sf_striker_base_black_right", &ColorSettings::sixFretGuitarStrikerBaseBlackRight, DefaultColors::BLACK, 27},
    {"sixfret", "sf_striker_base_white_left", &ColorSettings::sixFretGuitarStrikerBaseWhiteLeft, DefaultColors::WHITE, 28},
    {"sixfret", "sf_striker_base_white_mid", &ColorSettings::sixFretGuitarStrikerBaseWhiteMiddle, DefaultColors::WHITE, 29},
    {"sixfret", "sf_striker_base_white_right", &ColorSettings::sixFretGuitarStrikerBaseWhiteRight, DefaultColors::WHITE, 30},
    {"sixfret", "sf_note_hopo", &ColorSettings::sixFretGuitarNoteHOPO, DefaultColors::SP, 31},
    {"guitar", "note_green", &ColorSettings::guitarNoteGreen, DefaultColors::GREEN, 32},
    {"guitar", "note_red", &ColorSettings::guitarNoteRed, DefaultColors::RED, 33},
    {"guitar", "note_yellow", &ColorSettings::guitarNoteYellow, DefaultColors::YELLOW, 34},
    {"guitar", "note_blue", &ColorSettings::guitarNoteBlue, DefaultColors::BLUE, 35},
    {"guitar", "note_orange", &ColorSettings::guitarNoteOrange, DefaultColors::ORANGE, 36},
    {"guitar", "note_open", &ColorSettings::guitarNoteOpen, DefaultColors::PURPLE, 37},
    {"guitar", "note_sp_phrase", &ColorSettings::guitarNoteSpPhrase, DefaultColors::SP, 38},
    {"guitar", "note_sp_phrase_active", &ColorSettings::guitarNoteSpPhraseActive, DefaultColors::SP, 39},
    {"guitar", "note_sp_active", &ColorSettings::guitarNoteSpActive, DefaultColors::SP, 40},
    {"guitar", "note_anim_green", &ColorSettings::guitarNoteAnimGreen, DefaultColors::GREEN_ANIM, 41},
    {"guitar", "note_anim_red", &ColorSettings::guitarNoteAnimRed, DefaultColors::RED_ANIM, 42},
    {"guitar", "note_anim_yellow", &ColorSettings::guitarNoteAnimYellow, DefaultColors::YELLOW_ANIM, 43},
    {"guitar", "note_anim_blue", &ColorSettings::guitarNoteAnimBlue, DefaultColors::BLUE_ANIM, 44},
    {"guitar", "note_anim_orange", &ColorSettings::guitarNoteAnimOrange, DefaultColors::ORANGE_ANIM, 45},
    {"guitar", "note_anim_open", &ColorSettings::guitarNoteAnimOpen, DefaultColors::WHITE, 46},
    {"guitar", "note_anim_sp_phrase", &ColorSettings::guitarNoteAnimSpPhrase, DefaultColors::SP_ANIM, 47},
    {"guitar", "note_anim_sp_phrase_active", &ColorSettings::guitarNoteAnimSpPhraseActive, DefaultColors::SP_ALT, 48},
    {"guitar", "note_anim_sp_active", &ColorSettings::guitarNoteAnimSpActive, DefaultColors::SP_ANIM, 49},
    {"guitar", "sustain_green", &ColorSettings::guitarSustainGreen, DefaultColors::GREEN_SUSTAIN, 50},
    {"guitar", "sustain_red", &ColorSettings::guitarSustainRed, DefaultColors::RED_SUSTAIN, 51},
    {"guitar", "sustain_yellow", &ColorSettings::guitarSustainYellow, DefaultColors::YELLOW_SUSTAIN, 52},
    {"guitar", "sustain_blue", &ColorSettings::guitarSustainBlue, DefaultColors::BLUE_SUSTAIN, 53},
    {"guitar", "sustain_orange", &ColorSettings::guitarSustainOrange, DefaultColors::ORANGE_SUSTAIN, 54},
    {"guitar", "sustain_open", &ColorSettings::guitarSustainOpen, DefaultColors::OPEN_SUSTAIN, 55},
    {"guitar", "sustain_sp_phrase", &ColorSettings::guitarSustainSpPhrase, DefaultColors::SP, 56},
    {"guitar", "sustain_sp_phrase_active", &ColorSettings::guitarSustainSpPhraseActive, DefaultColors::SP, 57},
    {"guitar", "sustain_sp_active", &ColorSettings::guitarSustainSpActive, DefaultColors::SP, 58},
    {"guitar", "striker_cover_green", &ColorSettings::guitarStrikerCoverGreen, DefaultColors::GREEN, 59},
    {"guitar", "striker_cover_red", &ColorSettings::guitarStrikerCoverRed, DefaultColors::RED, 60},
    {"guitar", "striker_cover_yellow", &ColorSettings::guitarStrikerCoverYellow, DefaultColors::YELLOW, 61},
    {"guitar", "striker_cover_blue", &ColorSettings::guitarStrikerCoverBlue, DefaultColors::BLUE, 62},
    {"guitar", "striker_cover_orange", &ColorSettings::guitarStrikerCoverOrange, DefaultColors::ORANGE, 63},
    {"guitar", "striker_head_cover_green", &ColorSettings::guitarStrikerHeadCoverGreen, DefaultColors::GREEN, 64},
    {"guitar", "striker_head_cover_red", &ColorSettings::guitarStrikerHeadCoverRed, DefaultColors::RED, 65},
    {"guitar", "striker_head_cover_yellow", &ColorSettings::guitarStrikerHeadCoverYellow, DefaultColors::YELLOW, 66},
    {"guitar", "striker_head_cover_blue", &ColorSettings::guitarStrikerHeadCoverBlue, DefaultColors::BLUE, 67},
    {"guitar", "striker_head_cover_orange", &ColorSettings::guitarStrikerHeadCoverOrange, DefaultColors::ORANGE, 68},
    {"guitar", "striker_head_light_green", &ColorSettings::guitarStrikerHeadLightGreen, DefaultColors::GREEN, 69},
    {"guitar", "striker_head_light_red", &ColorSettings::guitarStrikerHeadLightRed, DefaultColors::RED, 70},
    {"guitar", "striker_head_light_yellow", &ColorSettings::guitarStrikerHeadLightYellow, DefaultColors::YELLOW, 71},
    {"guitar", "striker_head_light_blue", &ColorSettings::guitarStrikerHeadLightBlue, DefaultColors::BLUE, 72},
    {"guitar", "striker_head_light_orange", &ColorSettings::guitarStrikerHeadLightOrange, DefaultColors::ORANGE, 73},
    {"guitar", "striker_head_light_open", &ColorSettings::guitarStrikerHeadLightOpen, DefaultColors::OPEN_HEAD_LIGHT, 74},
    {"guitar", "striker_base_green", &ColorSettings::guitarStrikerBaseGreen, DefaultColors::WHITE, 75},
    {"guitar", "striker_base_red", &ColorSettings::guitarStrikerBaseRed, DefaultColors::WHITE, 76},
    {"guitar", "striker_base_yellow", &ColorSettings::guitarStrikerBaseYellow, DefaultColors::WHITE, 77},
    {"guitar", "striker_base_blue", &ColorSettings::guitarStrikerBaseBlue, DefaultColors::WHITE, 78},
    {"guitar", "striker_base_orange", &ColorSettings::guitarStrikerBaseOrange, DefaultColors::WHITE, 79},
    {"drums", "tom_green", &ColorSettings::drumNoteTomGreen, DefaultColors::GREEN_TOM, 83},
    {"drums", "tom_red", &ColorSettings::drumNoteTomRed, DefaultColors::RED_TOM, 80},
    {"drums", "tom_yellow", &ColorSettings::drumNoteTomYellow, DefaultColors::YELLOW_TOM, 81},
    {"drums", "tom_blue", &ColorSettings::drumNoteTomBlue, DefaultColors::BLUE_TOM, 82},
    {"drums", "tom_sp_phrase", &ColorSettings::drumNoteTomSpPhrase, DefaultColors::SP, 84},
    {"drums", "tom_sp_phrase_active", &ColorSettings::drumNoteTomSpPhraseActive, DefaultColors::SP, 85},
    {"drums", "tom_sp_active", &ColorSettings::drumNoteTomSpActive, DefaultColors::SP, 86},
    {"drums", "tom_anim_green", &ColorSettings::drumNoteAnimTomGreen, DefaultColors::GREEN_TOM_ANIM, 97},
    {"drums", "tom_anim_red", &ColorSettings::drumNoteAnimTomRed, DefaultColors::RED_TOM_ANIM, 94},
    {"drums", "tom_anim_yellow", &ColorSettings::drumNoteAnimTomYellow, DefaultColors::YELLOW_TOM_ANIM, 95},
    {"drums", "tom_anim_blue", &ColorSettings::drumNoteAnimTomBlue, DefaultColors::BLUE_TOM_ANIM, 96},
    {"drums", "tom_anim_sp_phrase", &ColorSettings::drumNoteAnimTomSpPhrase, DefaultColors::SP_ANIM, 98},
    {"drums", "tom_anim_sp_phrase_active", &ColorSettings::drumNoteAnimTomSpPhraseActive, DefaultColors::SP_ALT, 99},
    {"drums", "tom_anim_sp_active", &ColorSettings::drumNoteAnimTomSpActive, DefaultColors::SP_ANIM, 100},
    {"drums", "cym_green", &ColorSettings::drumNoteCymGreen, DefaultColors::GREEN_CYM, 90},
    {"drums", "cym_red", &ColorSettings::drumNoteCymRed, DefaultColors::RED_CYM, 87},
    {"drums", "cym_yellow", &ColorSettings::drumNoteCymYellow, DefaultColors::YELLOW_CYM, 88},
    {"drums", "cym_blue", &ColorSettings::drumNoteCymBlue, DefaultColors::BLUE_CYM, 89},
    {"drums", "cym_sp_phrase", &ColorSettings::drumNoteCymSpPhrase, DefaultColors::SP_ACTIVE_CYM, 91},
    {"drums", "cym_sp_phrase_active", &ColorSettings::drumNoteCymSpPhraseActive, DefaultColors::SP_ACTIVE_CYM, 92},
    {"drums", "cym_sp_active", &ColorSettings::drumNoteCymSpActive, DefaultColors::SP_ACTIVE_CYM, 93},
    {"drums", "cym_anim_green", &ColorSettings::drumNoteAnimCymGreen, DefaultColors::GREEN_CYM_ANIM, 104},
    {"drums", "cym_anim_red", &ColorSettings::drumNoteAnimCymRed, DefaultColors::RED_CYM_ANIM, 101},
    {"drums", "cym_anim_yellow", &ColorSettings::drumNoteAnimCymYellow, DefaultColors::YELLOW_CYM_ANIM, 102},
    {"drums", "cym_anim_blue", &ColorSettings::drumNoteAnimCymBlue, DefaultColors::BLUE_CYM_ANIM, 103},
    {"drums", "cym_anim_sp_phrase", &ColorSettings::drumNoteAnimCymSpPhrase, DefaultColors::SP_ACTIVE_CYM_ANIM, 105},
    {"drums", "cym_anim_sp_phrase_active", &ColorSettings::drumNoteAnimCymSpPhraseActive, DefaultColors::SP_ALT, 106},
    {"drums", "cym_anim_sp_active", &ColorSettings::drumNoteAnimCymSpActive, DefaultColors::SP_ACTIVE_CYM_ANIM, 107},
    {"drums", "note_kick", &ColorSettings::drumNoteKick, DefaultColors::DRUMS_KICK_BODY, 108},
    {"drums", "note_anim_kick", &ColorSettings::drumNoteAnimKick, DefaultColors::DRUMS_KICK_ANIM_PHRASE, 112},
    {"drums", "note_kick_sp_phrase", &ColorSettings::drumNoteKickSpPhrase, DefaultColors::DRUMS_KICK_SP_PHRASE, 109},
    {"drums", "note_kick_sp_phrase_active", &ColorSettings::drumNoteKickSpPhraseActive, DefaultColors::DRUMS_KICK_SP_ACTIVE_PHRASE, 110},
    {"drums", "note_kick_sp_active", &ColorSettings::drumNoteKickSpActive, DefaultColors::DRUMS_KICK_SP_ACTIVE, 111},
    {"drums", "note_anim_kick_sp_phrase", &ColorSettings::drumNoteAnimKickSpPhrase, DefaultColors::DRUMS_KICK_ANIM_PHRASE, 113},
    {"drums", "note_anim_kick_sp_phrase_active", &ColorSettings::drumNoteAnimKickSpPhraseActive, DefaultColors::DRUMS_KICK_ANIM_SP_ACTIVE_PHRASE, 114},
    {"drums", "note_overlay_kick_sp_phrase", &ColorSettings::drumsNoteKickOverlaySpPhrase, DefaultColors::DRUMS_KICK_OVERLAY_SP_PHRASE, 0},
    {"drums", "note_anim_kick_sp_active", &ColorSettings::drumNoteAnimKickSpActive, DefaultColors::DRUMS_KICK_ANIM_SP_ACTIVE, 115},
    {"drums", "drums_striker_cover_red", &ColorSettings::drumStrikerCoverRed, DefaultColors::RED, 116},
    {"drums", "drums_striker_cover_yellow", &ColorSettings::drumStrikerCoverYellow, DefaultColors::YELLOW, 117},
    {"drums", "drums_striker_cover_blue", &ColorSettings::drumStrikerCoverBlue, DefaultColors::BLUE, 118},
    {"drums", "drums_striker_cover_green", &ColorSettings::drumStrikerCoverGreen, DefaultColors::GREEN, 119},
    {"drums", "drums_striker_head_cover_red", &ColorSettings::drumStrikerHeadCoverRed, DefaultColors::RED, 120},
    {"drums", "drums_striker_head_cover_yellow", &ColorSettings::drumStrikerHeadCoverYellow, DefaultColors::YELLOW, 121},
    {"drums", "drums_striker_head_cover_blue", &ColorSettings::drumStrikerHeadCoverBlue, DefaultColors::BLUE, 122},
    {"drums", "drums_striker_head_cover_green", &ColorSettings::drumStrikerHeadCoverGreen, DefaultColors::GREEN, 123},
    {"drums", "drums_striker_head_light_red", &ColorSettings::drumStrikerHeadLightRed, DefaultColors::RED, 124},
    {"drums", "drums_striker_head_light_yellow", &ColorSettings::drumStrikerHeadLightYellow, DefaultColors::YELLOW, 125},
    {"drums", "drums_striker_head_light_blue", &ColorSettings::drumStrikerHeadLightBlue, DefaultColors::BLUE, 126},
    {"drums", "drums_striker_head_light_green", &ColorSettings::drumStrikerHeadLightGreen, DefaultColors::GREEN, 127},
    {"drums", "drums_striker_head_light_kick", &ColorSettings::drumStrikerHeadLightKick, DefaultColors::OPEN_HEAD_LIGHT, 128},
    {"drums", "drums_striker_base_red", &ColorSettings::drumStrikerBaseRed, DefaultColors::WHITE, 129},
    {"drums", "drums_striker_base_yellow", &ColorSettings::drumStrikerBaseYellow, DefaultColors::WHITE, 130},
    {"drums", "drums_striker_base_blue", &ColorSettings::drumStrikerBaseBlue, DefaultColors::WHITE, 131},
    {"drums", "drums_striker_base_green", &ColorSettings::drumStrikerBaseGreen, DefaultColors::WHITE, 132},
    {"other", "general_sp", &ColorSettings::generalSp, DefaultColors::SP, 133},
    {"other", "general_sp_active", &ColorSettings::generalSpActive, DefaultColors::SP_ALT, 134},
    {"other", "sp_act_flash", &ColorSettings::spActivationAnimationFlash, DefaultColors::SP_ACT_ANIM_FLASH, 135},
    {"other", "sp_act_animation", &ColorSettings::spActivationAnimation, DefaultColors::SP_ACT_ANIM, 136},
    {"other", "sp_bar_color", &ColorSettings::spBarColor, DefaultColors::SP_BAR_COLOR, 137},
    {"other", "sp_bar_elec", &ColorSettings::spBarElec, DefaultColors::SP_BAR_ELEC, 138},
    {"other", "sp_bar_arrow", &ColorSettings::spBarArrow, DefaultColors::SP_BAR_UPPER_ARROW, 139},
    {"other", "striker_hit_flame_open", &ColorSettings::strikerHitFlameOpen, DefaultColors::PURPLE, 140},
    {"other", "striker_hit_flame_kick", &ColorSettings::strikerHitFlameKick, DefaultColors::ORANGE, 141},
    {"other", "striker_hit_flame", &ColorSettings::strikerHitFlame, DefaultColors::FLAMES, 142},
    {"other", "striker_hit_flame_sp_active", &ColorSettings::strikerHitFlameSpActive, DefaultColors::SP, 143},
    {"other", "striker_hit_particles", &ColorSettings::strikerHitParticle, DefaultColors::PARTICLES, 144},
    {"other", "striker_hit_particles_sp_active", &ColorSettings::strikerHitParticleSpActive, DefaultColors::SP, 145},
    {"other", "striker_hold_spark", &ColorSettings::strikerHoldSpark, DefaultColors::HOLD_SPARKS, 146},
    {"other", "striker_hold_spark_sp_active", &ColorSettings::strikerHoldSparkSpActive, DefaultColors::HOLD_SPARKS, 147},
    {"other", "combo_one", &ColorSettings::comboOne, DefaultColors::COMBO_ONE, 148},
    {"other", "combo_two", &ColorSettings::comboTwo, DefaultColors::COMBO_TWO, 149},
    {"other", "combo_three", &ColorSettings::comboThree, DefaultColors::COMBO_THREE, 150},
    {"other", "combo_four", &ColorSettings::comboFour, DefaultColors::COMBO_FOUR, 151},
    {"other", "combo_sp_active", &ColorSettings::comboSpActive, DefaultColors::COMBO_SP, 152},
    {"other", "combo_two_glow", &ColorSettings::comboTwoGlow, DefaultColors::COMBO_TWO_GLOW, 153},
    {"other", "combo_three_glow", &ColorSettings::comboThreeGlow, DefaultColors::COMBO_THREE_GLOW, 154},
    {"other", "combo_four_glow", &ColorSettings::comboFourGlow, DefaultColors::COMBO_FOUR_GLOW, 155},
    {"other", "combo_sp_active_glow", &ColorSettings::comboSpActiveGlow, DefaultColors::COMBO_SP_GLOW, 156},
}};

// Indices into Colors in online block order.
const std::array<int, ColorSettings::RemoteColorCount>& WireOrder() {
    // A function-local static is filled on the first call and reused afterwards, and the language
    // runs that initialisation once even when several threads arrive together. The lambda lets a
    // loop fill an array that is const from then on.
    static const auto order = [] {
        // Inverts the table: Colors maps a row to its wire position, this maps a wire slot to its
        // row. The braces zero the array, and row 0 is itself a valid colour, so a slot that no
        // row claims would stand for sf_note_black_left instead of signalling an error.
        std::array<int, ColorSettings::RemoteColorCount> positions{};
        // The subtraction turns the 1-based position into an array index. Row 79, tom_green, has
        // position 83 and lands in slot 82, while row 80, tom_red, has position 80 and lands in
        // slot 79, so red goes out first. The test skips note_overlay_kick_sp_phrase, whose 0
        // would otherwise index slot -1. The upper end is not checked, so a position must not
        // exceed RemoteColorCount.
        for (int i = 0; i < ColorCount; ++i)
            if (Colors[i].wirePosition > 0) positions[Colors[i].wirePosition - 1] = i;
        return positions;
    }();
    return order;
}

}  // namespace

void ColorSettings::SetupSettings(const std::string& fileName) {
    // A repeat call ends here even with another file name. The assignments below would otherwise
    // destroy the existing settings, which unregister themselves, and leave references to them
    // dangling.
    if (isInitialized) return;
    // All four sections are registered before the first setting is built, since the
    // ColorGameSetting constructor registers itself under one of them. The list must name every
    // section that Colors uses; its order is its own and does not follow the table, where sixfret
    // comes first.
    for (const char* section : {"guitar", "drums", "other", "sixfret"}) Settings::RegisterSection(fileName, section);
    isInitialized = true;
    // The constructor registers the setting before the member receives it. The object sits on the
    // heap, so its address holds until the member is reset or the profile is destroyed. The first
    // row creates the key sf_note_black_left in section sixfret, with default and current colour
    // both at DefaultColors::BLACK.
    for (const ColorEntry& color : Colors)
        this->*color.field = std::make_unique<ColorGameSetting>(SectionKey{fileName, color.section}, color.key, color.preset);
}

void ColorSettings::WriteBinaryRemote(BinaryWriter& writer) {
    // Before setup the members are null and the loop would dereference them. Testing before the
    // first write means that a refused call adds nothing to the writer.
    if (!isInitialized) throw std::logic_error("colour profile is not set up");
    // Appends at the writer's current end, so the block can follow other fields of a message: a
    // writer holding 10 bytes ends at 478. No count or tag precedes the colours, which makes the
    // order the whole format. Since WriteBinary records each colour as saved, only the colour at
    // position 0 keeps its earlier saved state.
    for (int index : WireOrder()) (this->*Colors[index].field)->WriteBinary(writer);
}

void ColorSettings::ReadBinaryRemote(BinaryReader& reader) {
    if (!isInitialized) throw std::logic_error("colour profile is not set up");
    // Follows the writer's order, as the bytes carry no names. ReadBytes(3) checks the length
    // before a colour is stored, so a triple is taken whole or not at all: from 100 bytes, 33
    // colours are replaced, up to note_red, and the next read throws with one byte left. A full
    // block advances the reader by 468 bytes and leaves anything after it to the caller.
    for (int index : WireOrder()) (this->*Colors[index].field)->ReadBinary(reader);
}

// Being const protects only the pointers from replacement: f receives a mutable ColorGameSetting&
// and may change the colour behind them.
void ColorSettings::ForEachSetting(const std::function<void(const std::string&, ColorGameSetting&)>& f) const {
    // Unlike the remote methods, this treats a profile that is not set up as empty, so callers
    // need neither a test nor a try block.
    if (!isInitialized) return;
    // Visits all 157 rows, including the colour that is never sent, in table order and not wire
    // order: tom_green comes before tom_red here. The section name is a temporary std::string made
    // from the table's character pointer, so f must copy it to keep it beyond the call.
    for (const ColorEntry& color : Colors) f(color.section, *(this->*color.field));
}

void ColorSettings::WriteDefaultBinaryRemote(BinaryWriter& writer) {
    // Using WireOrder here too makes the bytes identical to those WriteBinaryRemote writes for a
    // freshly set up profile, whose current colours are the presets. ReadBinaryRemote can
    // therefore take either block without a flag to tell them apart.
    for (int index : WireOrder()) writer.WriteBytes(Colors[index].preset.AsArray());
}

}  // namespace StrikeCore
