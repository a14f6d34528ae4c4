#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "charts/MidiChartReader.h"
#include "charts/NoteTrackBuilder.h"
#include "tests/charts/ChartTestSupport.h"
#include "tests/platform/midifile/MidoSummary.h"
#include "tests/support/TestEnvironment.h"

namespace zanvel {
namespace {

using StrikeCore::ControllerType;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;
using B = NoteTrackBuilder;
using L = ChartNoteLane;
using F = NoteFlags;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Fixture(const std::string& name) { return ReadFile(testsupport::FixturesDir() / "charts" / "builder" / name); }

// Every notes.chart file of the real songs, with its bytes.
std::vector<std::pair<std::filesystem::path, std::string>> RealChartFiles() {
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs")) {
        if (entry.path().extension() == ".chart") files.emplace_back(entry.path(), ReadFile(entry.path()));
    }
    return files;
}

// A chart of one track, written as notes.chart lines.
std::unique_ptr<Chart> TrackChart(const std::string& section, const std::string& lines, int resolution = 192,
                                  const ChartSongContext& song = {}) {
    return testing::ReadChartText("[Song]\n{\n  Resolution = " + std::to_string(resolution) +
                                      "\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n[" + section + "]\n{\n" + lines + "}\n",
                                  song);
}

PlayerTrackRequest Player(Instrument instrument, ChartInstrument chartInstrument, Modifier modifiers = Modifier::Unknown,
                          ControllerType controller = ControllerType::Guitar) {
    return {instrument, chartInstrument, ChartDifficulty::Expert, controller, modifiers};
}

PlayerNoteTracks Guitar(Chart& chart, Modifier modifiers = Modifier::Unknown, const ChartSongContext& song = {}) {
    return B::BuildPlayerTracks(Player(Instrument::Guitar, ChartInstrument::Guitar, modifiers), chart, true, song);
}

PlayerNoteTracks Drums(Chart& chart, Instrument instrument, Modifier modifiers = Modifier::Unknown,
                       ControllerType controller = ControllerType::Drums, const ChartSongContext& song = {}) {
    return B::BuildPlayerTracks(Player(instrument, ChartInstrument::Drums, modifiers, controller), chart, true, song);
}

std::vector<uint16_t> Masks(const NoteList& notes) {
    std::vector<uint16_t> masks;
    for (const auto& note : notes) masks.push_back(note->mask);
    return masks;
}

std::vector<uint32_t> TicksWith(const NoteList& notes, NoteFlags flag) {
    std::vector<uint32_t> ticks;
    for (const auto& note : notes) {
        if (HasFlag(note->flags, flag)) ticks.push_back(note->tick);
    }
    return ticks;
}

TEST(NoteTrackBuilder, ChordsOpensAndMasks) {
    struct Case {
        const char* name;
        const char* section;
        Instrument instrument;
        const char* lines;
        std::vector<uint16_t> masks;
    };
    const Case cases[] = {
        {"a chord of one length is one note", "ExpertSingle", Instrument::Guitar,
         "  0 = N 0 0\n  0 = N 2 0\n  0 = N 4 0\n  192 = N 1 0\n", {0x15, 0x2}},
        {"open alone and in a chord", "ExpertSingle", Instrument::Guitar, "  0 = N 7 0\n  192 = N 7 0\n  192 = N 1 0\n",
         {0x40, 0x40}},
        {"six-fret frets and open", "ExpertGHLGuitar", Instrument::GHLGuitar,
         "  0 = N 0 0\n  0 = N 3 0\n  192 = N 8 0\n  384 = N 7 0\n", {0x9, 0x4, 0x40}},
        {"drum pads, one note each", "ExpertDrums", Instrument::Drums,
         "  0 = N 0 0\n  0 = N 1 0\n  0 = N 2 0\n  0 = N 66 0\n  192 = N 32 0\n", {0x80, 0x1, 0x10, 0x100}},
    };
    for (const Case& c : cases) {
        auto chart = TrackChart(c.section, c.lines);
        const ChartInstrument instrument = B::ToChartInstrument(c.instrument);
        NoteList notes = B::BuildNoteList(*chart, chart->GetTrack(instrument, ChartDifficulty::Expert), c.instrument,
                                          ControllerType::Guitar, {});
        EXPECT_EQ(Masks(notes), c.masks) << c.name;
    }
    Chart empty;
    EXPECT_TRUE(Guitar(empty).notes.empty());
    EXPECT_FALSE(Guitar(empty).drumLanes.has_value());
}

TEST(NoteTrackBuilder, DisjointChordsLinkTheirMembers) {
    // Different sustains at one tick stay separate notes: the first disjoint with an extended sustain,
    // the others also slaves.
    auto chart = TrackChart("ExpertSingle", "  0 = N 0 96\n  0 = N 1 0\n  0 = N 2 48\n  192 = N 3 0\n");
    const NoteList notes = Guitar(*chart).notes;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0]->flags, F::CHORD | F::DISJOINT | F::EXTENDED_SUSTAIN);
    EXPECT_EQ(notes[1]->flags, F::CHORD | F::DISJOINT | F::SLAVE | F::EXTENDED_SUSTAIN);
    EXPECT_EQ(notes[2]->flags, F::CHORD | F::DISJOINT | F::SLAVE | F::EXTENDED_SUSTAIN);
    EXPECT_EQ(notes[1]->GetChordMask(), 0x7);
    EXPECT_EQ(notes[0]->nextInChord, notes[1].get());
    EXPECT_EQ(notes[2]->previousInChord, notes[1].get());
    EXPECT_EQ(notes[3]->flags, F::NONE);

    // Drum chords are always disjoint: every member but the last gains an extended sustain.
    auto drums = TrackChart("ExpertDrums", "  0 = N 0 0\n  0 = N 1 0\n  0 = N 3 0\n");
    const NoteList pads = Drums(*drums, Instrument::ProDrums).notes;
    ASSERT_EQ(pads.size(), 3u);
    EXPECT_TRUE(pads[0]->IsExtendedSustain() && pads[1]->IsExtendedSustain());
    EXPECT_FALSE(pads[2]->IsExtendedSustain());
    for (const auto& pad : pads) EXPECT_TRUE(pad->IsDisjoint() && !pad->IsSlave() && pad->GetChordSize() == 3);

    // With the six-fret controller a member on a lane the chord already holds merges into it.
    const std::string ghlLines = "  0 = N 0 0\n  0 = N 3 96\n  0 = N 2 48\n";
    auto ghl = TrackChart("ExpertGHLGuitar", ghlLines);
    const auto merged = B::BuildPlayerTracks(
        Player(Instrument::GHLGuitar, ChartInstrument::GHLGuitar, Modifier::Unknown, ControllerType::GHLGuitar), *ghl, true, {});
    EXPECT_EQ(Masks(merged.notes), (std::vector<uint16_t>{0x9, 0x20}));
    auto apart = TrackChart("ExpertGHLGuitar", ghlLines);
    const auto separate = B::BuildPlayerTracks(Player(Instrument::GHLGuitar, ChartInstrument::GHLGuitar), *apart, true, {});
    EXPECT_EQ(Masks(separate.notes), (std::vector<uint16_t>{0x8, 0x1, 0x20}));
}

