/*
 * Turns a player's raw counters into finished display strings and keeps no state of its own. Build
 * fills one fixed list of rows, and Section makes the row of a single song section. Both write
 * whole counts through the same grouping helper. The multiplier, the bars filled and the section
 * percent are cut off and not rounded, so they do not look better than the result was.
 */
#include "gameplay/PlayerStatsRows.h"

#include <cmath>

#include "StrikeCore/InvariantNumbers.h"

namespace zanvel {

using StrikeCore::InvariantNumbers;

namespace {
std::string Count(std::int64_t value) { return InvariantNumbers::FormatGrouped(static_cast<double>(value)); }
std::string Pair(std::int32_t a, std::int32_t b) { return Count(a) + "/" + Count(b); }
}  // namespace

// Shifts the wanted digits left of the point, drops the rest and shifts back: 2.3456 at 3 decimals
// goes through 2345.6 and 2345 to 2.345.
double PlayerStatsRows::Truncate(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::trunc(value * scale) / scale;
}

double PlayerStatsRows::AverageMultiplier(const StrikeCore::PlayerStats& stats) {
    // A remote entry can carry a score over a base of 0; there is no multiplier to show then.
    if (stats.chartBaseScore <= 0 || stats.score <= 0) return 0.0;
    return Truncate(static_cast<double>(stats.AvgMultiplier()), 3);
}

std::array<StatsRow, PlayerStatsRows::RowCount> PlayerStatsRows::Build(const StrikeCore::PlayerStats& s, bool drums) {
    // The instrument changes names and values but not a row's position; a drums-only row keeps its
    // place on guitar with both texts empty.
    const auto pick = [drums](const char* guitar, const char* drum) { return std::string(drums ? drum : guitar); };
    // The missed notes and the products with 50 are computed in 64 bits, so they cannot overflow
    // 32 bits; 12 accents give 600.
    return {{
        {"Total Notes", Count(s.totalNotes)},
        {"Notes Hit", Count(s.notesHit)},
        {"Notes Missed", Count(static_cast<std::int64_t>(s.totalNotes) - s.notesHit)},
        {"Best Streak", Count(s.combo)},
        {"Avg. Multiplier", InvariantNumbers::FormatGrouped(AverageMultiplier(s), 3) + "x"},
        {pick("Overstrums", "Overhits"), Count(s.overstrums)},
        {"Phrases", Pair(s.starPowersHit, s.totalStarPowers)},
        {"Bars Filled", InvariantNumbers::FormatGrouped(Truncate(s.starPowerAccrued / 100.0, 2), 2)},
        {"Activations", Count(s.activations)},
        {"Time Used", InvariantNumbers::FormatGrouped(s.timeInSP / 100.0, 2) + "s"},
        {pick("Ghost Inputs", "Accents Hit"), drums ? Pair(s.accentNotes, s.accentNotesTotal) : Count(s.fretsBetweenNotes)},
        {pick("", "Ghosts Hit"), drums ? Pair(s.ghostNotes, s.ghostNotesTotal) : ""},
        {"Notes", Count(s.noteScore)},
        {"Combo Bonus", Count(s.comboScore)},
        {"Star Power", Count(s.starPowerScore)},
        {"Solo Bonus", Count(s.soloScore)},
        {pick("Sustains", "Accent Notes"), drums ? Count(std::int64_t{s.accentNotes} * 50) : Count(s.sustainScore)},
        {pick("", "Ghost Notes"), drums ? Count(std::int64_t{s.ghostNotes} * 50) : ""},
    }};
}

SectionRow PlayerStatsRows::Section(const StrikeCore::PlayerStats& stats, const std::vector<std::string>& names, int index) {
    SectionRow row;
    if (index < 0) return row;
    const auto at = static_cast<std::size_t>(index);
    if (at < names.size()) row.name = names[at];
    // Names and note counts are checked separately, so a section can show its name and still end
    // up as "N/A".
    const StrikeCore::SectionNotesInfo info =
        at < stats.sectionNotesInfo.size() ? stats.sectionNotesInfo[at] : StrikeCore::SectionNotesInfo{};
    if (info.numberOfTotalNotes <= 0) {
        row.percent = "N/A";
        return row;
    }
    // Integer division drops the fraction: 199 of 200 gives 19900 / 200 = 99, so 100% needs every
    // note hit.
    const auto percent = static_cast<std::int64_t>(info.numberOfHitNotes) * 100 / info.numberOfTotalNotes;
    row.percent = std::to_string(percent) + "%";
    row.missed = Count(static_cast<std::int64_t>(info.numberOfTotalNotes) - info.numberOfHitNotes);
    return row;
}

}  // namespace zanvel
