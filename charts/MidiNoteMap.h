#pragma once
// What the note numbers of a MIDI chart's instrument tracks mean: each difficulty owns a block of
// numbers, and within it the offset from the block's base gives the lane.
#include <cstdint>
#include <optional>

#include "charts/ChartEnums.h"

namespace zanvel {

class MidiNoteMap {
public:
    // 58-66 Easy, 70-78 Medium, 82-90 Hard, 94-102 Expert.
    static std::optional<ChartDifficulty> DifficultyOfNote(int number);
    // Lanes of five-fret guitars, six-fret guitars and drums; NONE for numbers without a lane.
    static ChartNoteLane FiveFretLaneOfNote(int number);
    static ChartNoteLane SixFretLaneOfNote(int number);
    static ChartNoteLane DrumLaneOfNote(int number);
    // The forced-HOPO (65, 77, 89, 101) and forced-strum (66, 78, 90, 102) markers.
    static bool IsForcedMarker(int number);
};

}  // namespace zanvel