// Two notes `gap` ticks apart on different lanes, in a chart built through the model.
NoteType SecondNoteType(float resolution, uint32_t gap, const ChartSongContext& song, ChartNoteFlags flags = ChartNoteFlags::NONE,
                        L lane = L::RED) {
    Chart chart;
    chart.resolution = resolution;
    chart.timeResolution = resolution;
    NoteTrack& track = chart.GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert);
    track.AddNote(ChartNote(0, L::GREEN, 0, ChartNoteFlags::NONE));
    track.AddNote(ChartNote(gap, lane, 0, flags));
    return B::BuildNoteList(chart, track, Instrument::Guitar, ControllerType::Guitar, song)[1]->type;
}

TEST(NoteTrackBuilder, NoteTypesFromSpacingAndFlags) {
    const ChartSongContext chartFile{};
    const ChartSongContext midi{.isMIDIChart = true};
    const ChartSongContext eighth{.isMIDIChart = true, .eighthNoteHopo = true};
    const ChartSongContext frequency{.hopoFrequency = 100};
    using T = NoteType;
    struct Case {
        const char* name;
        float resolution;
        uint32_t gap;
        const ChartSongContext& song;
        ChartNoteFlags flags;
        L lane;
        T want;
    };
    const auto none = ChartNoteFlags::NONE;
    const Case cases[] = {
        {".chart 65 at 192", 192, 65, chartFile, none, L::RED, T::Hopo},
        {".chart 66 at 192", 192, 66, chartFile, none, L::RED, T::Strum},
        {".chart 162 at 480", 480, 162, chartFile, none, L::RED, T::Hopo},
        {".chart 163 at 480", 480, 163, chartFile, none, L::RED, T::Strum},
        {"MIDI 161 at 480", 480, 161, midi, none, L::RED, T::Hopo},
        {"MIDI 162 at 480", 480, 162, midi, none, L::RED, T::Strum},
        {"MIDI 65 at 192", 192, 65, midi, none, L::RED, T::Hopo},
        {"eighth-note 241 at 480", 480, 241, eighth, none, L::RED, T::Hopo},
        {"eighth-note 242 at 480", 480, 242, eighth, none, L::RED, T::Strum},
        {"frequency 100, 66 apart", 192, 66, frequency, none, L::RED, T::Hopo},
        {"frequency 100, 101 apart", 192, 101, frequency, none, L::RED, T::Strum},
        {"same lane never", 192, 10, chartFile, none, L::GREEN, T::Strum},
        {"forced natural hopo", 192, 65, chartFile, ChartNoteFlags::FORCED, L::RED, T::Strum},
        {"forced strum", 192, 66, chartFile, ChartNoteFlags::FORCED, L::RED, T::Hopo},
        {"tap", 192, 400, chartFile, ChartNoteFlags::TAP, L::RED, T::Tap},
        {"tap on an open note", 192, 400, chartFile, ChartNoteFlags::TAP, L::OPEN, T::Strum},
    };
    for (const Case& c : cases) EXPECT_EQ(SecondNoteType(c.resolution, c.gap, c.song, c.flags, c.lane), c.want) << c.name;

    // Through the reader: N 5 forces, N 6 taps; a chord is never a HOPO.
    auto chart = TrackChart("ExpertSingle", "  0 = N 0 0\n  64 = N 1 0\n  64 = N 5 0\n  128 = N 2 0\n  128 = N 6 0\n"
                                            "  192 = N 3 0\n  192 = N 4 0\n");
    const NoteList notes = Guitar(*chart).notes;
    EXPECT_EQ(notes[0]->type, T::Strum);
    EXPECT_EQ(notes[1]->type, T::Strum);
    EXPECT_EQ(notes[2]->type, T::Tap);
    EXPECT_EQ(notes[3]->type, T::Strum);
}

