/*
 * Maps note numbers to difficulties and lanes by arithmetic on equal blocks of numbers.
 * PositionInBlock does the range check and finds the place within a block; the lane lookups use
 * that place as an index into a table per instrument type, and the difficulty comes from the
 * number of the block.
 */
#include "charts/MidiNoteMap.h"

#include <array>

namespace zanvel {
namespace {

// The first number of the Easy block and the last of the Expert block: 58 + 3 * 12 + 8 = 102.
constexpr int LowestNote = 58;
constexpr int HighestNote = 102;
constexpr int BlockSize = 12;   // one octave per difficulty
constexpr int BlockLength = 9;  // base - 1 to base + 7
constexpr int BaseOffset = 1;   // the base lies one above the block's first number

constexpr ChartNoteLane N = ChartNoteLane::NONE;
// Lanes by offset from the base, from base - 1 to base + 7.
constexpr std::array<ChartNoteLane, BlockLength> FiveFretLanes = {N,
                                                                  ChartNoteLane::OPEN,
                                                                  ChartNoteLane::GREEN,
                                                                  ChartNoteLane::RED,
                                                                  ChartNoteLane::YELLOW,
                                                                  ChartNoteLane::BLUE,
                                                                  ChartNoteLane::ORANGE,
                                                                  N,
                                                                  N};
// Opens come one number earlier than in the five-fret table: on Expert, 94 is OPEN here and 95 is
// W1, while in the five-fret table 95 is OPEN.
constexpr std::array<ChartNoteLane, BlockLength> SixFretLanes = {ChartNoteLane::OPEN,
                                                                 ChartNoteLane::W1,
                                                                 ChartNoteLane::W2,
                                                                 ChartNoteLane::W3,
                                                                 ChartNoteLane::B1,
                                                                 ChartNoteLane::B2,
                                                                 ChartNoteLane::B3,
                                                                 N,
                                                                 N};
// On Expert, 95 is the double kick, 96 the kick, 97 red and 101 the five-lane green. Yellow, blue
// and green start as cymbals, and the drums reader turns them into toms where a marker says so.
constexpr std::array<ChartNoteLane, BlockLength> DrumLanes = {N,
                                                              ChartNoteLane::DOUBLEKICK_ORANGE,
                                                              ChartNoteLane::KICK_ORANGE,
                                                              ChartNoteLane::TOM_RED,
                                                              ChartNoteLane::CYM_YELLOW,
                                                              ChartNoteLane::CYM_BLUE,
                                                              ChartNoteLane::CYM_GREEN,
                                                              ChartNoteLane::FIVELANE_DRUM_GREEN,
                                                              N};

// The position of a number inside its difficulty's block, or -1 outside every block.
int PositionInBlock(int number) {
    // Without the upper bound 106 would pass as position 0 of a fifth block, and DifficultyOfNote
    // would index past its four entries.
    if (number < LowestNote || number > HighestNote) return -1;
    int position = (number - LowestNote) % BlockSize;
    // Positions 9 to 11 are the gap between two blocks: 67 gives 9 and so -1.
    return position < BlockLength ? position : -1;
}

ChartNoteLane LaneAt(const std::array<ChartNoteLane, BlockLength>& lanes, int number) {
    int position = PositionInBlock(number);
    return position < 0 ? ChartNoteLane::NONE : lanes[position];
}

}  // namespace

// Also answers for numbers that have no lane, such as the forced markers, so callers must check
// the lane separately before they store a note.
std::optional<ChartDifficulty> MidiNoteMap::DifficultyOfNote(int number) {
    if (PositionInBlock(number) < 0) return std::nullopt;
    static constexpr ChartDifficulty ByBlock[] = {ChartDifficulty::Easy, ChartDifficulty::Medium,
                                                  ChartDifficulty::Hard, ChartDifficulty::Expert};
    // For 96 the distance is 38, and 38 / 12 = 3 gives Expert.
    return ByBlock[(number - LowestNote) / BlockSize];
}

ChartNoteLane MidiNoteMap::FiveFretLaneOfNote(int number) {
    return LaneAt(FiveFretLanes, number);
}
ChartNoteLane MidiNoteMap::SixFretLaneOfNote(int number) {
    return LaneAt(SixFretLanes, number);
}
ChartNoteLane MidiNoteMap::DrumLaneOfNote(int number) {
    return LaneAt(DrumLanes, number);
}

// Tests for positions 7 and 8 of a block: 65 - 58 = 7 and 66 - 58 = 8. The drum table has a lane
// at position 7, so this question only suits fretted instruments.
bool MidiNoteMap::IsForcedMarker(int number) {
    int position = PositionInBlock(number);
    return position == BaseOffset + 6 || position == BaseOffset + 7;
}

}  // namespace zanvel
