#pragma once
// One player's result of one song.
#include <cstdint>
#include <string>
#include <vector>

namespace StrikeCore {

// The counts of one chart section.
struct SectionNotesInfo {
    std::int32_t numberOfTotalNotes = 0;  // notes of the section that count for the result
    std::int32_t numberOfHitNotes = 0;    // of those, the notes the player hit
    friend bool operator==(const SectionNotesInfo&, const SectionNotesInfo&) = default;
};

struct PlayerStats {
    std::int32_t score = 0;              // without the solo bonus
    std::int32_t soloScore = 0;          // "Solo Bonus"
    std::int32_t combo = 0;              // best streak ("Best Streak")
    std::int32_t overstrums = 0;         // inputs that matched no note ("Overstrums", on drums "Overhits")
    std::int32_t noteScore = 0;          // "Notes"
    std::int32_t sustainScore = 0;       // "Sustains"
    std::int32_t comboScore = 0;         // points from the multiplier ("Combo Bonus")
    std::int32_t starPowerScore = 0;     // "Star Power"
    std::int32_t notesHit = 0;
    std::int32_t totalNotes = 0;
    std::int32_t starPowersHit = 0;      // star power phrases completed
    std::int32_t totalStarPowers = 0;    // star power phrases of the chart
    std::int32_t starPowerAccrued = 0;   // hundredths of a bar ("Bars Filled")
    std::int32_t activations = 0;
    std::int32_t timeInSP = 0;           // hundredths of a second ("Time Used")
    std::int32_t fretsBetweenNotes = 0;  // "Ghost Inputs"
    std::int32_t ghostNotes = 0;
    std::int32_t ghostNotesTotal = 0;
    std::int32_t accentNotes = 0;
    std::int32_t accentNotesTotal = 0;
    std::int32_t chartBaseScore = 0;     // divisor of the average multiplier
    std::vector<SectionNotesInfo> sectionNotesInfo;  // one per chart section, in chart order
    std::int32_t stars = 0;
    bool versusWinner = false;
    bool isRemotePlayer = false;

    std::int32_t TotalScore() const { return score + soloScore; }
    // A full combo; a chart without notes never counts as one.
    bool IsFC() const { return combo == totalNotes && combo > 0; }
    // Percentage of notes hit, computed in float and truncated toward zero.
    std::uint8_t Accuracy() const;
    std::string AccuracyString() const;
    // score / chartBaseScore in float (infinity for a positive score over a base of 0).
    float AvgMultiplier() const;

    friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

}  // namespace StrikeCore