TEST(NoteTrackBuilder, Sustains) {
    // A MIDI chart cuts sustains of up to a third of a beat to nothing but keeps their ticks.
    Chart midi;
    midi.resolution = 480;
    midi.timeResolution = 480;
    NoteTrack& track = midi.GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert);
    track.AddNote(ChartNote(0, L::GREEN, 160, ChartNoteFlags::NONE));
    track.AddNote(ChartNote(960, L::RED, 161, ChartNoteFlags::NONE));
    const NoteList cut = B::BuildNoteList(midi, track, Instrument::Guitar, ControllerType::Guitar, {.isMIDIChart = true});
    EXPECT_EQ(cut[0]->length, 0.0f);
    EXPECT_EQ(cut[0]->tickLength, 160);
    EXPECT_FLOAT_EQ(cut[1]->length, 161 / 480.0f * 0.5f);

    // A notes.chart sustain keeps its length; notes starting under it extend it.
    auto chart = TrackChart("ExpertSingle", "  0 = N 0 10\n  192 = N 1 384\n  288 = N 2 0\n  768 = N 3 0\n");
    const NoteList notes = Guitar(*chart).notes;
    EXPECT_FLOAT_EQ(notes[0]->length, 10 / 192.0f * 0.5f);
    EXPECT_EQ(TicksWith(notes, F::EXTENDED_SUSTAIN), (std::vector<uint32_t>{192, 288}));
}

// A sustained note and a later one are marked when the later one starts inside the sustain, or
// has no sustain and starts at or before its end; a sustain cut to nothing marks none.
TEST(NoteTrackBuilder, ExtendedSustainsAtTheEdgesOfASustain) {
    struct Spec {
        uint32_t tick;
        int32_t tickLength;
        bool sustained;  // a length in seconds above 0
    };
    struct Case {
        const char* what;
        std::vector<Spec> notes;
        std::vector<bool> marked;
    };
    const Case cases[] = {
        {"starts inside", {{0, 100, true}, {50, 20, true}}, {true, true}},
        {"starts at the end", {{0, 100, true}, {100, 20, true}}, {false, false}},
        {"no sustain, at the end", {{0, 100, true}, {100, 0, false}}, {true, true}},
        {"no sustain, after the end", {{0, 100, true}, {101, 0, false}}, {false, false}},
        {"same tick, own sustain", {{0, 100, true}, {0, 50, true}}, {false, false}},
        {"same tick, no sustain", {{0, 100, true}, {0, 0, false}}, {true, true}},
        {"cut sustain", {{0, 100, false}, {50, 0, false}}, {false, false}},
        {"over a later chord", {{0, 300, true}, {0, 300, true}, {100, 5, true}, {100, 0, false}, {400, 0, false}},
         {true, true, true, true, false}},
        {"reaches past a short one", {{0, 50, true}, {10, 0, false}, {20, 500, true}, {300, 9, true}},
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        NoteList notes;
        for (const Spec& spec : c.notes)
            notes.push_back(std::make_shared<Note>(spec.tick / 384.0f, spec.sustained ? 0.1f : 0.0f, 1, NoteType::Strum,
                                                   F::NONE, spec.tick, spec.tickLength));
        B::MarkExtendedSustains(notes);
        std::vector<bool> marked;
        for (const auto& note : notes) marked.push_back(note->IsExtendedSustain());
        EXPECT_EQ(marked, c.marked) << c.what;
    }
}

// A chord of many notes builds as a small one does: one note when its notes share a length, linked
// members when they do not.
TEST(NoteTrackBuilder, AChordOfManyNotesBuildsLikeASmallOne) {
    std::string same, mixed;
    for (int i = 0; i < 5000; ++i) {
        same += "  0 = N " + std::to_string(i % 4) + " 96\n";
        mixed += "  0 = N " + std::to_string(i % 4) + " " + std::to_string(96 + i % 2) + "\n";
    }
    auto one = TrackChart("ExpertSingle", same + "  192 = N 4 0\n");
    const NoteList chord = Guitar(*one).notes;
    ASSERT_EQ(chord.size(), 2u);
    EXPECT_EQ(chord[0]->mask, 0xF);
    EXPECT_EQ(chord[0]->flags, F::CHORD);

    auto apart = TrackChart("ExpertSingle", mixed + "  192 = N 4 0\n");
    const NoteList members = Guitar(*apart).notes;
    ASSERT_EQ(members.size(), 5001u);
    EXPECT_EQ(members[0]->flags, F::CHORD | F::DISJOINT | F::EXTENDED_SUSTAIN);
    for (size_t i = 1; i < 5000; ++i) {
        ASSERT_EQ(members[i]->flags, F::CHORD | F::DISJOINT | F::SLAVE | F::EXTENDED_SUSTAIN) << i;
        ASSERT_EQ(members[i]->previousInChord, members[i - 1].get()) << i;
    }
    EXPECT_EQ(members[4999]->nextInChord, nullptr);
    EXPECT_EQ(members[5000]->flags, F::NONE);
}

TEST(NoteTrackBuilder, StarPowerPhrasesAndSolos) {
    auto chart = testing::ReadChartText(Fixture("guitar_phrases.chart"));
    const PlayerNoteTracks tracks = Guitar(*chart);
    const NoteList& notes = tracks.notes;
    // The empty phrase at 300 does not keep the phrase at 400 from marking its notes.
    EXPECT_EQ(TicksWith(notes, F::STAR_POWER), (std::vector<uint32_t>{0, 96, 400, 500}));
    EXPECT_EQ(TicksWith(notes, F::STAR_POWER_END), (std::vector<uint32_t>{96, 500}));

    // The solo without notes is gone; the other counts its three notes.
    const auto& solos = chart->GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert).solos;
    ASSERT_EQ(solos.size(), 1u);
    EXPECT_EQ(solos[0].noteCount, 3);
    EXPECT_EQ(solos[0].endTick, 901u);
    EXPECT_EQ(TicksWith(notes, F::SOLO_BEGIN), (std::vector<uint32_t>{700}));
    EXPECT_EQ(TicksWith(notes, F::SOLO_END), (std::vector<uint32_t>{800}));
    const auto sections = B::BuildSoloSections(*chart, notes, ChartInstrument::Guitar, ChartDifficulty::Expert);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].noteCount, 3);
    EXPECT_TRUE(B::BuildSoloSections(*chart, {}, ChartInstrument::Guitar, ChartDifficulty::Expert).empty());

    auto plain = testing::ReadChartText(Fixture("guitar_phrases.chart"));
    const PlayerNoteTracks withoutStarPower =
        B::BuildPlayerTracks(Player(Instrument::Guitar, ChartInstrument::Guitar), *plain, false, {});
    EXPECT_TRUE(TicksWith(withoutStarPower.notes, F::STAR_POWER).empty());
}

