/*
 * Turns the fixed table into the editor's rows for one profile and does the colour arithmetic of
 * its panel. The table is walked from top to bottom and a header is added wherever the group path
 * changes, so entries of one group have to stand together or its header appears twice. The colour
 * functions keep no state: they convert between channels of 0 to 255 and hue, saturation and value
 * of 0 to 1, and the two directions are matched so that a colour survives the trip through the
 * sliders.
 */
#include "menus/settings/ColorProfileRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "StrikeCore/ColorGameSetting.h"
#include "StrikeCore/ColorSettings.h"

namespace zanvel::ColorProfileRows {

// The order of the rows on screen; the labels are translation keys.
const std::array<TableEntry, 157> Table{{
    {"Guitar/Notes/note_green", "Green Note"},
    {"Guitar/Notes/note_red", "Red Note"},
    {"Guitar/Notes/note_yellow", "Yellow Note"},
    {"Guitar/Notes/note_blue", "Blue Note"},
    {"Guitar/Notes/note_orange", "Orange Note"},
    {"Guitar/Notes/note_open", "Open Note"},
    {"Guitar/Notes/note_anim_green", "Green Note Animation"},
    {"Guitar/Notes/note_anim_red", "Red Note Animation"},
    {"Guitar/Notes/note_anim_yellow", "Yellow Note Animation"},
    {"Guitar/Notes/note_anim_blue", "Blue Note Animation"},
    {"Guitar/Notes/note_anim_orange", "Orange Note Animation"},
    {"Guitar/Notes/note_anim_open", "Open Note Animation"},
    {"Guitar/Notes/StarPower/note_sp_phrase", "Note Starpower Phrase"},
    {"Guitar/Notes/StarPower/note_sp_phrase_active", "Note Starpower Phrase Active"},
    {"Guitar/Notes/StarPower/note_sp_active", "Note Starpower Active"},
    {"Guitar/Notes/StarPower/note_anim_sp_phrase", "Note Animation Starpower Phrase"},
    {"Guitar/Notes/StarPower/note_anim_sp_phrase_active", "Note Animation Starpower Phrase Active"},
    {"Guitar/Notes/StarPower/note_anim_sp_active", "Note Animation Starpower Active"},
    {"Guitar/Sustains/sustain_green", "Green Sustain"},
    {"Guitar/Sustains/sustain_red", "Red Sustain"},
    {"Guitar/Sustains/sustain_yellow", "Yellow Sustain"},
    {"Guitar/Sustains/sustain_blue", "Blue Sustain"},
    {"Guitar/Sustains/sustain_orange", "Orange Sustain"},
    {"Guitar/Sustains/sustain_open", "Open Sustain"},
    {"Guitar/Sustains/StarPower/sustain_sp_phrase", "Sustain Starpower Phrase"},
    {"Guitar/Sustains/StarPower/sustain_sp_phrase_active", "Sustain Starpower Phrase Active"},
    {"Guitar/Sustains/StarPower/sustain_sp_active", "Sustain Starpower Active"},
    {"Guitar/StrikeLine/striker_base_green", "StrikeLine Base Green"},
    {"Guitar/StrikeLine/striker_base_red", "StrikeLine Base Red"},
    {"Guitar/StrikeLine/striker_base_yellow", "StrikeLine Base Yellow"},
    {"Guitar/StrikeLine/striker_base_blue", "StrikeLine Base Blue"},
    {"Guitar/StrikeLine/striker_base_orange", "StrikeLine Base Orange"},
    {"Guitar/StrikeLine/striker_head_light_green", "StrikeLine Top Light Green"},
    {"Guitar/StrikeLine/striker_head_light_red", "StrikeLine Top Light Red"},
    {"Guitar/StrikeLine/striker_head_light_yellow", "StrikeLine Top Light Yellow"},
    {"Guitar/StrikeLine/striker_head_light_blue", "StrikeLine Top Light Blue"},
    {"Guitar/StrikeLine/striker_head_light_orange", "StrikeLine Top Light Orange"},
    {"Guitar/StrikeLine/striker_head_light_open", "StrikeLine Top Light Open"},
    {"Guitar/StrikeLine/striker_head_cover_green", "StrikeLine Top Cover Green"},
    {"Guitar/StrikeLine/striker_head_cover_red", "StrikeLine Top Cover Red"},
    {"Guitar/StrikeLine/striker_head_cover_yellow", "StrikeLine Top Cover Yellow"},
    {"Guitar/StrikeLine/striker_head_cover_blue", "StrikeLine Top Cover Blue"},
    {"Guitar/StrikeLine/striker_head_cover_orange", "StrikeLine Top Cover Orange"},
    {"Guitar/StrikeLine/striker_cover_green", "StrikeLine Cover Green"},
    {"Guitar/StrikeLine/striker_cover_red", "StrikeLine Cover Red"},
    {"Guitar/StrikeLine/striker_cover_yellow", "StrikeLine Cover Yellow"},
    {"Guitar/StrikeLine/striker_cover_blue", "StrikeLine Cover Blue"},
    {"Guitar/StrikeLine/striker_cover_orange", "StrikeLine Cover Orange"},
    {"Drums/Notes/note_kick", "Kick Note"},
    {"Drums/Notes/note_anim_kick", "Kick Note Animation"},
    {"Drums/Notes/StarPower/note_kick_sp_phrase", "Kick Note Starpower Phrase"},
    {"Drums/Notes/StarPower/note_kick_sp_phrase_active", "Kick Note Starpower Phrase Active"},
    {"Drums/Notes/StarPower/note_kick_sp_active", "Kick Note Starpower Active"},
    {"Drums/Notes/StarPower/note_anim_kick_sp_phrase", "Kick Note Animation Starpower Phrase"},
    {"Drums/Notes/StarPower/note_anim_kick_sp_phrase_active", "Kick Note Animation Starpower Phrase Active"},
    {"Drums/Notes/StarPower/note_anim_kick_sp_active", "Kick Note Animation Starpower Active"},
    {"Drums/Notes/StarPower/note_overlay_kick_sp_phrase", "Kick Note Overlay Starpower Phrase"},
    {"Drums/Notes/Cymbals/cym_red", "Red Cymbal"},
    {"Drums/Notes/Cymbals/cym_yellow", "Yellow Cymbal"},
    {"Drums/Notes/Cymbals/cym_blue", "Blue Cymbal"},
    {"Drums/Notes/Cymbals/cym_green", "Green Cymbal"},
    {"Drums/Notes/Cymbals/cym_anim_red", "Red Cymbal Animation"},
    {"Drums/Notes/Cymbals/cym_anim_yellow", "Yellow Cymbal Animation"},
    {"Drums/Notes/Cymbals/cym_anim_blue", "Blue Cymbal Animation"},
    {"Drums/Notes/Cymbals/cym_anim_green", "Green Cymbal Animation"},
    {"Drums/Notes/Cymbals/StarPower/cym_sp_phrase", "Cymbal Starpower Phrase"},
    {"Drums/Notes/Cymbals/StarPower/cym_sp_phrase_active", "Cymbal Starpower Phrase Active"},
    {"Drums/Notes/Cymbals/StarPower/cym_sp_active", "Cymbal Starpower Active"},
    {"Drums/Notes/Cymbals/StarPower/cym_anim_sp_phrase", "Cymbal Animation Starpower Phrase"},
    {"Drums/Notes/Cymbals/StarPower/cym_anim_sp_phrase_active", "Cymbal Animation Starpower Phrase Active"},
    {"Drums/Notes/Cymbals/StarPower/cym_anim_sp_active", "Cymbal Animation Starpower Active"},
    {"Drums/Notes/Toms/tom_red", "Red Tom"},
    {"Drums/Notes/Toms/tom_yellow", "Yellow Tom"},
    {"Drums/Notes/Toms/tom_blue", "Blue Tom"},
    {"Drums/Notes/Toms/tom_green", "Green Tom"},
    {"Drums/Notes/Toms/tom_anim_red", "Red Tom Animation"},
    {"Drums/Notes/Toms/tom_anim_yellow", "Yellow Tom Animation"},
    {"Drums/Notes/Toms/tom_anim_blue", "Blue Tom Animation"},
    {"Drums/Notes/Toms/tom_anim_green", "Green Tom Animation"},
    {"Drums/Notes/Toms/StarPower/tom_sp_phrase", "Tom Starpower Phrase"},
    {"Drums/Notes/Toms/StarPower/tom_sp_phrase_active", "Tom Starpower Phrase Active"},
    {"Drums/Notes/Toms/StarPower/tom_sp_active", "Tom Starpower Active"},
    {"Drums/Notes/Toms/StarPower/tom_anim_sp_phrase", "Tom Animation Starpower Phrase"},
    {"Drums/Notes/Toms/StarPower/tom_anim_sp_phrase_active", "Tom Animation Starpower Phrase Active"},
    {"Drums/Notes/Toms/StarPower/tom_anim_sp_active", "Tom Animation Starpower Active"},
    {"Drums/StrikeLine/drums_striker_base_red", "Drums StrikeLine Base Red"},
    {"Drums/StrikeLine/drums_striker_base_yellow", "Drums StrikeLine Base Yellow"},
    {"Drums/StrikeLine/drums_striker_base_blue", "Drums StrikeLine Base Blue"},
    {"Drums/StrikeLine/drums_striker_base_green", "Drums StrikeLine Base Green"},
    {"Drums/StrikeLine/drums_striker_head_light_kick", "Drums StrikeLine Top Light Kick"},
    {"Drums/StrikeLine/drums_striker_head_light_red", "Drums StrikeLine Top Light Red"},
    {"Drums/StrikeLine/drums_striker_head_light_yellow", "Drums StrikeLine Top Light Yellow"},
    {"Drums/StrikeLine/drums_striker_head_light_blue", "Drums StrikeLine Top Light Blue"},
    {"Drums/StrikeLine/drums_striker_head_light_green", "Drums StrikeLine Top Light Green"},
    {"Drums/StrikeLine/drums_striker_head_cover_red", "Drums StrikeLine Top Cover Red"},
    {"Drums/StrikeLine/drums_striker_head_cover_yellow", "Drums StrikeLine Top Cover Yellow"},
    {"Drums/StrikeLine/drums_striker_head_cover_blue", "Drums StrikeLine Top Cover Blue"},
    {"Drums/StrikeLine/drums_striker_head_cover_green", "Drums StrikeLine Top Cover Green"},
    {"Drums/StrikeLine/drums_striker_cover_red", "Drums StrikeLine Cover Red"},
    {"Drums/StrikeLine/drums_striker_cover_yellow", "Drums StrikeLine Cover Yellow"},
    {"Drums/StrikeLine/drums_striker_cover_blue", "Drums StrikeLine Cover Blue"},
    {"Drums/StrikeLine/drums_striker_cover_green", "Drums StrikeLine Cover Green"},
    {"SixFret/Notes/sf_note_black_left", "Black Left Note"},
    {"SixFret/Notes/sf_note_black_mid", "Black Middle Note"},
    {"SixFret/Notes/sf_note_black_right", "Black Right Note"},
    {"SixFret/Notes/sf_note_white_left", "White Left Note"},
    {"SixFret/Notes/sf_note_white_mid", "White Middle Note"},
    {"SixFret/Notes/sf_note_white_right", "White Right Note"},
    {"SixFret/Notes/sf_note_open", "Open Note"},
    {"SixFret/Notes/sf_note_hopo", "HOPO Note"},
    {"SixFret/Notes/StarPower/sf_note_sp_phrase", "Note Starpower Phrase"},
    {"SixFret/Notes/StarPower/sf_note_sp_phrase_active", "Note Starpower Phrase Active"},
    {"SixFret/Notes/StarPower/sf_note_sp_active", "Note Starpower Active"},
    {"SixFret/Notes/Taps/sf_note_tap_black_left", "Black Left Tap Note"},
    {"SixFret/Notes/Taps/sf_note_tap_black_mid", "Black Middle Tap Note"},
    {"SixFret/Notes/Taps/sf_note_tap_black_right", "Black Right Tap Note"},
    {"SixFret/Notes/Taps/sf_note_tap_white_left", "White Left Tap Note"},
    {"SixFret/Notes/Taps/sf_note_tap_white_mid", "White Middle Tap Note"},
    {"SixFret/Notes/Taps/sf_note_tap_white_right", "White Right Tap Note"},
    {"SixFret/Notes/Taps/sf_note_tap_open", "Open Tap Note"},
    {"SixFret/Sustains/sf_sustain_left", "Left Sustain"},
    {"SixFret/Sustains/sf_sustain_mid", "Middle Sustain"},
    {"SixFret/Sustains/sf_sustain_right", "Right Sustain"},
    {"SixFret/Sustains/sf_sustain_open", "Open Sustain"},
    {"SixFret/Sustains/StarPower/sf_sustain_sp_phrase", "Sustain Starpower Phrase"},
    {"SixFret/Sustains/StarPower/sf_sustain_sp_phrase_active", "Sustain Starpower Phrase Active"},
    {"SixFret/Sustains/StarPower/sf_sustain_sp_active", "Sustain Starpower Active"},
    {"SixFret/StrikeLine/sf_striker_base_black_left", "StrikeLine Base Black Left"},
    {"SixFret/StrikeLine/sf_striker_base_black_mid", "StrikeLine Base Black Middle"},
    {"SixFret/StrikeLine/sf_striker_base_black_right", "StrikeLine Base Black Right"},
    {"SixFret/StrikeLine/sf_striker_base_white_left", "StrikeLine Base White Left"},
    {"SixFret/StrikeLine/sf_striker_base_white_mid", "StrikeLine Base White Middle"},
    {"SixFret/StrikeLine/sf_striker_base_white_right", "StrikeLine Base White Right"},
    {"Other/ComboBar/combo_one", "Combo 1x"},
    {"Other/ComboBar/combo_two", "Combo 2x"},
    {"Other/ComboBar/combo_two_glow", "Combo 2x Glow"},
    {"Other/ComboBar/combo_three", "Combo 3x"},
    {"Other/ComboBar/combo_three_glow", "Combo 3x Glow"},
    {"Other/ComboBar/combo_four", "Combo 4x"},
    {"Other/ComboBar/combo_four_glow", "Combo 4x Glow"},
    {"Other/ComboBar/combo_sp_active", "Combo Starpower Active"},
    {"Other/ComboBar/combo_sp_active_glow", "Combo Starpower Active Glow"},
    {"Other/Effects/striker_hit_particles", "Hit Particles"},
    {"Other/Effects/striker_hit_particles_sp_active", "Hit Particles Starpower Active"},
    {"Other/Effects/striker_hit_flame", "Hit Flame"},
    {"Other/Effects/striker_hit_flame_sp_active", "Hit Flame Starpower Active"},
    {"Other/Effects/striker_hit_flame_kick", "Hit Flame Kick"},
    {"Other/Effects/striker_hit_flame_open", "Hit Flame Open"},
    {"Other/Effects/striker_hold_spark", "Hold Spark"},
    {"Other/Effects/striker_hold_spark_sp_active", "Hold Spark Starpower Active"},
    {"Other/Effects/general_sp", "General Starpower"},
    {"Other/Effects/general_sp_active", "General Starpower Active"},
    {"Other/Effects/sp_bar_color", "Starpower Bar"},
    {"Other/Effects/sp_bar_elec", "Starpower Bar Electricity"},
    {"Other/Effects/sp_bar_arrow", "Starpower Bar Arrow"},
    {"Other/Effects/sp_act_flash", "Starpower Action Flash"},
    {"Other/Effects/sp_act_animation", "Starpower Action Animation"},
}};

// Looks up each table entry by the last part of its path among the profile's settings, and
// compares the parts before it with the headers already open. The rows point at the profile's own
// setting objects, so they may be used only as long as those exist. A setting the table doesn't
// name gets no row.
std::vector<Row> Build(const StrikeCore::ColorSettings& profile, const std::function<std::string(std::string_view)>& translate) {
    // The transparent comparison lets find take a string_view from the table without building a
    // string for each lookup.
    std::map<std::string, StrikeCore::ColorGameSetting*, std::less<>> settings;
    // If two settings had the same name, emplace would keep the first one.
    profile.ForEachSetting([&](const std::string&, StrikeCore::ColorGameSetting& setting) { settings.emplace(setting.Name(), &setting); });
    std::vector<Row> rows;
    // The views point into the table's string literals, so they stay valid from one entry to the
    // next.
    std::vector<std::string_view> open;  // the headers open at each depth
    for (const TableEntry& entry : Table) {
        std::vector<std::string_view> parts;
        // Splits the path at its slashes: "Guitar/Notes/StarPower/note_sp_phrase" gives three
        // groups and the setting's name. The part is added before the test for the end, so even a
        // path without a slash gives one part and parts.back() can be read.
        for (size_t from = 0;;) {
            const size_t slash = entry.path.find('/', from);
            parts.push_back(entry.path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
            if (slash == std::string_view::npos) break;
            from = slash + 1;
        }
        const auto found = settings.find(parts.back());
        // Skipped before the headers are made, so a group of which the profile has no setting
        // leaves no empty header behind.
        if (found == settings.end()) continue;
        const size_t groups = parts.size() - 1;
        for (size_t depth = 0; depth < groups; ++depth) {
            // Going from "Guitar/Notes/StarPower" to "Guitar/Sustains", depth 0 matches and is
            // skipped, while depth 1 differs: the open list is cut to "Guitar" and "Sustains" is
            // added with a new header.
            if (depth < open.size() && open[depth] == parts[depth]) continue;
            // Cutting here also closes the deeper groups, so a "StarPower" under the new parent
            // gets its own header although the name is the same. The depth is never beyond the
            // list's end, because each earlier level was either matched or just added.
            open.resize(depth);
            open.push_back(parts[depth]);
            // The indentation is part of the text, after translation, so the key looked up has no
            // spaces in it. A header at depth 2 starts with ten spaces, and its indent field stays
            // 0.
            rows.push_back({true, std::string(5 * depth, ' ') + translate(parts[depth]), 0.0f, nullptr});
        }
        // Closes groups deeper than this entry's own. It matters when an entry returns to a parent
        // group: no level differs then, so the loop above cuts nothing, and a later subgroup would
        // wrongly count as still open.
        open.resize(groups);
        // An entry without a label falls back to its setting name, which then goes through the
        // translation as well.
        const std::string_view label = entry.label.empty() ? parts.back() : entry.label;
        // Three groups give an indent of 100 units and four give 150. The test for zero groups is
        // needed because the count is unsigned: 0 - 1 would wrap to a huge number.
        rows.push_back({false, translate(label), indentPerLevel * static_cast<float>(groups > 0 ? groups - 1 : 0), found->second});
    }
    return rows;
}

}  // namespace zanvel::ColorProfileRows

namespace zanvel::ColorMath {

// The three weights add up to 1, so black gives 0, white gives 1 and other colours fall between.
// Green counts most and blue least.
float Luma(StrikeCore::HexColor color) {
    return (0.299f * color.Red + 0.587f * color.Green + 0.114f * color.Blue) / 255.0f;
}

// Pure yellow has a luma of 0.886 and gets black; pure green, at 0.587, gets white. The comparison
// is strict, so a luma equal to the limit also gets white.
bool BlackOver(StrikeCore::HexColor color) { return Luma(color) > 0.7294f; }

// Works on the text as given, without trimming or completing it: "ff8000" becomes "FF8000", while
// "#FF800" has the right length but fails at its first character.
std::optional<std::string> CheckHex(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    std::string upper;
    for (const char c : text) {
        // The cast is required: isxdigit and toupper are undefined for negative values, which
        // bytes of non-ASCII text can be where char is signed.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string HexDigits(StrikeCore::HexColor color) { return StrikeCore::HexColor::ToHexString(color, false); }

// Splits the hue circle into six sectors; in each, one channel is at the top, one at the bottom
// and one moves between them. Hue 0.25 with full saturation and value gives scaled 1.5, so sector
// 1 and f 0.5; red is then q = 0.5, green 1 and blue 0, which rounds to 128, 255, 0.
StrikeCore::HexColor FromHsv(glm::vec3 hsv) {
    // The clamp also protects the conversion at the end: with all three in 0 to 1, no channel can
    // leave 0 to 255 and wrap in its byte.
    const float h = std::clamp(hsv.x, 0.0f, 1.0f), s = std::clamp(hsv.y, 0.0f, 1.0f), v = std::clamp(hsv.z, 0.0f, 1.0f);
    // Hue 1 is the same red as hue 0 and is folded onto it, which keeps the sector within 0 to 5.
    const float scaled = (h >= 1.0f ? 0.0f : h) * 6.0f;
    const int sector = static_cast<int>(scaled);
    const float f = scaled - static_cast<float>(sector);
    // p is the lowest channel, q the one falling across the sector and t the one rising. With
    // saturation 0 all three equal v, which gives a grey whatever the hue.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // These starting values are the result for sector 0, which the switch leaves alone through its
    // default case.
    float r = v, g = t, b = p;
    switch (sector) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: break;
    }
    // Rounded to the nearest step, so that a colour read back into the sliders and out again stays.
    const auto channel = [](float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); };
    return {channel(r), channel(g), channel(b)};
}

// The inverse of FromHsv. For 128, 255, 0 green is highest and delta is 1, so h is (0 - 0.502) + 2
// = 1.498, or about 0.2497 after the division by six; FromHsv turns that back into the same three
// channels.
glm::vec3 ToHsv(StrikeCore::HexColor color) {
    const float r = color.Red / 255.0f, g = color.Green / 255.0f, b = color.Blue / 255.0f;
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    const float delta = high - low;
    float h = 0.0f;
    // A grey has no hue, and dividing by its zero delta must be avoided, so it reports hue 0. A
    // hue set earlier can't be recovered from a grey or black colour.
    if (delta > 0.0f) {
        // Comparing floats for equality is sound here because high is a copy of one of the three.
        // On a tie the first branch wins, and the next would give the same hue: for yellow, 1 from
        // the red branch and -1 + 2 = 1 from the green one.
        if (high == r) {
            h = (g - b) / delta;
            // Reds that lean towards blue come out negative and are moved to the end of the
            // circle: 255, 0, 128 gives -0.502, then 5.498, a hue of about 0.916.
            if (h < 0) h += 6.0f;
        } else if (high == g) {
            h = (b - r) / delta + 2.0f;
        } else {
            h = (r - g) / delta + 4.0f;
        }
        // Up to here h counts sectors from 0 to 6; the sliders and FromHsv use 0 to 1.
        h /= 6.0f;
    }
    // Black has a highest channel of 0, so its saturation is set to 0 rather than divided by zero.
    return {h, high > 0.0f ? delta / high : 0.0f, high};
}

}  // namespace zanvel::ColorMath
