/*
 * Pins down how raw MIDI data is read for charts, through stateless calls whose results are
 * compared with literal values. The first test runs a table of note numbers through five lookups,
 * so one number is checked for difficulty, three lane layouts and the forced marker together. The
 * second feeds byte vectors to the SysEx decoder and checks which are accepted and where the
 * fields sit.
 */
#include "charts/MidiNoteMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "charts/SysExDecoder.h"

using zanvel::ChartDifficulty;
using zanvel::ChartNoteLane;
using zanvel::MidiNoteMap;
using L = zanvel::ChartNoteLane;

TEST(MidiNoteMap, DifficultiesAndLanesByNumber) {
    struct Row {
        int number;
        // Empty for numbers outside the difficulty blocks, such as 67 and 69, which fall between
        // Easy (up to 66) and Medium (from 70).
        std::optional<ChartDifficulty> difficulty;
        ChartNoteLane fiveFret, sixFret, drums;
        // Independent of the lanes: 65 is both a forced marker and a drum lane, while 66 is a
        // marker with no lane.
        bool forced;
    };
    // Lanes repeat every 12 numbers: five-fret green is 60 on Easy and 96 on Expert, 36 higher.
    // Rows cluster at block edges, where an off-by-one would show.
    const Row rows[] = {
        {57, std::nullopt, L::NONE, L::NONE, L::NONE, false},
        {58, ChartDifficulty::Easy, L::NONE, L::OPEN, L::NONE, false},
        {59, ChartDifficulty::Easy, L::OPEN, L::W1, L::DOUBLEKICK_ORANGE, false},
        {60, ChartDifficulty::Easy, L::GREEN, L::W2, L::KICK_ORANGE, false},
        {64, ChartDifficulty::Easy, L::ORANGE, L::B3, L::CYM_GREEN, false},
        {65, ChartDifficulty::Easy, L::NONE, L::NONE, L::FIVELANE_DRUM_GREEN, true},
        {66, ChartDifficulty::Easy, L::NONE, L::NONE, L::NONE, true},
        {67, std::nullopt, L::NONE, L::NONE, L::NONE, false},
        {69, std::nullopt, L::NONE, L::NONE, L::NONE, false},
        {70, ChartDifficulty::Medium, L::NONE, L::OPEN, L::NONE, false},
        {73, ChartDifficulty::Medium, L::RED, L::W3, L::TOM_RED, false},
        {77, ChartDifficulty::Medium, L::NONE, L::NONE, L::FIVELANE_DRUM_GREEN, true},
        {86, ChartDifficulty::Hard, L::YELLOW, L::B1, L::CYM_YELLOW, false},
        {90, ChartDifficulty::Hard, L::NONE, L::NONE, L::NONE, true},
        {96, ChartDifficulty::Expert, L::GREEN, L::W2, L::KICK_ORANGE, false},
        {99, ChartDifficulty::Expert, L::BLUE, L::B2, L::CYM_BLUE, false},
        {101, ChartDifficulty::Expert, L::NONE, L::NONE, L::FIVELANE_DRUM_GREEN, true},
        {102, ChartDifficulty::Expert, L::NONE, L::NONE, L::NONE, true},
        {103, std::nullopt, L::NONE, L::NONE, L::NONE, false},
        {116, std::nullopt, L::NONE, L::NONE, L::NONE, false},
    };
    for (const auto& r : rows) {
        // The streamed number identifies the failing row, since the rows share these assertions.
        EXPECT_EQ(MidiNoteMap::DifficultyOfNote(r.number), r.difficulty) << r.number;
        EXPECT_EQ(MidiNoteMap::FiveFretLaneOfNote(r.number), r.fiveFret) << r.number;
        EXPECT_EQ(MidiNoteMap::SixFretLaneOfNote(r.number), r.sixFret) << r.number;
        EXPECT_EQ(MidiNoteMap::DrumLaneOfNote(r.number), r.drums) << r.number;
        EXPECT_EQ(MidiNoteMap::IsForcedMarker(r.number), r.forced) << r.number;
    }
}

TEST(SysExDecoder, OnlyEightBytePsMessagesAreValid) {
    using Bytes = std::vector<uint8_t>;
    auto valid = zanvel::SysExDecoder::Decode(Bytes{0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7});
    EXPECT_TRUE(valid.isValid);
    EXPECT_EQ(valid.difficulty, 3);
    EXPECT_EQ(valid.type, 1);
    EXPECT_EQ(valid.value, 1);
    // Neither a difficulty byte of 0xFF nor a last byte other than 0xF7 makes a message invalid.
    EXPECT_TRUE(zanvel::SysExDecoder::Decode(Bytes{0x50, 0x53, 0x00, 0x00, 0xFF, 0x04, 0x00, 0x00}).isValid);
    // In order: nine bytes, seven bytes, a nonzero fourth byte, a wrong first byte, and no bytes.
    for (const Bytes& invalid : {Bytes{0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7, 0xF7},
                                 Bytes{0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0xF7},
                                 Bytes{0x50, 0x53, 0x00, 0x01, 0x03, 0x01, 0x01, 0xF7},
                                 Bytes{0x41, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7}, Bytes{}})
        EXPECT_FALSE(zanvel::SysExDecoder::Decode(invalid).isValid);
}