TEST(NoteTrackBuilder, PracticeRangesCutSolos) {
    // A range that starts inside the solo opens it at its first note.
    auto chart = testing::ReadChartText(Fixture("guitar_phrases.chart"));
    const NoteList notes = Guitar(*chart).notes;
    const NoteList tail = B::NotesInTickRange(notes, 740, 5000);
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_EQ(tail[0].get(), notes[5].get());  // the same note objects
    EXPECT_EQ(TicksWith(tail, F::SOLO_BEGIN), (std::vector<uint32_t>{750}));
    const auto counted = B::BuildSoloSections(*chart, tail, ChartInstrument::Guitar, ChartDifficulty::Expert);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].noteCount, 2);
    EXPECT_EQ(counted[0].tick, 750u);
    EXPECT_EQ(counted[0].endTick, 800u);

    // A range that ends inside it closes it at its last note.
    auto again = testing::ReadChartText(Fixture("guitar_phrases.chart"));
    const NoteList head = B::NotesInTickRange(Guitar(*again).notes, 0, 760);
    ASSERT_EQ(head.size(), 6u);
    EXPECT_EQ(TicksWith(head, F::SOLO_END), (std::vector<uint32_t>{750}));
    EXPECT_TRUE(B::NotesInTickRange(notes, 5000, 6000).empty());
}

TEST(NoteTrackBuilder, LyricLines) {
    auto chart = testing::ReadChartText(Fixture("guitar_phrases.chart"));
    const auto phrases = B::BuildLyricLines(*chart);
    ASSERT_EQ(phrases.size(), 2u);  // the phrase without syllables and the unclosed one are dropped
    ASSERT_EQ(phrases[0].syllables.size(), 2u);
    EXPECT_EQ(phrases[0].syllables[0].text, "Hel-");
    EXPECT_EQ(phrases[0].syllables[1].text, "lo");
    EXPECT_DOUBLE_EQ(phrases[0].syllables[1].time, 0.5);
    EXPECT_EQ(phrases[0].startTick, 0);
    EXPECT_EQ(phrases[0].endTick, 384);
    EXPECT_DOUBLE_EQ(phrases[0].length, 1.0);
    // A syllable at the tick where the next phrase starts belongs to that phrase.
    ASSERT_EQ(phrases[1].syllables.size(), 1u);
    EXPECT_EQ(phrases[1].syllables[0].text, "world");
}

