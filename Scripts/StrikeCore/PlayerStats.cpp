#include "StrikeCore/PlayerStats.h"

namespace StrikeCore {

std::uint8_t PlayerStats::Accuracy() const {
    if (totalNotes <= 0) return 0;
    const float ratio = static_cast<float>(notesHit) / static_cast<float>(totalNotes);
    const float percent = ratio * 100.0f;
    // The conversion keeps the low eight bits of the truncated value, as a byte cast does.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(percent));
}

std::string PlayerStats::AccuracyString() const { return std::to_string(Accuracy()) + "%"; }

float PlayerStats::AvgMultiplier() const {
    if (score <= 0) return 0.0f;
    return static_cast<float>(score) / static_cast<float>(chartBaseScore);
}

}  // namespace StrikeCore
