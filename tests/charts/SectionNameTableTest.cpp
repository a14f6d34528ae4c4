/*
 * Checks the code-to-name table behind SectionNameTable against expectations written out by hand.
 * Lookups go through one helper that turns a hit into an owned string and a miss into nullopt, so
 * found and absent codes are compared the same way. The list of irregular names is tested directly
 * and also serves the family sweep, which builds codes from a base plus suffix and lets an
 * irregular name win over the built one. Further tests pin single codes, codes that must be
 * absent, and the total. The tests share only constant data, so they can run in any order.
 */
#include "charts/SectionNameTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using zanvel::SectionNameTable;

namespace {

// Pairs a code with the name expected for it. Both members point at string literals, which live
// for the whole program, so rows can be copied freely.
struct NamedCode {
    // Looked up exactly as written, capitals and punctuation included, as in
    // "Thatched_roof_cottages!". Keep a code to one row of the exceptions: the family test loads
    // them into a map, where a later duplicate replaces the earlier one.
    const char* code;
    // Names may repeat: "big_rock_ending" and "bre" both give "Big Rock Ending!".
    const char* name;
};

// Every code whose display name is not the one the naming rules give.
const NamedCode Exceptions[] = {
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

// One row stands for a group of codes: the base, the base with a letter, and for each number up to
// the highest, that number alone and with a letter. That makes 5 + 5 * highestNumber codes, so 4
// gives 25, 9 gives 50 and 0 gives 5.
struct Family {
    // Written without a trailing underscore, because the test adds one before each suffix.
    const char* base;
    int highestNumber;  // 0: only the base and its letters a to d
    // Name of the bare base and start of the suffixed names, unless the exceptions list has the
    // code. Capitalising the base is not enough to get it: "hi_melody" is "High melody" and "oohs"
    // is "Oohs and Ahs".
    const char* baseName;
};

// Rows are grouped by highest number, 4, 5, 9, then 0, but the test does not depend on their
// order. A row may overlap the exceptions: "noise_intro" is "Noise intro" here and "Noise Intro"
// there, and the exception is the one expected.
const Family Families[] = {
    {"bass_break", 4, "Bass break"},
    {"bass_riff", 4, "Bass riff"},
    {"bass_solo", 4, "Bass solo"},
    {"big_riff", 4, "Big riff"},
    {"bigger_riff", 4, "Bigger riff"},
    {"break", 4, "Break"},
    {"breakdown", 4, "Breakdown"},
    {"build_up", 4, "Build up"},
    {"chant", 4, "Chant"},
    {"chorus_riff", 4, "Chorus riff"},
    {"chunky_riff", 4, "Chunky riff"},
    {"crescendo", 4, "Crescendo"},
    {"dj_solo", 4, "DJ solo"},
    {"drum_break", 4, "Drum break"},
    {"drum_roll", 4, "Drum roll"},
    {"drum_solo", 4, "Drum solo"},
    {"fast_part", 4, "Fast part"},
    {"fast_riff", 4, "Fast riff"},
    {"flute_solo", 4, "Flute solo"},
    {"gtr_break", 4, "Gtr break"},
    {"gtr_fill", 4, "Gtr fill"},
    {"gtr_hook", 4, "Gtr hook"},
    {"gtr_lead", 4, "Gtr lead"},
    {"gtr_lick", 4, "Gtr lick"},
    {"gtr_line", 4, "Gtr line"},
    {"gtr_melody", 4, "Gtr melody"},
    {"gtr_riff", 4, "Gtr riff"},
    {"harmonica_solo", 4, "Harmonica solo"},
    {"heavy_part", 4, "Heavy part"},
    {"heavy_riff", 4, "Heavy riff"},
    {"hi_melody", 4, "High melody"},
    {"hook", 4, "Hook"},
    {"horn_solo", 4, "Horn solo"},
    {"interlude", 4, "Interlude"},
    {"jam", 4, "Jam"},
    {"keyboard_break", 4, "Keyboard break"},
    {"keyboard_solo", 4, "Keyboard solo"},
    {"lo_melody", 4, "Low melody"},
    {"loud_part", 4, "Loud part"},
    {"melody", 4, "Melody"},
    {"noise_solo", 4, "Noise solo"},
    {"odd_riff", 4, "Odd riff"},
    {"oohs", 4, "Oohs and Ahs"},
    {"organ_break", 4, "Organ break"},
    {"organ_solo", 4, "Organ solo"},
    {"outro", 4, "Outro"},
    {"perc_solo", 4, "Percussion solo"},
    {"piano_break", 4, "Piano break"},
    {"piano_solo", 4, "Piano solo"},
    {"prayer", 4, "Prayer"},
    {"quiet_part", 4, "Quiet part"},
    {"release", 4, "Release"},
    {"sax_solo", 4, "Sax solo"},
    {"slide_solo", 4, "Slide solo"},
    {"slow_part", 4, "Slow part"},
    {"slow_riff", 4, "Slow riff"},
    {"soundscape", 4, "Soundscape"},
    {"space_jam", 4, "Space jam"},
    {"spoken_word", 4, "Spoken word"},
    {"swing_riff", 4, "Swing riff"},
    {"synth_break", 4, "Synth break"},
    {"synth_solo", 4, "Synth solo"},
    {"tension", 4, "Tension"},
    {"trippy_part", 4, "Trippy part"},
    {"vamp", 4, "Vamp"},
    {"verse_riff", 4, "Verse riff"},
    {"vocal_break", 4, "Vocal break"},
    {"postchorus", 5, "Post-chorus"},
    {"postverse", 5, "Post-verse"},
    {"prechorus", 5, "Pre-chorus"},
    {"preverse", 5, "Pre-verse"},
    {"bridge", 9, "Bridge"},
    {"chorus", 9, "Chorus"},
    {"gtr_solo", 9, "Gtr solo"},
    {"main_riff", 9, "Main riff"},
    {"verse", 9, "Verse"},
    {"alt_chorus", 0, "Alt chorus"},
    {"alt_verse", 0, "Alt verse"},
    {"bass_intro", 0, "Bass intro"},
    {"breakdown_chorus", 0, "Breakdown chorus"},
    {"chorus_break", 0, "Chorus break"},
    {"drum_intro", 0, "Drum intro"},
    {"ending", 0, "Ending"},
    {"fade_in", 0, "Fade in"},
    {"fade_out", 0, "Fade out"},
    {"gtr_intro", 0, "Gtr intro"},
    {"harmonica_intro", 0, "Harmonica intro"},
    {"horn_intro", 0, "Horn intro"},
    {"intro", 0, "Intro"},
    {"intro_chorus", 0, "Intro chorus"},
    {"intro_fast", 0, "Intro fast"},
    {"intro_heavy", 0, "Intro heavy"},
    {"intro_hook", 0, "Intro hook"},
    {"intro_verse", 0, "Intro verse"},
    {"keyboard_intro", 0, "Keyboard intro"},
    {"noise_intro", 0, "Noise intro"},
    {"orch_intro", 0, "Orch intro"},
    {"organ_intro", 0, "Organ intro"},
    {"outro_chorus", 0, "Outro chorus"},
    {"outro_solo", 0, "Outro solo"},
    {"piano_intro", 0, "Piano intro"},
    {"quiet_intro", 0, "Quiet intro"},
    {"quiet_verse", 0, "Quiet verse"},
    {"strings_intro", 0, "Strings intro"},
    {"violin_intro", 0, "Violin intro"},
    {"vocal_intro", 0, "Vocal intro"},
};

// Copies a found name into a std::string, so EXPECT_EQ compares text, and a miss stays distinct
// from any name.
std::optional<std::string> Name(const std::string& code) {
    auto name = SectionNameTable::Lookup(code);
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

}  // namespace

TEST(SectionNameTable, ExceptionsKeepTheirOwnNames) {
    // A failed EXPECT_EQ does not stop the loop, so one run reports each wrong row, and the
    // streamed code tells which row it was.
    for (const auto& e : Exceptions) EXPECT_EQ(Name(e.code), e.name) << e.code;
}

// Each family member is named after its base, followed by its number and letter; the base names
// show the spelled-out words (DJ, pre-chorus, high, Oohs and Ahs...).
TEST(SectionNameTable, FamiliesHoldEveryNumberAndLetter) {
    std::map<std::string, std::string> exceptions;
    for (const auto& e : Exceptions) exceptions[e.code] = e.name;
    for (const auto& family : Families) {
        std::string base = family.base;
        // Letters that follow the base directly, as in "verse_a"; families without numbers have
        // these too.
        std::vector<std::string> suffixes = {"a", "b", "c", "d"};
        // Runs zero times when highestNumber is 0, leaving the four letters. For 4 it adds 1, 1a
        // to 1d and so on up to 4d, which makes 24 suffixes.
        for (int n = 1; n <= family.highestNumber; ++n) {
            suffixes.push_back(std::to_string(n));
            // Goes through a std::string because a range-for over the literal itself would also
            // visit its terminating null character.
            for (char letter : std::string("abcd")) suffixes.push_back(std::to_string(n) + letter);
        }
        // contains is asked first because operator[] would insert an empty name for a missing
        // code.
        EXPECT_EQ(Name(base), exceptions.contains(base) ? exceptions[base] : family.baseName) << base;
        for (const auto& suffix : suffixes) {
            std::string code = base + "_" + suffix;
            // Base "verse" with suffix "3b" gives "Verse 3b", while "slide_solo_1" takes "Slide
            // Solo 1" from the exceptions. The inner brackets build a std::string first, since two
            // plain character pointers cannot be added.
            std::string expected =
                exceptions.contains(code) ? exceptions[code] : family.baseName + (" " + suffix);
            EXPECT_EQ(Name(code), expected) << code;
        }
        // The first number beyond the range must be missing, which pins the upper end: "verse_10",
        // "break_5", or "intro_1" for a family without numbers.
        std::string past = base + "_" + std::to_string(family.highestNumber + 1);
        EXPECT_EQ(Name(past), std::nullopt) << past;
    }
}

TEST(SectionNameTable, NamingRulesForSingleCodes) {
    // The ugc_section codes hold a width and then a start: 10 and 30 give 30% to 30 + 10 = 40%.
    // The medley rows lose their prefix and have each word capitalised, unlike "very_spacey",
    // where only the first word is.
    const NamedCode cases[] = {
        {"a", "A section"},
        {"e", "E section"},
        {"c7", "C section 7"},
        {"k9", "K section 9"},
        {"ugc_section_10_30", "30% - 40%"},
        {"ugc_section_5_95", "95% - 100%"},
        {"ugc_section_20_0", "0% - 20%"},
        {"medley_the_end_riff", "The End Riff"},
        {"medley_a_beginning", "A Beginning"},
        {"medley_carry_that_chorus_1", "Carry That Chorus 1"},
        {"gtr_solo_1n", "Gtr solo 1n"},
        {"gtr_solo_s", "Gtr solo s"},
        {"solo_m", "Solo m"},
        {"dj_intro_a", "DJ intro a"},
        {"perc_break", "Percussion break"},
        {"high_gtr_1", "High gtr 1"},
        {"TROGDOR!_2", "TROGDOR! 2"},
        {"very_spacey", "Very spacey"},
        {"end", "End"},
    };
    for (const auto& c : cases) EXPECT_EQ(Name(c.code), c.name) << c.code;
}

TEST(SectionNameTable, UnknownCodesAndOtherCasesAreNotFound) {
    // Mostly near misses of valid codes, such as changed capitals or a number out of range. A
    // section of width 10 starting at 100 would lie past the end of the song.
    for (const char* code : {"Verse_1", "VERSE_1", "verse_10", "verse_1e_", "l", "a0", "a10",
                             "ugc_section_10_100", "medley_", "my_part", ""})
        EXPECT_EQ(Name(code), std::nullopt) << code;
}

// Every listed code once; the one entry whose text is a person's name is not carried.
TEST(SectionNameTable, HoldsEveryListedCode) {
    // The lookups above cannot notice an extra code that no test names, but the total can. It has
    // to change whenever codes are added or removed.
    EXPECT_EQ(SectionNameTable::Count(), 2717u);
}