TEST(NoteTrackBuilder, DrumConversionsLanesFillsAndCoda) {
    auto plain = testing::ReadChartText(Fixture("drums.chart"));
    const PlayerNoteTracks drums = Drums(*plain, Instrument::Drums);
    // Plain drums: cymbals become toms, dynamics are cleared, double kicks are gone.
    EXPECT_EQ(Masks(drums.notes), (std::vector<uint16_t>{0x1, 0x1, 0x1, 0x2, 0x80, 0x1, 0x1, 0x2, 0x1, 0x8, 0x80, 0x4, 0x4}));
    EXPECT_TRUE(TicksWith(drums.notes, F::DRUMS_ACCENT).empty());

    auto pro = testing::ReadChartText(Fixture("drums.chart"));
    const PlayerNoteTracks tracks = Drums(*pro, Instrument::ProDrums);
    const NoteList& notes = tracks.notes;
    // The disco range: its red tom plays as the yellow cymbal and its yellow cymbal as the snare.
    EXPECT_EQ(Masks(notes), (std::vector<uint16_t>{0x1, 0x1, 0x1, 0x10, 0x80, 0x1, 0x10, 0x1, 0x1, 0x8, 0x80, 0x4, 0x4}));
    EXPECT_EQ(TicksWith(notes, F::DRUMS_DISCO), (std::vector<uint32_t>{384, 384}));
    EXPECT_TRUE(notes[6]->IsCymbal());
    EXPECT_TRUE(notes[7]->IsSnare());
    EXPECT_TRUE(notes[8]->IsSnare());
    EXPECT_EQ(TicksWith(notes, F::DRUMS_ACCENT), (std::vector<uint32_t>{288}));

    // The roll at tick 0 makes a lane over the three reds that starts with the song.
    ASSERT_TRUE(tracks.drumLanes.has_value());
    ASSERT_EQ(tracks.drumLanes->size(), 1u);
    const NoteLane& lane = (*tracks.drumLanes)[0];
    EXPECT_EQ(lane.firstNote, notes[0].get());
    EXPECT_EQ(lane.time, 0.0f);
    EXPECT_EQ(lane.tick, 0u);
    EXPECT_EQ(lane.tickLength, 96 + 24);
    EXPECT_FLOAT_EQ(lane.length, 108 / 192.0f * 0.5f);
    EXPECT_EQ(TicksWith(notes, F::DRUMS_LANE), (std::vector<uint32_t>{0, 48, 96}));
    EXPECT_EQ(TicksWith(notes, F::DRUMS_LANE_END), (std::vector<uint32_t>{96}));

    // The fill ends on the green tom, its highest pad; the fill at the coda makes the coda instead.
    ASSERT_EQ(tracks.fillEvents->size(), 1u);
    const GeneratedChartEvent& fill = (*tracks.fillEvents)[0];
    EXPECT_EQ(fill.owner, notes[9].get());
    EXPECT_TRUE(notes[9]->IsDrumActivation());
    EXPECT_EQ(fill.tick, 768u);
    EXPECT_EQ(fill.tickLength, 960 + 12 - 768);
    EXPECT_FLOAT_EQ(fill.time, 2.0f);
    ASSERT_TRUE(tracks.coda.has_value());
    EXPECT_EQ(tracks.coda->tick, 1536u);
    EXPECT_EQ(tracks.coda->tickLength, 192);
    EXPECT_FLOAT_EQ(tracks.coda->length, 0.5f);
}

TEST(NoteTrackBuilder, DrumModifiersAndControllers) {
    struct Case {
        const char* name;
        Instrument instrument;
        Modifier modifiers;
        ControllerType controller;
        std::vector<uint16_t> masks;
    };
    // Blue cymbal with a kick, a double kick, yellow tom, green tom.
    const std::string lines = "  0 = N 3 0\n  0 = N 67 0\n  0 = N 0 0\n  192 = N 32 0\n  384 = N 2 0\n  576 = N 4 0\n";
    const Case cases[] = {
        {"double kicks dropped", Instrument::ProDrums, Modifier::Unknown, ControllerType::Drums, {0x20, 0x80, 0x2, 0x8}},
        {"double kick", Instrument::ProDrums, Modifier::DoubleKick, ControllerType::Drums, {0x20, 0x80, 0x80, 0x2, 0x8}},
        {"no kick", Instrument::ProDrums, Modifier::NoKick, ControllerType::Drums, {0x20, 0x2, 0x8}},
        {"kick only", Instrument::ProDrums, Modifier::KickOnly, ControllerType::Drums, {0x80, 0x80, 0x80}},
        {"mirror", Instrument::ProDrums, Modifier::MirrorMode, ControllerType::Drums, {0x20, 0x80, 0x4, 0x1}},
        {"five-pad kit", Instrument::ProDrums, Modifier::Unknown, ControllerType::FiveLaneDrums, {0x40, 0x80, 0x4, 0x8}},
        {"plain drums", Instrument::Drums, Modifier::Unknown, ControllerType::Drums, {0x4, 0x80, 0x2, 0x8}},
    };
    for (const Case& c : cases) {
        auto chart = TrackChart("ExpertDrums", lines);
        EXPECT_EQ(Masks(Drums(*chart, c.instrument, c.modifiers, c.controller).notes), c.masks) << c.name;
    }

    // A five-lane chart plays on the four-lane kit: its orange is the green cymbal, its green the blue tom.
    auto fiveLane = TrackChart("ExpertDrums", "  0 = N 4 0\n  0 = N 5 0\n");
    EXPECT_EQ(Masks(Drums(*fiveLane, Instrument::ProDrums).notes), (std::vector<uint16_t>{0x40, 0x4}));
    auto forced = TrackChart("ExpertDrums", "  0 = N 2 0\n");
    EXPECT_EQ(Masks(Drums(*forced, Instrument::ProDrums, Modifier::Unknown, ControllerType::Drums,
                          {.forceFiveLane = true}).notes),
              (std::vector<uint16_t>{0x10}));
}

