/*
 * Turns practice-section codes into display names through one hash map that is filled on the first
 * call and not changed after that. The constant lists supply the codes: families are expanded into
 * their numbered and lettered variants, and single codes are taken as they stand. Each code then
 * gets a name worked out from its spelling, and the exceptions overwrite the names that spelling
 * cannot give. That order matters, because an exception replaces an entry and cannot add one. The
 * lookup and count functions both go through the same accessor, so whichever runs first pays for
 * the build.
 */
#include "charts/SectionNameTable.h"

#include <charconv>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "charts/TextSplit.h"

namespace zanvel {
namespace {

// clang-format off
// Families with numbers 1 to 4.
constexpr std::string_view FamiliesOfFour[] = {
    "bass_break", "bass_riff", "bass_solo", "big_riff", "bigger_riff", "break", "breakdown", "build_up",
    "chant", "chorus_riff", "chunky_riff", "crescendo", "dj_solo", "drum_break", "drum_roll", "drum_solo",
    "fast_part", "fast_riff", "flute_solo", "gtr_break", "gtr_fill", "gtr_hook", "gtr_lead", "gtr_lick",
    "gtr_line", "gtr_melody", "gtr_riff", "harmonica_solo", "heavy_part", "heavy_riff", "hi_melody", "hook",
    "horn_solo", "interlude", "jam", "keyboard_break", "keyboard_solo", "lo_melody", "loud_part", "melody",
    "noise_solo", "odd_riff", "oohs", "organ_break", "organ_solo", "outro", "perc_solo", "piano_break",
    "piano_solo", "prayer", "quiet_part", "release", "sax_solo", "slide_solo", "slow_part", "slow_riff",
    "soundscape", "space_jam", "spoken_word", "swing_riff", "synth_break", "synth_solo", "tension",
    "trippy_part", "vamp", "verse_riff", "vocal_break",
};

// Families with numbers 1 to 5.
constexpr std::string_view FamiliesOfFive[] = {
    "postchorus", "postverse", "prechorus", "preverse",
};

// Families with numbers 1 to 9.
constexpr std::string_view FamiliesOfNine[] = {
    "bridge", "chorus", "gtr_solo", "main_riff", "verse",
};

// Families of the base and its letters a to d only.
constexpr std::string_view LetterFamilies[] = {
    "alt_chorus", "alt_verse", "bass_intro", "breakdown_chorus", "chorus_break", "drum_intro", "ending",
    "fade_in", "fade_out", "gtr_intro", "harmonica_intro", "horn_intro", "intro", "intro_chorus",
    "intro_fast", "intro_heavy", "intro_hook", "intro_verse", "keyboard_intro", "noise_intro", "orch_intro",
    "organ_intro", "outro_chorus", "outro_solo", "piano_intro", "quiet_intro", "quiet_verse",
    "strings_intro", "violin_intro", "vocal_intro",
};

// Codes outside the families.
constexpr std::string_view SingleCodes[] = {
    "TROGDOR!_1", "TROGDOR!_2", "TROGDOR!_3", "Thatched_roof_cottages!", "a", "a1", "a2", "a3", "a4", "a5",
    "a6", "a7", "a8", "a9", "aco_gtr_intro", "ah", "ah_ah_1", "ah_ah_2", "b", "b1", "b2", "b3", "b4", "b5",
    "b6", "b7", "b8", "b9", "band_enters", "bass_enters", "big_end_1", "big_end_2", "big_rock_ending",
    "bre", "break_main_riff", "bridge_intro", "bridge_part_1", "buildup", "burninating", "burninating_2",
    "c", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "chorus_repeat", "d", "d1", "d2", "d3", "d4",
    "d5", "d6", "d7", "d8", "d9", "dj_break", "dj_intro_a", "dj_intro_b", "dj_intro_c", "dj_intro_d",
    "drums_enter", "e", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "end", "end_wankery", "f",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "fast_bridge", "fast_picking", "foreplay_intro",
    "g", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "gtr_enters", "gtr_fills", "gtr_intro_e",
    "gtr_mel_1", "gtr_mel_2", "gtr_mel_3", "gtr_ostinato", "gtr_solo_1e", "gtr_solo_1f", "gtr_solo_1g",
    "gtr_solo_1h", "gtr_solo_1i", "gtr_solo_1j", "gtr_solo_1k", "gtr_solo_1l", "gtr_solo_1m", "gtr_solo_1n",
    "gtr_solo_2e", "gtr_solo_2f", "gtr_solo_2g", "gtr_solo_2h", "gtr_solo_2i", "gtr_solo_2j", "gtr_solo_2k",
    "gtr_solo_2l", "gtr_solo_2m", "gtr_solo_2n", "gtr_solo_3e", "gtr_solo_3f", "gtr_solo_3g", "gtr_solo_3h",
    "gtr_solo_3i", "gtr_solo_3j", "gtr_solo_3k", "gtr_solo_3l", "gtr_solo_3m", "gtr_solo_3n", "gtr_solo_4e",
    "gtr_solo_4f", "gtr_solo_4g", "gtr_solo_4h", "gtr_solo_4i", "gtr_solo_4j", "gtr_solo_4k", "gtr_solo_4l",
    "gtr_solo_4m", "gtr_solo_4n", "gtr_solo_5e", "gtr_solo_5f", "gtr_solo_5g", "gtr_solo_5h", "gtr_solo_5i",
    "gtr_solo_5j", "gtr_solo_5k", "gtr_solo_5l", "gtr_solo_5m", "gtr_solo_5n", "gtr_solo_6e", "gtr_solo_6f",
    "gtr_solo_6g", "gtr_solo_6h", "gtr_solo_6i", "gtr_solo_6j", "gtr_solo_6k", "gtr_solo_6l", "gtr_solo_6m",
    "gtr_solo_6n", "gtr_solo_7e", "gtr_solo_7f", "gtr_solo_7g", "gtr_solo_7h", "gtr_solo_7i", "gtr_solo_7j",
    "gtr_solo_7k", "gtr_solo_7l", "gtr_solo_7m", "gtr_solo_7n", "gtr_solo_8e", "gtr_solo_8f", "gtr_solo_8g",
    "gtr_solo_8h", "gtr_solo_8i", "gtr_solo_8j", "gtr_solo_8k", "gtr_solo_8l", "gtr_solo_8m", "gtr_solo_8n",
    "gtr_solo_9e", "gtr_solo_9f", "gtr_solo_9g", "gtr_solo_9h", "gtr_solo_9i", "gtr_solo_9j", "gtr_solo_9k",
    "gtr_solo_9l", "gtr_solo_9m", "gtr_solo_9n", "gtr_solo_e", "gtr_solo_f", "gtr_solo_g", "gtr_solo_h",
    "gtr_solo_i", "gtr_solo_j", "gtr_solo_k", "gtr_solo_l", "gtr_solo_m", "gtr_solo_n", "gtr_solo_o",
    "gtr_solo_p", "gtr_solo_q", "gtr_solo_r", "gtr_solo_s", "guitar_break", "guitar_melody_end",
    "guitar_melody_intro", "h", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "heavy_chords_1",
    "heavy_chords_2", "heavy_chords_3", "heavy_chorus1", "heavy_chorus2", "heavy_chorus3", "high_gtr_1",
    "high_gtr_2", "high_gtr_3", "high_gtr_4", "horn_break", "hvy_part", "i", "i1", "i2", "i3", "i4", "i5",
    "i6", "i7", "i8", "i9", "intro_and_verse1", "intro_band", "intro_e", "intro_gtr", "intro_main_riffs",
    "intro_melody", "intro_riff", "intro_riff_1", "intro_riff_2", "intro_riff_a", "intro_riff_b",
    "intro_riff_c", "intro_riff_d", "intro_slow", "intro_slow_1", "intro_slow_a", "intro_slow_b",
    "intro_slow_c", "intro_slow_d", "j", "j1", "j2", "j3", "j4", "j5", "j6", "j7", "j8", "j9", "k", "k1",
    "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "keyb_enters", "kick_it", "lead_1", "lead_2", "lead_3",
    "longtome_intro", "main_riff1", "main_riff2", "main_riff_1e", "main_riff_1f", "main_riff_2e",
    "main_riff_2f", "main_riff_3e", "main_riff_3f", "main_riff_e", "main_riff_f", "medley_a_beginning",
    "medley_and_in_the_end", "medley_breaking_n_entering", "medley_carry_that_chorus_1",
    "medley_carry_that_chorus_2", "medley_carry_that_gtr_solo", "medley_carry_that_outro",
    "medley_carry_that_verse_1", "medley_dawn", "medley_exposition", "medley_finale", "medley_her_majesty",
    "medley_magic_feeling_1", "medley_magic_feeling_2", "medley_money_fanfare", "medley_money_solo_1",
    "medley_mustard_chorus_1", "medley_mustard_chorus_2", "medley_mustard_verse_1",
    "medley_mustard_verse_2", "medley_pam_gtr_solo", "medley_pam_riff_1", "medley_pam_riff_2",
    "medley_pam_riff_3", "medley_pam_verse_1", "medley_pam_verse_2", "medley_sun_king_chorus_1",
    "medley_sun_king_chorus_2", "medley_sun_king_riff", "medley_sun_king_verse_1",
    "medley_sun_king_verse_2", "medley_the_end_riff", "medley_the_end_solo_a", "medley_the_end_solo_b",
    "middle_eight", "noise_build", "noisesolo", "odd_melody", "odd_riff1", "odd_riff2", "opening_chord",
    "organ_enters", "outro_e", "outro_melody", "perc_break", "piano_enters", "postbridge_1", "postbridge_2",
    "practice_outro", "presolo", "preverse_build", "preverse_solo_1", "preverse_solo_2", "rhy_enters",
    "riff_1", "riff_2", "scratch_break_1", "scratch_break_2", "sctrach_break", "sitar_break", "sitar_solo",
    "slow_hvy", "soft_1", "soft_2", "soft_3", "soft_4", "solo", "solo_1", "solo_1a", "solo_1b", "solo_1c",
    "solo_1d", "solo_2", "solo_2a", "solo_2b", "solo_2c", "solo_3", "solo_3a", "solo_3b", "solo_3c",
    "solo_4", "solo_5", "solo_6", "solo_a", "solo_b", "solo_c", "solo_d", "solo_e", "solo_f", "solo_g",
    "solo_h", "solo_i", "solo_intro", "solo_j", "solo_k", "solo_l", "solo_m", "solo_n", "solo_part_1",
    "solo_part_2", "solo_part_3", "solo_part_4", "spacey", "spacey_part_1", "spacey_part_1a",
    "spacey_part_1b", "spacey_part_1c", "spacey_part_1d", "spacey_part_2", "spacey_part_2a",
    "spacey_part_2b", "spacey_part_2c", "spacey_part_2d", "spacey_part_3", "spacey_part_3a",
    "spacey_part_3b", "spacey_part_3c", "spacey_part_3d", "spacey_part_4", "spacey_part_4a",
    "spacey_part_4b", "spacey_part_4c", "spacey_part_4d", "spacey_part_a", "spacey_part_b", "spacey_part_c",
    "spacey_part_d", "speed_picking", "speed_up_1", "speed_up_1a", "speed_up_1b", "speed_up_1c",
    "speed_up_1d", "speed_up_2", "speed_up_2a", "speed_up_2b", "speed_up_2c", "speed_up_2d", "speed_up_3",
    "speed_up_3a", "speed_up_3b", "speed_up_3c", "speed_up_3d", "speed_up_4", "speed_up_4a", "speed_up_4b",
    "speed_up_4c", "speed_up_4d", "speed_up_a", "speed_up_b", "speed_up_c", "speed_up_d", "speedup",
    "speedup_a", "speedup_b", "sqeedley_vs_meedley", "stops_a", "stops_b", "stops_c", "stops_d",
    "syth_enters", "transistion", "trc", "trill_me_1", "trill_me_2", "trogdor_1", "trogdor_2", "trogdor_3",
    "trogdor_was_a_man", "ugc_section_10_0", "ugc_section_10_10", "ugc_section_10_20", "ugc_section_10_30",
    "ugc_section_10_40", "ugc_section_10_50", "ugc_section_10_60", "ugc_section_10_70", "ugc_section_10_80",
    "ugc_section_10_90", "ugc_section_20_0", "ugc_section_20_20", "ugc_section_20_40", "ugc_section_20_60",
    "ugc_section_20_80", "ugc_section_5_0", "ugc_section_5_10", "ugc_section_5_15", "ugc_section_5_20",
    "ugc_section_5_25", "ugc_section_5_30", "ugc_section_5_35", "ugc_section_5_40", "ugc_section_5_45",
    "ugc_section_5_5", "ugc_section_5_50", "ugc_section_5_55", "ugc_section_5_60", "ugc_section_5_65",
    "ugc_section_5_70", "ugc_section_5_75", "ugc_section_5_80", "ugc_section_5_85", "ugc_section_5_90",
    "ugc_section_5_95", "verse_1e", "verse_1f", "verse_2e", "verse_2f", "verse_3_breakdown", "verse_3e",
    "verse_3f", "verse_e", "verse_f", "verse_melody1", "verse_melody2", "very_spacey", "wam-bam", "yeah",
};

// Codes whose display names do not follow the naming rules.
constexpr std::pair<std::string_view, std::string_view> Exceptions[] = {
    {"aco_gtr_intro", "Acoustic Guitar Intro"},
    {"ah_ah_1", "Ah ah!"},
    {"ah_ah_2", "Ah ah!!"},
    {"ah", "Ah!"},
    {"big_end_1", "Big ending 1"},
    {"big_end_2", "Big ending 2"},
    {"big_rock_ending", "Big Rock Ending!"},
    {"bre", "Big Rock Ending!"},
    {"break_main_riff", "Break Main Riff"},
    {"bridge_intro", "Bridge Intro"},
    {"bridge_part_1", "Bridge Part 1"},
    {"buildup", "Build up"},
    {"burninating", "Burninating..."},
    {"chorus_repeat", "Chorus Repeat"},
    {"fast_bridge", "Fast Bridge"},
    {"gtr_mel_1", "Melody 1"},
    {"gtr_mel_2", "Melody 2"},
    {"gtr_mel_3", "Melody 3"},
    {"guitar_break", "Guitar Break"},
    {"guitar_melody_end", "End Guitar Melody"},
    {"guitar_melody_intro", "Intro Guitar Melody"},
    {"heavy_chords_1", "Heavy Chords 1"},
    {"heavy_chords_2", "Heavy Chords 2"},
    {"heavy_chords_3", "Heavy Chords 3"},
    {"heavy_chorus1", "Heavy Chorus 1"},
    {"heavy_chorus2", "Heavy Chorus 2"},
    {"heavy_chorus3", "Heavy Chorus 3"},
    {"intro_and_verse1", "Intro & Verse 1"},
    {"intro_band", "Band Enters"},
    {"intro_gtr", "Guitar Intro"},
    {"intro_main_riffs", "Intro Main Riff"},
    {"intro_melody", "Melody 1"},
    {"intro_riff_1", "Intro Riff 1"},
    {"intro_riff_2", "Intro Riff 2"},
    {"keyb_enters", "Keyboard enters"},
    {"kick_it", "Kick It!"},
    {"longtome_intro", "Long Time intro"},
    {"main_riff1", "Main Riff 1"},
    {"main_riff2", "Main Riff 2"},
    {"medley_breaking_n_entering", "Breaking 'n' Entering"},
    {"middle_eight", "Middle Eight"},
    {"noise_build", "Noise Build"},
    {"noise_intro", "Noise Intro"},
    {"noisesolo", "Noise Solo"},
    {"odd_melody", "Odd Melody"},
    {"odd_riff1", "Odd Riff 1"},
    {"odd_riff2", "Odd Riff 2"},
    {"opening_chord", "Opening Chord"},
    {"outro_melody", "Outro Melody"},
    {"postbridge_1", "Post-Bridge 1"},
    {"postbridge_2", "Post-Bridge 2"},
    {"practice_outro", "Outro"},
    {"presolo", "Pre-Solo"},
    {"preverse_build", "PreVerse Build"},
    {"preverse_solo_1", "PreVerse Solo 1"},
    {"preverse_solo_2", "PreVerse Solo 2"},
    {"rhy_enters", "Gtr2 enters"},
    {"sctrach_break", "Scratch break"},
    {"sitar_break", "Sitar Break"},
    {"sitar_solo", "Sitar Solo"},
    {"slide_solo_1", "Slide Solo 1"},
    {"slide_solo_2", "Slide Solo 2"},
    {"slow_hvy", "Slow part"},
    {"soft_1", "Soft part 1"},
    {"soft_2", "Soft part 2"},
    {"soft_3", "Soft part 3"},
    {"soft_4", "Soft part 4"},
    {"solo_intro", "Solo Intro"},
    {"solo_part_1", "Solo pt1"},
    {"solo_part_2", "Solo pt2"},
    {"solo_part_3", "Solo pt3"},
    {"solo_part_4", "Solo pt4"},
    {"spacey", "Spacey part"},
    {"speed_picking", "Fast picking"},
    {"speedup_a", "Speed up a"},
    {"speedup_b", "Speed up b"},
    {"speedup", "Speed up"},
    {"sqeedley_vs_meedley", "Solo: Sqeedley vs Meedley"},
    {"syth_enters", "Synth enters"},
    {"Thatched_roof_cottages!", "Thatched-roof cottages..."},
    {"transistion", "Transition"},
    {"trc", "T-R-C!!"},
    {"trill_me_1", "Trill me!"},
    {"trill_me_2", "Trill me!!"},
    {"trogdor_1", "TROGDOR!"},
    {"trogdor_2", "TROGDOR!!"},
    {"trogdor_3", "TROGDOR!!!"},
    {"trogdor_was_a_man", "Trogdor was a man..."},
    {"verse_3_breakdown", "Breakdown"},
    {"verse_melody1", "Verse Melody 1"},
    {"verse_melody2", "Verse Melody 2"},
    {"wam-bam", "Wam-Bam"},
    {"yeah", "Yeah!"},
};
// clang-format on

// Words that the general naming rule spells out.
constexpr std::pair<std::string_view, std::string_view> WordNames[] = {
    {"dj", "DJ"},
    {"postchorus", "post-chorus"},
    {"postverse", "post-verse"},
    {"prechorus", "pre-chorus"},
    {"preverse", "pre-verse"},
    {"perc", "percussion"},
    {"hi", "high"},
    {"lo", "low"},
    {"oohs", "oohs and Ahs"},
};

// Both prefixes end in the underscore, so cutting off exactly their length leaves text that starts
// with the first useful part: "ugc_section_5_15" leaves "5_15". A prefix without it would leave a
// leading separator and shift the parts that are read by position.
constexpr std::string_view UgcPrefix = "ugc_section_";
constexpr std::string_view MedleyPrefix = "medley_";

// Changes the letters a to z and passes every other byte through, so digits, punctuation and
// capitals at the start of a name stay as they are. It does not depend on the locale.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The pieces are views rather than strings, so the text behind the code has to outlive them.
// Callers copy each piece into a string before it becomes part of a name.
std::vector<std::string_view> SplitWords(std::string_view code) {
    return TextSplit::At(code, '_');
}

// The separator depends on the text built so far, not on the word's position: empty words at the
// front add no space, while an empty word further on leaves two spaces in a row.
std::string JoinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const auto& word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

// Reads the leading decimal digits and ignores the error result. Text that does not start with a
// digit, or a number too large for unsigned, leaves the value at 0, so a caller cannot tell such
// input from a real "0".
unsigned ParseNumber(std::string_view text) {
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Matches whole words only, with exact case: "hi" becomes "high", while a word that merely
// contains "hi" is left alone. Words without an entry, including numbers such as "1a", come back
// unchanged; "gtr" has no entry, so "gtr_riff" is named "Gtr riff".
std::string SpelledWord(std::string_view word) {
    for (const auto& [from, to] : WordNames)
        if (word == from) return std::string(to);
    return std::string(word);
}

// The display name that the naming rules give a code.
std::string NameFromRules(std::string_view code) {
    // "c" is "C section", "c7" is "C section 7".
    bool letterSection = code.size() <= 2 && !code.empty() && code[0] >= 'a' && code[0] <= 'k' &&
                         (code.size() == 1 || (code[1] >= '1' && code[1] <= '9'));
    // This case has to come before the general rule, which would turn "c7" into "C7". The digit
    // test keeps other two-character codes out: "ah" has no digit in second place, so it falls
    // through to the general rule. Letters after k and the digit 0 are not accepted either.
    if (letterSection) {
        std::string name = std::string(1, UpperAscii(code[0])) + " section";
        // The space is made a std::string first because adding a char to a string literal would
        // move the pointer instead of joining text.
        if (code.size() == 2) name += std::string(" ") + code[1];
        return name;
    }
    // ugc_section_<width>_<start> is "<start>% - <start + width>%".
    if (code.starts_with(UgcPrefix)) {
        // The width comes first in the code but the start comes first in the name. For
        // "ugc_section_5_15" the pieces are "5" and "15", giving width 5, start 15 and the name
        // "15% - 20%"; "ugc_section_20_80" gives "80% - 100%". A code with fewer than two pieces
        // after the prefix makes at() throw std::out_of_range, which would abort the table build,
        // so new codes of this kind need both numbers.
        auto numbers = SplitWords(code.substr(UgcPrefix.size()));
        unsigned width = ParseNumber(numbers.at(0));
        unsigned start = ParseNumber(numbers.at(1));
        return std::to_string(start) + "% - " + std::to_string(start + width) + "%";
    }
    std::vector<std::string> words;
    // Medley parts are titles: every word capitalised.
    if (code.starts_with(MedleyPrefix)) {
        // The prefix is dropped from the name, and the words skip the spelling list:
        // "medley_sun_king_riff" becomes "Sun King Riff", and "medley_carry_that_gtr_solo" becomes
        // "Carry That Gtr Solo". The general rule below would capitalise just the first word.
        for (auto word : SplitWords(code.substr(MedleyPrefix.size()))) {
            std::string titled(word);
            // The check guards the access to the first character, since a piece between two
            // adjacent separators can be empty.
            if (!titled.empty()) titled[0] = UpperAscii(titled[0]);
            words.push_back(std::move(titled));
        }
        return JoinWords(words);
    }
    // Words are spelled out before they are joined, because the spelling list holds single words.
    // "prechorus_2" becomes "pre-chorus" and "2", then "pre-chorus 2", and finally "Pre-chorus 2".
    for (auto word : SplitWords(code)) words.push_back(SpelledWord(word));
    std::string name = JoinWords(words);
    // Capitalising comes last, on the joined text, so it also reaches a first word that the
    // spelling list replaced with lower-case text: "perc_solo" ends as "Percussion solo". Later
    // words keep their case, as in "DJ solo 1" for "dj_solo_1".
    if (!name.empty()) name[0] = UpperAscii(name[0]);
    return name;
}

// A family "base" holds base, base_1 to base_N, base_1a to base_Nd and base_a to base_d.
void AddFamilyCodes(std::vector<std::string>& codes, std::string_view base, int highestNumber) {
    // An owned copy of the base lets the lines below build each code by string concatenation,
    // which a string_view does not support.
    std::string b(base);
    codes.push_back(b);
    // Each number adds five codes, the plain one and its four letters. With the base and its own
    // four letters, a family has 5 + 5 * highestNumber codes: 25 for 4, 30 for 5 and 50 for 9.
    // With 0 this loop does not run and 5 codes remain.
    for (int n = 1; n <= highestNumber; ++n) {
        codes.push_back(b + "_" + std::to_string(n));
        for (char letter = 'a'; letter <= 'd'; ++letter)
            codes.push_back(b + "_" + std::to_string(n) + letter);
    }
    for (char letter = 'a'; letter <= 'd'; ++letter) codes.push_back(b + "_" + letter);
}

// Lets the map be searched with a string_view without building a std::string for each lookup. This
// needs the is_transparent marker both here and in the comparison, which std::equal_to<> provides;
// if either lacked it, find would accept only the key type.
struct TransparentHash {
    using is_transparent = void;
    // Stored keys convert to string_view on the way in, so a key and a searched view with the same
    // characters go through the same hash, which the map needs to find the entry.
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using NameMap = std::unordered_map<std::string, std::string, TransparentHash, std::equal_to<>>;

// Works in two passes: collect the codes, then name them and apply the exceptions. Adding a code
// means putting it in one of the families or in the single codes; an entry in the exceptions alone
// is not enough.
NameMap BuildTable() {
    std::vector<std::string> codes;
    for (auto base : FamiliesOfFour) AddFamilyCodes(codes, base, 4);
    for (auto base : FamiliesOfFive) AddFamilyCodes(codes, base, 5);
    for (auto base : FamiliesOfNine) AddFamilyCodes(codes, base, 9);
    // The limit 0 leaves out the numbered variants, so "fade_in" yields "fade_in" and "fade_in_a"
    // to "fade_in_d".
    for (auto base : LetterFamilies) AddFamilyCodes(codes, base, 0);
    for (auto code : SingleCodes) codes.emplace_back(code);

    NameMap table;
    // Makes room for every collected code up front, so the map does not rehash while it fills.
    table.reserve(codes.size());
    for (auto& code : codes) {
        // The name has to be finished before the next line, which moves the code's text into the
        // map.
        std::string name = NameFromRules(code);
        // emplace keeps the entry already present when a code is listed twice. Nothing is lost by
        // that, because the name at this stage depends on the code alone and both copies would get
        // the same one.
        table.emplace(std::move(code), std::move(name));
    }
    // Has to run after the loop above, since at() finds existing entries and throws
    // std::out_of_range for a code that no list supplied. A misspelled exception therefore makes
    // the first use of the table fail instead of adding a stray entry. For "buildup" the rules
    // give "Buildup", and this step replaces it with "Build up".
    for (const auto& [code, name] : Exceptions) table.at(std::string(code)) = std::string(name);
    return table;
}

// The local static is initialised once, even when several threads make the first call together:
// the others wait until it is done. If the build throws, nothing is kept and the next call tries
// again.
const NameMap& Table() {
    static const NameMap table = BuildTable();
    return table;
}

}  // namespace

// The result is a view of the string held in the map, not a copy. It stays valid after the call
// because the table lives until the program shuts down and its entries are not changed once built.
std::optional<std::string_view> SectionNameTable::Lookup(std::string_view code) {
    const auto& table = Table();
    auto found = table.find(code);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

// Counts distinct codes, so one listed twice counts once, and the exceptions do not raise the
// number. Calling this before any lookup builds the whole table.
size_t SectionNameTable::Count() {
    return Table().size();
}

}  // namespace zanvel
