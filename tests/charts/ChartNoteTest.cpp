/*
 * Checks how the notes of a hand-built chart are searched by tick, classed as strum, HOPO, tap or
 * drum, and grouped into chords. Each test builds its own Chart, turns a list of specs into an
 * Expert track through Fill, and then reads the notes by index, so the expectations depend on the
 * order of the specs. A note's type comes from its flags, its lane, the notes around it and the
 * ChartSongContext passed with the query, so the same notes can give different answers for .chart
 * and MIDI rules.
 */
#include <gtest/gtest.h>

#include <vector>

#include "charts/Chart.h"
#include "charts/TickSearch.h"

namespace zanvel {
namespace {

using L = ChartNoteLane;

// Length and flags default to a plain note with no sustain, so a test spells out only what matters
// to it.
struct NoteSpec {
    uint32_t tick;
    ChartNoteLane lane;
    uint32_t length = 0;
    ChartNoteFlags flags = ChartNoteFlags::NONE;
};

// The returned track belongs to the chart, and its notes point back to that chart, so the chart
// must outlive every use of the reference.
NoteTrack& Fill(Chart& chart, ChartInstrument instrument, const std::vector<NoteSpec>& notes) {
    NoteTrack& track = chart.GetTrack(instrument, ChartDifficulty::Expert);
    for (const NoteSpec& n : notes) track.AddNote(ChartNote(n.tick, n.lane, n.length, n.flags));
    return track;
}

TEST(ChartSearch, RangesOverRepeatedTicks) {
    Chart chart;
    NoteTrack& track = Fill(chart, ChartInstrument::Guitar, {{0, L::GREEN}, {10, L::RED}, {10, L::YELLOW}, {20, L::BLUE}});
    using Range = std::pair<int, int>;
    // FindRangeInTicks gives a half-open index range: the two notes at tick 10 have indices 1 and
    // 2, and the end is 3. Finding nothing, or a start tick after the end tick, gives (-1, -1).
    EXPECT_EQ(SongObject::FindRangeInTicks(track.notes, 10, 10), Range(1, 3));
    EXPECT_EQ(SongObject::FindRangeInTicks(track.notes, 0, 100), Range(0, 4));
    EXPECT_EQ(SongObject::FindRangeInTicks(track.notes, 11, 19), Range(-1, -1));
    EXPECT_EQ(SongObject::FindRangeInTicks(track.notes, 25, 30), Range(-1, -1));
    EXPECT_EQ(SongObject::FindRangeInTicks(track.notes, 20, 10), Range(-1, -1));
    // Unlike the range above, FindRangeAtTick includes its last index, so the same two notes give
    // (1, 2).
    EXPECT_EQ(SongObject::FindRangeAtTick(10, track.notes), Range(1, 2));
    EXPECT_EQ(SongObject::FindRangeAtTick(15, track.notes), Range(-1, -1));
    EXPECT_EQ(SongObject::FindIndexAtTick(5, ChartList<ChartNote>{}), -1);

    const auto tickOf = [](const ChartNote& note) { return note.tick; };
    // With several notes on the tick found, the last one wins: tick 15 falls back to 10, where
    // YELLOW follows RED.
    EXPECT_EQ(TickSearch::FindAtOrBefore(track.notes, 15, tickOf)->lane, L::YELLOW);
    EXPECT_EQ(TickSearch::FindAtOrBefore(track.notes, 99, tickOf)->lane, L::BLUE);
    ChartList<ChartNote> none;
    EXPECT_EQ(TickSearch::FindAtOrBefore(none, 99, tickOf), nullptr);
}

TEST(ChartSearch, AddFlagsToRangeStaysInsideTheList) {
    Chart chart;
    NoteTrack& track = Fill(chart, ChartInstrument::Guitar, {{0, L::GREEN}, {10, L::RED}, {20, L::BLUE}});
    // (-1, -1) is what a search returns when it finds nothing, so it must change no note. A range
    // starting past the end is ignored too, while one that only ends too far is cut to the list.
    // TAP and DISCO differ so that a stray write from the first two calls would show.
    ChartNote::AddFlagsToRange(track.notes, {-1, -1}, ChartNoteFlags::TAP);
    ChartNote::AddFlagsToRange(track.notes, {5, 9}, ChartNoteFlags::TAP);
    ChartNote::AddFlagsToRange(track.notes, {1, 50}, ChartNoteFlags::DISCO);
    EXPECT_EQ(track.notes[0].flags, ChartNoteFlags::NONE);
    EXPECT_EQ(track.notes[1].flags, ChartNoteFlags::DISCO);
    EXPECT_EQ(track.notes[2].flags, ChartNoteFlags::DISCO);
}

TEST(ChartNoteHopo, ThresholdsByChartKindAndOptions) {
    // The first note sits at tick 0, so gap is both the second note's tick and its distance; hopo
    // is the expected answer.
    struct Case {
        const char* name;
        float resolution;
        ChartSongContext song;
        uint32_t gap;
        bool hopo;
    };
    // The limits are inclusive. A third of the resolution plus one tick gives 192 / 3 + 1 = 65 and
    // 480 / 3 + 1 = 161; the eighth-note option uses half, 480 / 2 + 1 = 241. A hopoFrequency
    // replaces both and gets no extra tick, so 100 is the last HOPO even with eighthNoteHopo set.
    const ChartSongContext chart{};
    const ChartSongContext midi{.isMIDIChart = true};
    const ChartSongContext midiEighth{.isMIDIChart = true, .eighthNoteHopo = true};
    const ChartSongContext midiFrequency{.isMIDIChart = true, .hopoFrequency = 100, .eighthNoteHopo = true};
    const Case cases[] = {
        {"chart 65 at 192", 192, chart, 65, true},       {"chart 66 at 192", 192, chart, 66, false},
        {"midi 161 at 480", 480, midi, 161, true},       {"midi 162 at 480", 480, midi, 162, false},
        {"eighth 241", 480, midiEighth, 241, true},      {"eighth 242", 480, midiEighth, 242, false},
        {"frequency 100", 480, midiFrequency, 100, true}, {"frequency 101", 480, midiFrequency, 101, false},
    };
    for (const Case& c : cases) {
        Chart song;
        song.resolution = c.resolution;
        // The lanes must differ, because a repeated lane is no natural HOPO at any gap.
        NoteTrack& track = Fill(song, ChartInstrument::Guitar, {{0, L::GREEN}, {c.gap, L::RED}});
        EXPECT_EQ(track.notes[1].IsNaturalHopo(c.song), c.hopo) << c.name;
        EXPECT_EQ(track.notes[1].GetNoteType(c.song), c.hopo ? NoteType::Hopo : NoteType::Strum) << c.name;
    }
}

TEST(ChartNoteHopo, SameLaneChordsAndTheNoteAfterAChord) {
    const ChartSongContext chart{};
    const ChartSongContext midi{.isMIDIChart = true};
    Chart song;
    // Every gap here is at most 30 ticks, well inside the limit, so only lanes and chords decide
    // the results.
    NoteTrack& track = Fill(song, ChartInstrument::Guitar,
                            {{0, L::GREEN}, {10, L::GREEN}, {40, L::RED}, {40, L::YELLOW}, {60, L::RED}});
    EXPECT_FALSE(track.notes[0].IsNaturalHopo(chart));  // nothing before it
    EXPECT_FALSE(track.notes[1].IsNaturalHopo(chart));  // same lane
    EXPECT_FALSE(track.notes[2].IsNaturalHopo(chart));  // a chord never is
    EXPECT_TRUE(track.notes[4].IsNaturalHopo(chart));
    EXPECT_FALSE(track.notes[4].IsNaturalHopo(midi));   // its lane is inside the chord before it
}

TEST(ChartNoteType, ForcedTapAndOpenRules) {
    const ChartSongContext chart{};
    Chart song;
    // FORCED flips the natural type: the gap of 20 would be a HOPO and becomes a strum, the gap of
    // 400 would be a strum and becomes a HOPO.
    NoteTrack& track = Fill(song, ChartInstrument::Guitar,
                            {{0, L::GREEN, 0, ChartNoteFlags::TAP}, {20, L::RED, 0, ChartNoteFlags::FORCED},
                             {400, L::OPEN, 0, ChartNoteFlags::TAP}, {800, L::BLUE, 0, ChartNoteFlags::FORCED}});
    EXPECT_EQ(track.notes[0].GetNoteType(chart), NoteType::Tap);
    EXPECT_EQ(track.notes[1].GetNoteType(chart), NoteType::Strum);  // forced natural HOPO
    EXPECT_EQ(track.notes[2].GetNoteType(chart), NoteType::Strum);  // an open is never a tap
    EXPECT_EQ(track.notes[3].GetNoteType(chart), NoteType::Hopo);   // forced strum

    // Setting a type also clears a flag that no longer fits: the TAP goes, though the first note
    // cannot become a HOPO.
    track.notes[0].SetNoteType(NoteType::Hopo, chart);
    EXPECT_EQ(track.notes[0].flags, ChartNoteFlags::NONE);  // first note: nothing to force against
    track.notes[1].SetNoteType(NoteType::Strum, chart);
    EXPECT_EQ(track.notes[1].GetNoteType(chart), NoteType::Strum);
    track.notes[3].SetNoteType(NoteType::Hopo, chart);
    EXPECT_EQ(track.notes[3].GetNoteType(chart), NoteType::Hopo);
    // An open note refuses the tap and also loses the TAP flag it started with.
    track.notes[2].SetNoteType(NoteType::Tap, chart);
    EXPECT_EQ(track.notes[2].flags, ChartNoteFlags::NONE);

    Chart drums;
    NoteTrack& kit = Fill(drums, ChartInstrument::Drums, {{0, L::TOM_RED}});
    EXPECT_EQ(kit.notes[0].GetNoteType(chart), NoteType::Drum);
    kit.notes[0].SetNoteType(NoteType::Drum, chart);
    EXPECT_TRUE(kit.notes[0].IsTom());
}

TEST(ChartNoteType, SetNoteTypeCopiesFlagsToTheWholeChord) {
    Chart song;
    NoteTrack& track = Fill(song, ChartInstrument::Guitar, {{0, L::GREEN}, {0, L::RED}, {0, L::YELLOW}});
    // Set on the middle note, so the flags have to reach both the note before it and the one after
    // it.
    track.notes[1].SetNoteType(NoteType::Tap, {});
    for (const ChartNote& note : track.notes) EXPECT_EQ(note.flags, ChartNoteFlags::TAP);
}

// Keeps the order in which the range yields its notes, which the chord tests compare as well.
std::vector<ChartNoteLane> Lanes(ChordNoteRange range) {
    std::vector<ChartNoteLane> lanes;
    for (const ChartNote* note : range) lanes.push_back(note->lane);
    return lanes;
}

TEST(ChartChords, SharedAndDisjointChords) {
    Chart song;
    NoteTrack& track = Fill(song, ChartInstrument::Guitar,
                            {{0, L::GREEN}, {0, L::RED}, {0, L::YELLOW}, {100, L::GREEN, 50}, {100, L::BLUE, 0}, {200, L::ORANGE}});
    const ChartNote& middle = track.notes[1];
    EXPECT_TRUE(middle.IsChord());
    EXPECT_FALSE(middle.IsDisjointChord());
    // The note asked comes first, then the others in track order. In the mask GREEN is bit 0, RED
    // bit 1 and YELLOW bit 2.
    EXPECT_EQ(Lanes(middle.ChordNotes(false)), (std::vector<ChartNoteLane>{L::RED, L::GREEN, L::YELLOW}));
    EXPECT_EQ(middle.GetChordMask(), 0b111);
    EXPECT_EQ(middle.FirstNoteInChord(), &track.notes[0]);

    // Notes on one tick with different lengths, here 50 and 0, form a disjoint chord. Each then
    // counts as its own chord for the mask, the first note and ChordNotes(false); passing true
    // brings in the other notes on the tick.
    const ChartNote& sustained = track.notes[3];
    EXPECT_TRUE(sustained.IsDisjointChord());
    EXPECT_EQ(Lanes(sustained.ChordNotes(false)), (std::vector<ChartNoteLane>{L::GREEN}));
    EXPECT_EQ(Lanes(track.notes[4].ChordNotes(true)), (std::vector<ChartNoteLane>{L::BLUE, L::GREEN}));
    EXPECT_EQ(sustained.GetChordMask(), 0b1);
    EXPECT_EQ(track.notes[4].FirstNoteInChord(), &track.notes[4]);
    EXPECT_FALSE(track.notes[5].IsChord());

    std::vector<uint32_t> starts;
    for (const ChartNote* note : track.ChordStarts()) starts.push_back(note->tick);
    // Tick 100 appears twice because each disjoint note is a start of its own, while CountChords
    // counts that tick once and gives 3.
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 100, 100, 200}));
    EXPECT_EQ(track.CountChords(), 3);
    EXPECT_EQ(track.LastNoteEndTick(), 200u);
}