TEST(NoteTrackBuilder, RollLanesWithoutNotesAndUnderKickOnly) {
    // No pad note after the roll, and a two-pad roll with no second pad: no lane, no crash.
    auto lonely = TrackChart("ExpertDrums", "  0 = N 1 0\n  480 = S 65 96\n  480 = N 0 0\n  960 = S 66 96\n  960 = N 2 0\n");
    EXPECT_TRUE(Drums(*lonely, Instrument::ProDrums).drumLanes->empty());

    // A two-pad roll over red and yellow.
    auto trill = TrackChart("ExpertDrums", "  0 = S 66 192\n  0 = N 1 0\n  48 = N 2 0\n  96 = N 1 0\n  144 = N 2 0\n");
    const PlayerNoteTracks tracks = Drums(*trill, Instrument::ProDrums);
    ASSERT_EQ(tracks.drumLanes->size(), 1u);
    EXPECT_TRUE((*tracks.drumLanes)[0].isDouble);
    EXPECT_EQ((*tracks.drumLanes)[0].Mask(), 0x3);
    EXPECT_EQ(TicksWith(tracks.notes, F::DRUMS_LANE_DOUBLE), (std::vector<uint32_t>{0, 48, 96, 144}));

    // Kick only removes the roll's first note (a red beside a kick); the lane still reads it.
    auto kicks = TrackChart("ExpertDrums", "  0 = N 0 0\n  0 = N 1 0\n  0 = S 65 96\n  48 = N 1 0\n  96 = N 1 0\n");
    const PlayerNoteTracks kickOnly = Drums(*kicks, Instrument::ProDrums, Modifier::KickOnly);
    ASSERT_EQ(kickOnly.drumLanes->size(), 1u);
    EXPECT_EQ((*kickOnly.drumLanes)[0].Mask(), 0x1);
    EXPECT_EQ(kickOnly.notes.size(), 3u);
}

TEST(NoteTrackBuilder, DiscoRangeThatEndsWhereItStarts) {
    // A flip and its end at tick 0 cover nothing (the range's last tick would wrap to the top).
    auto chart = TrackChart("ExpertDrums", "  0 = E mix_3_drums0d\n  0 = E mix_3_drums0\n  0 = N 1 0\n  192 = N 1 0\n");
    EXPECT_TRUE(TicksWith(Drums(*chart, Instrument::ProDrums).notes, F::DRUMS_DISCO).empty());
    // A flip without an end runs past the last note.
    auto open = TrackChart("ExpertDrums", "  0 = E mix_3_drums0d\n  0 = N 1 0\n  192 = N 1 0\n");
    EXPECT_EQ(TicksWith(Drums(*open, Instrument::ProDrums).notes, F::DRUMS_DISCO), (std::vector<uint32_t>{0, 192}));
}

TEST(NoteTrackBuilder, GeneratedFillsEveryFourthMeasureWithANote) {
    // 4/4 at 120 BPM: a measure every 768 ticks (2 s). Notes on measures 1 to 12 but 5.
    std::string lines;
    for (int k = 1; k <= 12; ++k) {
        if (k != 5) lines += "  " + std::to_string(768 * k) + " = N 1 0\n";
    }
    auto chart = TrackChart("ExpertDrums", lines);
    const PlayerNoteTracks tracks = Drums(*chart, Instrument::ProDrums);
    std::vector<uint32_t> owners;
    for (const GeneratedChartEvent& fill : *tracks.fillEvents) owners.push_back(fill.owner->tick);
    EXPECT_EQ(owners, (std::vector<uint32_t>{768, 768 * 6, 768 * 10}));
    const GeneratedChartEvent& first = (*tracks.fillEvents)[0];
    EXPECT_FLOAT_EQ(first.time, 1.0f);  // halfway through the measure before
    EXPECT_EQ(first.tick, 384u);
    EXPECT_EQ(first.tickLength, 768 + 12 - 384);
    EXPECT_FALSE(tracks.coda.has_value());
}

TEST(NoteTrackBuilder, GeneratedFillsAfterALongRunOfEmptyMeasures) {
    // A crowd of notes at one tick, then 200000 measures without a note near their lines, then one note on
    // a line: the measures' searches move on with the song instead of walking the crowd once each.
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "  200 = N 1 0\n";
    lines += "  153600000 = N 2 0\n";
    auto chart = TrackChart("ExpertDrums", lines);
    const PlayerNoteTracks tracks = Drums(*chart, Instrument::ProDrums);
    ASSERT_EQ(tracks.fillEvents->size(), 1u);
    EXPECT_EQ((*tracks.fillEvents)[0].owner->tick, 153600000u);
}

TEST(NoteTrackBuilder, FretModifiersInOrder) {
    const std::string lines = "  0 = N 0 0\n  48 = N 1 0\n  384 = N 2 0\n";
    struct Case {
        const char* name;
        Modifier modifiers;
        std::vector<uint16_t> masks;
        std::vector<NoteType> types;
    };
    using T = NoteType;
    const Case cases[] = {
        {"none", Modifier::Unknown, {0x1, 0x2, 0x4}, {T::Strum, T::Hopo, T::Strum}},
        {"mirror", Modifier::MirrorMode, {0x10, 0x8, 0x4}, {T::Strum, T::Hopo, T::Strum}},
        {"double notes", Modifier::DoubleNotes, {0x3, 0x6, 0xC}, {T::Strum, T::Hopo, T::Strum}},
        {"all opens wins over all taps", Modifier::AllOpens | Modifier::AllTaps, {0x40, 0x40, 0x40}, {T::Strum, T::Strum, T::Strum}},
        {"all taps wins over all hopos", Modifier::AllTaps | Modifier::AllHOPOs, {0x1, 0x2, 0x4}, {T::Tap, T::Tap, T::Tap}},
        {"all hopos", Modifier::AllHOPOs, {0x1, 0x2, 0x4}, {T::Hopo, T::Hopo, T::Hopo}},
        {"all strums", Modifier::AllStrums, {0x1, 0x2, 0x4}, {T::Strum, T::Strum, T::Strum}},
        {"hopos to taps", Modifier::HOPOsToTaps, {0x1, 0x2, 0x4}, {T::Strum, T::Tap, T::Strum}},
    };
    for (const Case& c : cases) {
        auto chart = TrackChart("ExpertSingle", lines);
        const NoteList notes = Guitar(*chart, c.modifiers).notes;
        std::vector<T> types;
        for (const auto& note : notes) types.push_back(note->type);
        EXPECT_EQ(Masks(notes), c.masks) << c.name;
        EXPECT_EQ(types, c.types) << c.name;
    }
    // The shuffle follows the song's checksum text.
    auto one = TrackChart("ExpertSingle", lines);
    auto two = TrackChart("ExpertSingle", lines);
    const ChartSongContext song{.checksumString = "0F1E2D3C"};
    EXPECT_EQ(Masks(Guitar(*one, Modifier::Shuffle, song).notes), Masks(Guitar(*two, Modifier::Shuffle, song).notes));
}

