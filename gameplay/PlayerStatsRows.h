#pragma once
// The texts of a results panel: the eighteen statistics rows of a player (names are translation keys,
// values are written out) and the rows of the song sections.
#include <array>
#include <string>
#include <vector>

#include "StrikeCore/PlayerStats.h"

namespace zanvel {

struct StatsRow {
    std::string name;  // translation key; empty for a row the instrument does not use
    std::string value;
};

struct SectionRow {
    std::string name;
    std::string percent;  // "N/A" for a section without notes
    std::string missed;   // empty for a section without notes
};

class PlayerStatsRows {
public:
    static constexpr int RowCount = 18;
    static constexpr std::array<const char*, 5> PageTitles{"Performance", "Star Power", "More Stats", "Scoring",
                                                           "Song Sections"};

    static std::array<StatsRow, RowCount> Build(const StrikeCore::PlayerStats& stats, bool drums);
    // The average multiplier shown: score / base score truncated to three decimals, 0 without a base
    // score to divide by.
    static double AverageMultiplier(const StrikeCore::PlayerStats& stats);
    // Section `index` of the results (names from the song's sections); an index past either list
    // gives a section without notes.
    static SectionRow Section(const StrikeCore::PlayerStats& stats, const std::vector<std::string>& names, int index);
    // Truncates toward zero to that many decimals.
    static double Truncate(double value, int decimals);
};

}  // namespace zanvel