TEST(ChartChords, EveryDrumChordIsDisjoint) {
    Chart song;
    // Both notes at tick 0 have length 0, which on guitar would make a shared chord.
    NoteTrack& kit = Fill(song, ChartInstrument::Drums, {{0, L::KICK_ORANGE}, {0, L::TOM_RED}, {50, L::TOM_BLUE}});
    EXPECT_TRUE(kit.notes[0].IsDisjointChord());
    std::vector<ChartNoteLane> starts;
    for (const ChartNote* note : kit.ChordStarts()) starts.push_back(note->lane);
    EXPECT_EQ(starts, (std::vector<ChartNoteLane>{L::KICK_ORANGE, L::TOM_RED, L::TOM_BLUE}));
}

TEST(ChartObjects, CopiesTakeValuesButNotOwnersOrLinks) {
    Chart song;
    NoteTrack& track = Fill(song, ChartInstrument::Guitar, {{0, L::GREEN}, {10, L::RED, 5, ChartNoteFlags::TAP}});
    const ChartNote copy(track.notes[1]);
    EXPECT_EQ(copy.tick, 10u);
    EXPECT_EQ(copy.length, 5u);
    EXPECT_EQ(copy.flags, ChartNoteFlags::TAP);
    EXPECT_EQ(copy.chart, nullptr);
    EXPECT_EQ(copy.track, nullptr);
    EXPECT_EQ(copy.previous, nullptr);
    EXPECT_EQ(track.notes[1].previous, &track.notes[0]);
    EXPECT_EQ(track.notes[1].chart, &song);
    // 384 ticks pass per second here, which matches 192 ticks per beat at 120 beats per minute.
    EXPECT_FLOAT_EQ(track.notes[1].GetTime(), 10.0f / 384.0f);
}

}  // namespace
}  // namespace zanvel