TEST(NoteTrackBuilder, Conversions) {
    using CD = ChartDifficulty;
    EXPECT_EQ(B::ToDifficulty(CD::Expert), Difficulty::Expert);
    EXPECT_EQ(B::ToDifficulty(CD::Hard), Difficulty::Hard);
    EXPECT_EQ(B::ToDifficulty(CD::Easy), Difficulty::Easy);
    EXPECT_EQ(B::ToDifficulty(static_cast<CD>(7)), Difficulty::Expert);
    EXPECT_EQ(B::ToChartDifficulty(Difficulty::Easy), CD::Easy);
    EXPECT_EQ(B::ToChartDifficulty(Difficulty::Hard), CD::Hard);
    EXPECT_EQ(B::ToChartDifficulty(Difficulty::Expert), CD::Expert);
    EXPECT_EQ(B::ToChartDifficulty(static_cast<Difficulty>(-1)), CD::Expert);
    EXPECT_EQ(B::ChartDifficultyFromIndex(0), CD::Easy);
    EXPECT_EQ(B::ChartDifficultyFromIndex(2), CD::Hard);
    EXPECT_EQ(B::ChartDifficultyFromIndex(4), CD::Expert);
    EXPECT_EQ(B::ChartDifficultyFromIndex(-1), CD::Expert);

    const std::pair<Instrument, ChartInstrument> instruments[] = {
        {Instrument::Guitar, ChartInstrument::Guitar},       {Instrument::Bass, ChartInstrument::Bass},
        {Instrument::Rhythm, ChartInstrument::Rhythm},       {Instrument::GuitarCoop, ChartInstrument::GuitarCoop},
        {Instrument::GHLGuitar, ChartInstrument::GHLGuitar}, {Instrument::GHLBass, ChartInstrument::GHLBass},
        {Instrument::Drums, ChartInstrument::Drums},         {Instrument::Keys, ChartInstrument::Keys},
        {Instrument::Band, ChartInstrument::None},           {Instrument::ProDrums, ChartInstrument::ProDrums},
        {Instrument::GHLRhythm, ChartInstrument::GHLRhythm}, {Instrument::GHLGuitarCoop, ChartInstrument::GHLGuitarCoop},
        {Instrument::None, ChartInstrument::None},           {static_cast<Instrument>(40), ChartInstrument::None},
    };
    for (const auto& [instrument, chart] : instruments) EXPECT_EQ(B::ToChartInstrument(instrument), chart);

    EXPECT_EQ(B::GhlLanesFromMask(0x1), 0x1);   // B1
    EXPECT_EQ(B::GhlLanesFromMask(0x8), 0x1);   // W1: the same column
    EXPECT_EQ(B::GhlLanesFromMask(0x24), 0x7 & 0x4);
    EXPECT_EQ(B::GhlLanesFromMask(0x40), static_cast<int32_t>(GhlLane::OpenLane));
}

// The real charts' Expert guitar lists against the note lines of their tracks: one note per distinct
// tick, plus one per further member of a chord whose sustains differ (those stay separate notes).
TEST(NoteTrackBuilder, RealChartsExpertGuitarMatchesTheirNoteTicks) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    int charts = 0;
    size_t separateMembers = 0;
    for (const auto& [path, bytes] : RealChartFiles()) {
        std::map<unsigned long, std::vector<unsigned long>> lengthsAt;  // lane note lengths per tick
        std::istringstream lines(bytes);
        std::string section;
        for (std::string line; std::getline(lines, line);) {
            if (line.find('[') != std::string::npos && line.find(']') != std::string::npos && line.find('=') == std::string::npos) {
                section = line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1);
                continue;
            }
            if (section != "ExpertSingle") continue;
            std::istringstream fields(line);
            unsigned long tick, number, length;
            std::string equals, type;
            if (!(fields >> tick >> equals >> type >> number >> length) || type != "N") continue;
            if (number <= 4 || number == 7) lengthsAt[tick].push_back(length);
        }
        if (lengthsAt.empty()) continue;
        SCOPED_TRACE(path.string());
        ++charts;

        size_t disjointMembers = 0;
        for (const auto& [tick, lengths] : lengthsAt) {
            if (std::set<unsigned long>(lengths.begin(), lengths.end()).size() > 1) disjointMembers += lengths.size() - 1;
        }
        separateMembers += disjointMembers;
        auto chart = testing::ReadChartText(bytes);
        const NoteList notes = Guitar(*chart).notes;
        EXPECT_EQ(notes.size(), lengthsAt.size() + disjointMembers);
        size_t leading = 0;  // one note per tick leads its chord: every other one is a slave
        for (const auto& note : notes) leading += note->IsSlave() ? 0 : 1;
        EXPECT_EQ(leading, lengthsAt.size());
    }
    EXPECT_EQ(charts, 3);
    // None of these files holds a chord whose sustains differ, so each list has exactly one note per
    // distinct tick; DisjointChordsLinkTheirMembers covers the other case.
    EXPECT_EQ(separateMembers, 0u);
}

