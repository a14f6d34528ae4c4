/*
 * Checks chord walking, note copying and beat-grid building on small hand-made values. The chord
 * tests link stack-allocated notes by raw pointers and compare the masks a walk yields, since a
 * mask tells which member was visited. The grid tests send a chart through one helper that adds a
 * last note, builds the grid and hands it back, so line counts follow from that note's tick.
 * Within a grid, the measure cursor is state that later lookups depend on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "charts/BeatGrid.h"
#include "charts/Chart.h"
#include "charts/CodaSection.h"
#include "charts/NoteLane.h"
#include "charts/Note.h"
#include "tests/charts/ChartTestSupport.h"

namespace zanvel {
namespace {

// Takes a non-const reference because the walk hands out mutable Note pointers, the starting note
// among them.
std::vector<uint16_t> Walk(Note& from) {
    std::vector<uint16_t> masks;
    for (Note* member : from.GetChordIterator()) masks.push_back(member->mask);
    return masks;
}

TEST(NoteChords, IteratorYieldsAfterThenBeforeThenStart) {
    Note single(1.0f, 0.0f, 0x4, NoteType::Strum, NoteFlags::NONE, 192, 0);
    EXPECT_EQ(Walk(single), (std::vector<uint16_t>{0x4}));
    EXPECT_EQ(single.GetChordSize(), 1);
    EXPECT_EQ(single.GetChordMask(), 0x4);

    Note first(1.0f, 0.5f, 0x1, NoteType::Strum, NoteFlags::CHORD | NoteFlags::DISJOINT, 192, 96);
    Note middle(1.0f, 0.0f, 0x2, NoteType::Strum, NoteFlags::CHORD | NoteFlags::DISJOINT, 192, 0);
    Note last(1.0f, 0.25f, 0x8, NoteType::Strum, NoteFlags::CHORD | NoteFlags::DISJOINT, 192, 48);
    // Both directions are linked by hand, because a walk from the middle needs the next and the
    // previous pointers.
    first.nextInChord = &middle;
    middle.previousInChord = &first;
    middle.nextInChord = &last;
    last.previousInChord = &middle;
    EXPECT_EQ(Walk(middle), (std::vector<uint16_t>{0x8, 0x1, 0x2}));
    // From an end, one direction is empty: the walk goes outward, nearest member first, and still
    // yields the starting note last.
    EXPECT_EQ(Walk(first), (std::vector<uint16_t>{0x2, 0x8, 0x1}));
    EXPECT_EQ(Walk(last), (std::vector<uint16_t>{0x2, 0x1, 0x8}));
    EXPECT_EQ(middle.GetChordSize(), 3);
    // The masks are joined whichever member is asked: 0x1 | 0x2 | 0x8 = 0xB.
    EXPECT_EQ(last.GetChordMask(), 0xB);

    // A new iterator stands before its first member, so Advance has to succeed before Current is
    // read.
    NoteChordIterator walk = middle.GetChordIterator();
    ASSERT_TRUE(walk.Advance());
    NoteChordIterator copy = walk;  // the copy goes on from where the walk stood
    ASSERT_TRUE(copy.Advance());
    EXPECT_EQ(copy.Current(), &first);
    EXPECT_EQ(walk.Current(), &last);
}

TEST(NoteModel, CopyKeepsChartValuesAndDropsPlayState) {
    Note other(0.0f, 0.0f, 0x10, NoteType::Tap, NoteFlags::NONE, 0, 0);
    Note note(2.0f, 0.5f, 0x3, NoteType::Hopo, NoteFlags::STAR_POWER | NoteFlags::DRUMS_CYMBAL, 960, 240);
    // These three fields get values other than their defaults, so that the checks below can tell a
    // reset from a plain copy.
    note.hit = true;
    note.baseLaneCount = 2;
    note.nextInChord = &other;
    const Note copy(note);
    EXPECT_EQ(copy.mask, 0x3);
    EXPECT_EQ(copy.tickLength, 240);
    EXPECT_EQ(copy.type, NoteType::Hopo);
    EXPECT_TRUE(copy.IsStarPower());
    EXPECT_TRUE(copy.IsCymbal());
    EXPECT_FALSE(copy.hit);
    EXPECT_EQ(copy.baseLaneCount, -1);
    EXPECT_EQ(copy.nextInChord, nullptr);
    EXPECT_EQ(copy.GetEndTime(), 2.5f);
    EXPECT_TRUE(copy.IsHopoOrTap());
    EXPECT_TRUE(copy.HasTomPad());

    const ITimedEvent& timed = copy;
    EXPECT_EQ(timed.Tick(), 960u);
    EXPECT_EQ(timed.Mask(), 0x3);
    NoteLane lane;
    lane.firstNote = &note;
    lane.secondNote = &other;
    // The second note counts only once isDouble is set: 0x3 alone, then 0x3 | 0x10 = 0x13.
    EXPECT_EQ(lane.Mask(), 0x3);
    lane.isDouble = true;
    EXPECT_EQ(lane.Mask(), 0x13);
    EXPECT_EQ(CodaSection().Mask(), 0x8000);
}

using K = BeatLineKind;

// The note must be added before Build, which takes the end of the grid from it.
BeatGrid GridOf(Chart& chart, uint32_t lastNote) {
    chart.GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert)
        .AddNote(ChartNote(lastNote, ChartNoteLane::GREEN, 0, ChartNoteFlags::NONE));
    BeatGrid grid;
    grid.Build(chart);
    return grid;
}

TEST(BeatGrid, SixEightMarksEverySecondEighthStrong) {
    Chart chart;
    chart.AddTimeSignature(TimeSignature(0, 6, 8));
    // Eighths are 96 ticks; the grid ends one beat (192 ticks) after the last note.
    const BeatGrid grid = GridOf(chart, 96 * 12 - 192);
    const std::vector<K> measure{K::MEASURE, K::BEAT_WEAK, K::BEAT_STRONG, K::BEAT_WEAK, K::BEAT_STRONG, K::BEAT_WEAK};
    // The last note is at 960 and the grid ends at 1152, so lines at 0, 96, ... 1152 make 13 with
    // both ends counted. Measures start at 0, 576 and 1152.
    ASSERT_EQ(grid.lineKinds.size(), 13u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(grid.lineKinds[i], measure[i % 6]) << i;
    EXPECT_EQ(grid.measureTimes.size(), 3u);
    EXPECT_EQ(grid.lastMeasureIndex, 2);
}

TEST(BeatGrid, OneBeatSignatureAndChartsWithoutNotes) {
    Chart chart;
    chart.AddTimeSignature(TimeSignature(0, 1, 4));
    const BeatGrid grid = GridOf(chart, 192 * 3);
    // The end is 576 + 192 = 768, giving five lines. Only the first is a MEASURE, although each
    // beat fills a whole measure here.
    EXPECT_EQ(grid.lineKinds, (std::vector<K>{K::MEASURE, K::BEAT_STRONG, K::BEAT_STRONG, K::BEAT_STRONG, K::BEAT_STRONG}));

    Chart empty;
    BeatGrid lines;
    lines.Build(empty);
    // Stops the test before the index reads below if no line was built.
    ASSERT_FALSE(lines.lineKinds.empty());
    EXPECT_EQ(lines.lineKinds[0], K::MEASURE);
    EXPECT_EQ(lines.lineTimes[0], 0.0f);
}

TEST(BeatGrid, CursorMovesOverMeasures) {
    Chart chart;
    BeatGrid grid = GridOf(chart, 192 * 16);  // 4/4 at 120 BPM: a measure every 2 s
    ASSERT_EQ(grid.measureTimes.size(), 5u);
    const Note note(4.5f, 0.0f, 1, NoteType::Strum, NoteFlags::NONE, 0, 0);
    // The note's tick is 0, so the result comes from its time: measures lie at 0, 2, 4, 6 and 8 s,
    // and the first after 4.5 s is index 3.
    EXPECT_EQ(grid.GetBeatIndexAt(note), 3);
    grid.AdvanceTo(4.0f);
    EXPECT_EQ(grid.currentMeasureIndex, 2);
    grid.AdvanceTo(100.0f);
    // Past the last measure the cursor equals measureTimes.size(), which is not a valid index.
    EXPECT_EQ(grid.currentMeasureIndex, 5);
    // The same note gave 3 before; the lookup does not go back behind the cursor.
    EXPECT_EQ(grid.GetBeatIndexAt(note), 5);
}

TEST(BeatGrid, EndsOnStepsBelowOneTickAndOnTicksNearTheTop) {
    Chart fine;
    fine.resolution = 1.0f;
    fine.timeResolution = 1.0f;
    fine.AddTimeSignature(TimeSignature(0, 4, 512));  // 4 / 512 of a tick per line
    const BeatGrid small = GridOf(fine, 1000);
    // One line per tick from 0 to 1001: the step is held at one whole tick.
    EXPECT_EQ(small.lineTimes.size(), 1002u);

    testing::CapturedChartLog log;
    Chart far;
    // The end lies 8 ticks below the 32-bit maximum, so one more step of 192 would wrap. Lines at
    // that spacing would number about 22 million, and the grid stops at MaxLines with a single
    // warning.
    const BeatGrid huge = GridOf(far, UINT32_MAX - 200);
    EXPECT_EQ(huge.lineTimes.size(), BeatGrid::MaxLines);
    EXPECT_EQ(log.Messages(ChartLogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace zanvel