// The real MIDI charts the same way, against mido's count of the distinct ticks of their Expert guitar
// notes (none of them holds a chord whose sustains differ; the MIDI sustain cut changes no count).
TEST(NoteTrackBuilder, RealMidiChartsExpertGuitarMatchesTheirNoteTicks) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs")) {
        if (entry.path().extension() == ".mid") files.push_back(entry.path());
    }
    const auto counts = testmidi::RunMidoScript(
        std::filesystem::path(ZANVEL_SOURCE_DIR) / "tests/charts/tools/midi_chart_counts.py", files);
    ChartSongContext midiSong;
    midiSong.isMIDIChart = true;
    int charts = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const auto ticks = counts.find(path.string() + "\tnote_ticks/0/0");
        if (ticks == counts.end()) continue;
        ++charts;
        const std::string bytes = ReadFile(path);
        auto chart = MidiChartReader::ReadBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), false, midiSong);
        ASSERT_NE(chart, nullptr);
        const NoteList notes = Guitar(*chart, Modifier::Unknown, midiSong).notes;
        EXPECT_EQ(static_cast<long long>(notes.size()), ticks->second);
        for (const auto& note : notes) EXPECT_FALSE(note->IsSlave());
    }
    EXPECT_EQ(charts, 4);
}

// The real drum charts build on every kit: one pad per note, lanes and fills on notes of the list.
TEST(NoteTrackBuilder, RealDrumChartsBuild) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    int charts = 0;
    for (const auto& [path, bytes] : RealChartFiles()) {
        SCOPED_TRACE(path.string());
        for (const Instrument instrument : {Instrument::Drums, Instrument::ProDrums}) {
            auto chart = testing::ReadChartText(bytes);
            if (!chart->HasNotes(ChartInstrument::Drums, ChartDifficulty::Expert)) break;
            const PlayerNoteTracks tracks = Drums(*chart, instrument);
            charts += instrument == Instrument::Drums ? 1 : 0;
            std::set<const Note*> inList;
            for (const auto& note : tracks.notes) {
                EXPECT_EQ(std::popcount(note->mask), 1);
                inList.insert(note.get());
            }
            for (const GeneratedChartEvent& fill : *tracks.fillEvents) EXPECT_TRUE(inList.count(fill.owner));
            for (const NoteLane& lane : *tracks.drumLanes) EXPECT_TRUE(inList.count(lane.firstNote));
            EXPECT_FALSE(tracks.fillEvents->empty());
        }
    }
    EXPECT_EQ(charts, 4);
}

// Every modifier over the real charts: nothing breaks, and every note stays on the lanes of its kit.
TEST(NoteTrackBuilder, RealChartsTakeEveryModifier) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const Modifier fret[] = {Modifier::Shuffle, Modifier::MirrorMode, Modifier::DoubleNotes, Modifier::AllOpens,
                             Modifier::AllTaps, Modifier::AllHOPOs, Modifier::AllStrums, Modifier::HOPOsToTaps,
                             Modifier::Shuffle | Modifier::MirrorMode | Modifier::DoubleNotes};
    const Modifier drum[] = {Modifier::Shuffle, Modifier::MirrorMode, Modifier::DoubleKick, Modifier::NoKick,
                             Modifier::KickOnly, Modifier::Shuffle | Modifier::MirrorMode | Modifier::DoubleKick};
    const ChartSongContext song{.checksumString = "5D41402ABC4B2A76B9719D911017C592"};
    for (const auto& [path, bytes] : RealChartFiles()) {
        SCOPED_TRACE(path.string());
        auto chart = testing::ReadChartText(bytes);
        if (chart->HasNotes(ChartInstrument::Guitar, ChartDifficulty::Expert)) {
            for (const Modifier modifiers : fret) {
                const NoteList notes = Guitar(*chart, modifiers, song).notes;
                ASSERT_FALSE(notes.empty());
                for (const auto& note : notes) EXPECT_EQ(note->mask & ~0x5F, 0) << static_cast<int>(modifiers);
            }
        }
        if (!chart->HasNotes(ChartInstrument::Drums, ChartDifficulty::Expert)) continue;
        for (const ControllerType controller : {ControllerType::Drums, ControllerType::FiveLaneDrums}) {
            for (const Modifier modifiers : drum) {
                const NoteList notes = Drums(*chart, Instrument::ProDrums, modifiers, controller, song).notes;
                ASSERT_FALSE(notes.empty());
                for (const auto& note : notes) EXPECT_EQ(std::popcount(static_cast<unsigned>(note->mask & 0x1FF)), 1) << static_cast<int>(modifiers);
            }
        }
    }
}

}  // namespace
}  // namespace zanvel
