/*
 * Builds small MIDI files in memory, reads them and checks the charts. Most tests describe one
 * instrument chunk and pass it through ReadOne and Read, which put a tempo chunk in front, because
 * the reader takes just tempo data from the first chunk. Tests that need their own first chunk
 * call ReadBytes directly. At 480 ticks per beat and 120 BPM, 480 ticks last half a second, which
 * the expected times rely on. Bytes that are not a MIDI file give a null chart, while illegal
 * content in a readable file throws ChartFormatException.
 */
#include "charts/MidiChartReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "charts/ChartFormatException.h"
#include "tests/charts/ChartTestSupport.h"
#include "tests/platform/midifile/MidiFileBuilder.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
using testmidi::Bytes;
using testmidi::MidiTrackBuilder;

namespace {

// The speed scales the time resolution, and the flag marks the song as a MIDI chart, which note
// types are later worked out with as well.
ChartSongContext MidiSong(float speed = 1.0f) {
    ChartSongContext song;
    song.songSpeed = speed;
    song.isMIDIChart = true;
    return song;
}

MidiTrackBuilder TempoTrack() {
    MidiTrackBuilder tempo;
    // MIDI tempos are microseconds per beat: 60,000,000 / 500,000 = 120 BPM.
    tempo.Tempo(0, 500000);
    return tempo;
}

MidiTrackBuilder Named(const std::string& name) {
    MidiTrackBuilder track;
    track.Name(name);
    return track;
}

// Puts the tempo chunk before the given chunks. Without it the first instrument chunk would be
// taken as the tempo track and its notes would be lost.
std::unique_ptr<Chart> Read(const std::vector<MidiTrackBuilder>& tracks, bool scanOnly = false,
                            int32_t multiplierNote = 0, float speed = 1.0f) {
    std::vector<MidiTrackBuilder> all = {TempoTrack()};
    all.insert(all.end(), tracks.begin(), tracks.end());
    auto chart = MidiChartReader::ReadBytes(testmidi::BuildMidiFile(all, 480), scanOnly, MidiSong(speed),
                                            multiplierNote);
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // The callers dereference the result without a check of their own.
    EXPECT_NE(chart, nullptr);
    return chart;
}

std::unique_ptr<Chart> ReadOne(const MidiTrackBuilder& track, bool scanOnly = false,
                               int32_t multiplierNote = 0) {
    return Read({track}, scanOnly, multiplierNote);
}

// The reference points into the chart, so the chart must outlive it. A chart made inside an
// expression lasts to the end of that statement, which is enough for a single check.
const NoteTrack& Track(const Chart& chart, ChartInstrument instrument, ChartDifficulty difficulty) {
    return chart.GetTrack(instrument, difficulty);
}

const NoteTrack& ExpertGuitar(const Chart& chart) {
    return Track(chart, ChartInstrument::Guitar, ChartDifficulty::Expert);
}
const NoteTrack& ExpertDrums(const Chart& chart) {
    return Track(chart, ChartInstrument::Drums, ChartDifficulty::Expert);
}

// Keeps the order of the notes, so comparing with a list checks count, order and lanes at once.
std::vector<ChartNoteLane> Lanes(const NoteTrack& track) {
    std::vector<ChartNoteLane> lanes;
    for (const auto& note : track.notes) lanes.push_back(note.lane);
    return lanes;
}

}  // namespace

TEST(MidiChartReader, TempoTrackGivesTempoTimeSignaturesNameAndResolution) {
    MidiTrackBuilder tempo;
    // Both texts stand in the tempo chunk and the later one becomes the song's name. The last
    // argument of the time signature is a power of two, as MIDI stores it: 3 means 2^3 = 8.
    tempo.Tempo(0, 500000).TimeSignature(0, 6, 3).Text(0, "First").Text(10, "Song").Tempo(960, 250000);
    auto chart = MidiChartReader::ReadBytes(testmidi::BuildMidiFile({tempo}, 480), false, MidiSong(1.5f));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->resolution, 480.0f);
    EXPECT_EQ(chart->timeResolution, 720.0f);
    EXPECT_EQ(chart->name, "Song");
    // Two and not three: the tempo at tick 0 takes the place of the default one.
    ASSERT_EQ(chart->tempoChanges.size(), 2u);
    EXPECT_EQ(chart->tempoChanges[0].bpm, 120000u);
    EXPECT_EQ(chart->tempoChanges[1].bpm, 240000u);
    // 960 ticks are two beats, or 1 s at normal speed. With the speed of 1.5 the time resolution
    // is 720, which gives 960 / 720 * 0.5 = 0.667 s, while the tempos themselves stay unscaled.
    EXPECT_FLOAT_EQ(chart->tempoChanges[1].time, 960 / 720.0f * 0.5f);
    ASSERT_EQ(chart->timeSignatures.size(), 1u);
    EXPECT_EQ(chart->timeSignatures[0].numerator, 6u);
    EXPECT_EQ(chart->timeSignatures[0].denominator, 8u);
    EXPECT_EQ(chart->sections.size(), 10u);  // default sections
    EXPECT_GT(chart->beatGrid.GetLineCount(), 0);
}

// Zero microseconds per beat has no tempo in beats per minute and would mean dividing by zero. One
// microsecond gives 60,000,000 BPM, stored times 1000 as 60,000,000,000, which is far above
// 4,294,967,295, so the value is held at that maximum and does not wrap round.
TEST(MidiChartReader, TempoOfZeroIsAnErrorAndTinyTemposSaturate) {
    MidiTrackBuilder zero;
    zero.Tempo(0, 0);
    EXPECT_THROW(MidiChartReader::ReadBytes(testmidi::BuildMidiFile({zero}), false, MidiSong()),
                 ChartFormatException);
    MidiTrackBuilder fast;
    fast.Tempo(0, 1);
    auto chart = MidiChartReader::ReadBytes(testmidi::BuildMidiFile({fast}), false, MidiSong());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->tempoChanges[0].bpm, std::numeric_limits<uint32_t>::max());
}

TEST(MidiChartReader, UnreadableBytesGiveNoChart) {
    Bytes cut = testmidi::BuildMidiFile({TempoTrack()});
    // The last chunk is now three bytes shorter than the length in its header.
    cut.resize(cut.size() - 3);
    EXPECT_EQ(MidiChartReader::ReadBytes(cut, false, MidiSong()), nullptr);
    // Bytes without a MIDI header give null in a scan too, so callers have to test the result
    // before using it.
    EXPECT_EQ(MidiChartReader::ReadBytes(Bytes{'n', 'o', 'p', 'e'}, true, MidiSong()), nullptr);
}

TEST(MidiChartReader, ReadFolderReadsNotesMid) {
    testsupport::TempDir folder("midi-folder");
    // The folder exists but holds no notes.mid; this throws and does not return null as unreadable
    // bytes do.
    EXPECT_ANY_THROW(MidiChartReader::ReadFolder(folder.path(), false, MidiSong()));
    MidiTrackBuilder guitar = Named("PART GUITAR");
    guitar.Note(0, 96, 0);
    Bytes bytes = testmidi::BuildMidiFile({TempoTrack(), guitar});
    // Binary mode is needed, since a text stream may change a byte of 10 into two bytes on
    // Windows. The temporary stream closes at the end of the statement, before the folder is read.
    std::ofstream(folder / "notes.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto chart = MidiChartReader::ReadFolder(folder.path(), false, MidiSong());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(ExpertGuitar(*chart).notes.size(), 1u);
}

TEST(MidiChartReader, ChunksAreFoundByTheirNames) {
    struct Case {
        std::vector<std::string> names;  // the chunk's track-name events in order
        ChartInstrument instrument;      // None: the notes land nowhere
    };
    // Case does not matter, but the name must match as a whole: "PART REAL_GUITAR" and "guitar"
    // find no instrument, and neither does a chunk without a name. Their notes are dropped without
    // an error.
    const Case cases[] = {
        {{"PART GUITAR"}, ChartInstrument::Guitar},
        {{"part guitar"}, ChartInstrument::Guitar},
        {{"T1 GEMS"}, ChartInstrument::Guitar},
        {{"PART GUITAR COOP"}, ChartInstrument::GuitarCoop},
        {{"PART BASS"}, ChartInstrument::Bass},
        {{"PART RHYTHM"}, ChartInstrument::Rhythm},
        {{"PART KEYS"}, ChartInstrument::Keys},
        {{"PART GUITAR GHL"}, ChartInstrument::GHLGuitar},
        {{"PART BASS GHL"}, ChartInstrument::GHLBass},
        {{"PART RHYTHM GHL"}, ChartInstrument::GHLRhythm},
        {{"PART GUITAR COOP GHL"}, ChartInstrument::GHLGuitarCoop},
        {{"Lead", "PART BASS"}, ChartInstrument::Bass},  // the first name that looks like a chunk name
        {{}, ChartInstrument::None},
        {{"PART REAL_GUITAR"}, ChartInstrument::None},
        {{"guitar"}, ChartInstrument::None},
    };
    for (const auto& c : cases) {
        MidiTrackBuilder track;
        // 0x03 is the MIDI event for a track name. Writing it once per entry allows a chunk with
        // several names or with none.
        for (const auto& name : c.names) track.Meta(0, 0x03, name);
        // Note 97 is an Expert note in five-fret and in six-fret chunks, so the same note serves
        // every row.
        track.Note(0, 97, 0);
        auto chart = ReadOne(track);
        for (int i = 0; i < InstrumentCount; ++i) {
            auto instrument = static_cast<ChartInstrument>(i);
            // None has to be skipped: the comparison below would otherwise demand notes for it in
            // the rows that expect no instrument.
            if (instrument == ChartInstrument::None) continue;
            // One comparison checks both sides: the expected instrument has the note and the
            // others do not.
            EXPECT_EQ(chart->HasNotes(instrument, ChartDifficulty::Expert), instrument == c.instrument)
                << (c.names.empty() ? "unnamed" : c.names.back()) << " instrument " << i;
        }
    }
}

TEST(MidiChartReader, FirstChunkIsOnlyTheTempoTrack) {
    MidiTrackBuilder first = Named("PART GUITAR");
    // Name and note would make a valid guitar chunk in any later place. Here just the tempo
    // counts: 60,000,000 / 600,000 = 100 BPM. A format 0 file has a single chunk, so nothing is
    // left that could hold an instrument.
    first.Tempo(0, 600000).Note(0, 96, 0);
    zanvel::testing::CapturedChartLog log;
    auto chart = MidiChartReader::ReadBytes(testmidi::BuildMidiFile({first}, 480, 0), false, MidiSong());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->tempoChanges[0].bpm, 100000u);
    EXPECT_FALSE(chart->HasNotes(ChartInstrument::Guitar, ChartDifficulty::Expert));
    // A format 0 file says why its song has no notes.
    ASSERT_EQ(log.Messages(ChartLogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(ChartLogLevel::Warning)[0].find("format 0"), std::string::npos);
}

TEST(MidiChartReader, GuitarNotesChordsAndOpens) {
    MidiTrackBuilder guitar = Named("PART GUITAR");
    // Expert starts at 96 for green, with Hard at 84, Medium at 72 and Easy at 60. Note 75 is
    // therefore Medium blue, three above its green. The two notes at tick 0 form a chord, each
    // with its own length.
    guitar.Note(0, 96, 240)
        .Note(0, 97, 240)
        .Note(480, 95, 0)
        .Note(480, 60, 0)
        .Note(500, 84, 0)
        .Note(520, 75, 0);
    // The note just below a difficulty's green is an open note only from this text on: the 95 at
    // tick 480 is dropped, the 95 at 960 becomes OPEN. The switch reaches the other difficulties
    // as well, as 59 shows for Easy.
    guitar.Text(600, "[ENHANCED_OPENS]").Note(960, 95, 120).Note(960, 59, 0);
    auto chart = ReadOne(guitar);
    const auto& expert = ExpertGuitar(*chart);
    ASSERT_EQ(Lanes(expert),
              (std::vector<ChartNoteLane>{ChartNoteLane::GREEN, ChartNoteLane::RED, ChartNoteLane::OPEN}));
    EXPECT_TRUE(expert.notes[0].IsChord());
    EXPECT_EQ(expert.notes[0].length, 240u);
    EXPECT_EQ(expert.notes[2].tick, 960u);
    EXPECT_EQ(expert.notes[2].length, 120u);
    EXPECT_EQ(Lanes(Track(*chart, ChartInstrument::Guitar, ChartDifficulty::Easy)),
              (std::vector<ChartNoteLane>{ChartNoteLane::GREEN, ChartNoteLane::OPEN}));
    EXPECT_EQ(Lanes(Track(*chart, ChartInstrument::Guitar, ChartDifficulty::Hard)),
              (std::vector<ChartNoteLane>{ChartNoteLane::GREEN}));
    EXPECT_EQ(Lanes(Track(*chart, ChartInstrument::Guitar, ChartDifficulty::Medium)),
              (std::vector<ChartNoteLane>{ChartNoteLane::BLUE}));
    ASSERT_EQ(expert.textEvents.size(), 1u);
    EXPECT_EQ(expert.textEvents[0].text, "ENHANCED_OPENS");
}

TEST(MidiChartReader, SixFretLanes) {
    MidiTrackBuilder ghl = Named("PART GUITAR GHL");
    // Six-fret opens are at 94 and need no switch text. Note 101 lies past the last lane, B3 at
    // 100, and is dropped, so five notes give four lanes.
    ghl.Note(0, 94, 0).Note(10, 95, 0).Note(20, 98, 0).Note(30, 100, 0).Note(40, 101, 0);
    auto chart = ReadOne(ghl);
    EXPECT_EQ(Lanes(Track(*chart, ChartInstrument::GHLGuitar, ChartDifficulty::Expert)),
              (std::vector<ChartNoteLane>{ChartNoteLane::OPEN, ChartNoteLane::W1, ChartNoteLane::B1,
                                          ChartNoteLane::B3}));
}

TEST(MidiChartReader, StarPowerNoteAndSolos) {
    struct Case {
        const char* name;
        std::vector<int> phraseNotes;
        int32_t multiplierNote;
        size_t starPower, solos;
    };
    // Note 103 can mean a solo or star power. Without a song option it is star power when it
    // occurs more than once and there is no 116; otherwise it is a solo, and 116 is star power.
    // The options 103 and 116 settle it directly. With option 103 the phrase on 116 gives nothing,
    // which is why that row ends with one phrase and not two. A value such as 50 counts as no
    // option.
    const Case cases[] = {
        {"two 103 without 116: star power", {103, 103}, 0, 2, 0},
        {"one 103 and a 116: solo and star power", {103, 116}, 0, 1, 1},
        {"one 103 alone: a solo", {103}, 0, 0, 1},
        {"the song's option 116 keeps 103 as solos", {103, 103}, 116, 0, 2},
        {"the song's option 103 makes it star power", {103, 116}, 103, 1, 0},
        {"another option is not a choice", {103, 103}, 50, 2, 0},
    };
    for (const auto& c : cases) {
        MidiTrackBuilder guitar = Named("PART BASS");
        uint32_t tick = 0;
        for (int number : c.phraseNotes) {
            guitar.Note(tick, static_cast<uint8_t>(number), 480);
            // Phrases last 480 ticks and start 960 apart, so they neither touch nor overlap and
            // each is counted.
            tick += 960;
        }
        guitar.Note(0, 96, 0);
        auto chart = ReadOne(guitar, false, c.multiplierNote);
        for (int d = 0; d < DifficultyCount; ++d) {
            // The only note is an Expert one, yet each difficulty must get the phrases, because
            // they belong to the chunk and not to a difficulty.
            const auto& track = Track(*chart, ChartInstrument::Bass, static_cast<ChartDifficulty>(d));
            EXPECT_EQ(track.starPower.size(), c.starPower) << c.name;
            EXPECT_EQ(track.solos.size(), c.solos) << c.name;
        }
    }
    MidiTrackBuilder solo = Named("PART GUITAR");
    solo.Note(480, 103, 960);
    auto chart = ReadOne(solo);
    // Tick 480 is 0.5 s, and the 960 ticks up to 1440 are 1 s. Using at() makes a missing solo an
    // exception instead of a read past the end.
    const SoloSection& s = ExpertGuitar(*chart).solos.at(0);
    EXPECT_EQ(s.tick, 480u);
    EXPECT_EQ(s.endTick, 1440u);
    EXPECT_EQ(s.tickLength, 960);
    EXPECT_FLOAT_EQ(s.time, 0.5f);
    EXPECT_FLOAT_EQ(s.length, 1.0f);
}

TEST(MidiChartReader, TapAndForcedMarkers) {
    MidiTrackBuilder guitar = Named("PART GUITAR");
    // 0 and 100: under a tap phrase and a forced-HOPO marker; 480: forced strum; 960 forced HOPO;
    // 1440 is where the tap phrase's end lies and is not covered.
    guitar.Note(0, 96, 0)
        .Note(100, 97, 0)
        .Note(480, 98, 0)
        .Note(500, 97, 0)
        .Note(960, 96, 0)
        .Note(1440, 97, 0);
    // The notes at 0 and 100 lie under a tap and a HOPO marker at once and must come out as taps,
    // so tap has priority.
    guitar.Note(0, 104, 200).Note(0, 101, 200).Note(480, 102, 0).Note(960, 101, 1);
    // The tap marker is written with length 0 and still acts on the note at its own tick, so the
    // last expected type is Tap.
    guitar.Note(1440, 104, 0).Note(1440, 89, 0);  // a Hard marker does not touch Expert
    auto chart = ReadOne(guitar);
    const auto& notes = ExpertGuitar(*chart).notes;
    // The note type depends on the song context as well as on the flags, so the types are worked
    // out with the same settings as the read.
    ChartSongContext song = MidiSong();
    std::vector<NoteType> types;
    for (const auto& note : notes) types.push_back(note.GetNoteType(song));
    // 500 follows 480 within the HOPO distance: a natural HOPO.
    EXPECT_EQ(types, (std::vector<NoteType>{NoteType::Tap, NoteType::Tap, NoteType::Strum, NoteType::Hopo,
                                            NoteType::Hopo, NoteType::Tap}));
}

TEST(MidiChartReader, SysExRangesMakeOpensAndTaps) {
    MidiTrackBuilder guitar = Named("PART GUITAR");
    // The ticks surround the edges of the ranges: 959 is the last tick inside the first range, 960
    // its end, and 2000 lies outside both.
    for (uint32_t tick : {0u, 480u, 700u, 959u, 960u, 2000u, 2400u, 2600u}) guitar.Note(tick, 97, 0);
    guitar.Note(480, 85, 0).Note(700, 85, 0);
    // The two messages differ just in their seventh byte: 1 starts the range at 480 and 0 ends it
    // at 960. The notes at 480, 700 and 959 turn into OPEN, while the one at 960 stays RED, so
    // this kind of range leaves its end tick out.
    guitar.SysEx(480, {0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7})
        .SysEx(960, {0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x00, 0xF7});
    // If this message were accepted, an open range would start at tick 0 and the first note would
    // not stay RED.
    guitar.SysEx(0, {0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7, 0x00});  // nine bytes: ignored
    guitar.SysEx(2400, {0x50, 0x53, 0x00, 0x00, 0xFF, 0x04, 0x01, 0xF7})
        .SysEx(2600, {0x50, 0x53, 0x00, 0x00, 0xFF, 0x04, 0x00, 0xF7});
    auto chart = ReadOne(guitar);
    const auto& notes = ExpertGuitar(*chart).notes;
    using L = ChartNoteLane;
    EXPECT_EQ(Lanes(ExpertGuitar(*chart)),
              (std::vector<L>{L::RED, L::OPEN, L::OPEN, L::OPEN, L::RED, L::RED, L::RED, L::RED}));
    // The Hard notes lie inside the same range and stay RED, so the message acts on Expert alone.
    EXPECT_EQ(Lanes(Track(*chart, ChartInstrument::Guitar, ChartDifficulty::Hard)),
              (std::vector<L>{L::RED, L::RED}));
    std::vector<bool> taps;
    for (const auto& note : notes) taps.push_back(HasFlag(note.flags, ChartNoteFlags::TAP));
    // The tap range includes its end message's tick.
    EXPECT_EQ(taps, (std::vector<bool>{false, false, false, false, false, false, true, true}));
}

TEST(MidiChartReader, TextEventsOfInstrumentChunksGoToExpert) {
    MidiTrackBuilder guitar = Named("PART GUITAR");
    // Brackets are taken off and a text with nothing left is dropped. A text without brackets is
    // kept as it is, and lyric events do not count as texts in an instrument chunk.
    guitar.Text(0, "[solo]").Text(10, "[]").Text(20, "plain").Lyric(30, "not plain").Note(0, 96, 0);
    MidiTrackBuilder drums = Named("PART DRUMS");
    // More than one pair of brackets is taken off.
    drums.Text(5, "[[idle]]").Note(0, 96, 0);
    auto chart = Read({guitar, drums});
    const auto& guitarTexts = ExpertGuitar(*chart).textEvents;
    ASSERT_EQ(guitarTexts.size(), 2u);
    EXPECT_EQ(guitarTexts[0].text, "solo");
    EXPECT_EQ(guitarTexts[1].text, "plain");
    EXPECT_EQ(guitarTexts[1].tick, 20u);
    ASSERT_EQ(ExpertDrums(*chart).textEvents.size(), 1u);
    EXPECT_EQ(ExpertDrums(*chart).textEvents[0].text, "idle");
}

TEST(MidiChartReader, DrumLanesCymbalsTomsAndDynamics) {
    using L = ChartNoteLane;
    using F = ChartNoteFlags;
    struct Case {
        const char* name;
        bool dynamics;
        bool tomMarker;
        uint8_t velocity;
        L lane;
        F flags;
    };
    // A yellow pad is a cymbal unless a marker on note 110 covers it. Velocity 127 is an accent
    // and 1 a ghost note, but only after the dynamics text; without it a velocity of 127 changes
    // nothing, as the third row shows.
    const Case cases[] = {
        {"yellow cymbal", false, false, 100, L::CYM_YELLOW, F::CYMBAL},
        {"tom marker", false, true, 100, L::TOM_YELLOW, F::TOM},
        {"accent needs the switch", false, false, 127, L::CYM_YELLOW, F::CYMBAL},
        {"accent", true, false, 127, L::CYM_YELLOW, F::CYMBAL | F::ACCENT},
        {"ghost tom", true, true, 1, L::TOM_YELLOW, F::TOM | F::GHOST},
    };
    for (const auto& c : cases) {
        MidiTrackBuilder drums = Named("PART DRUMS");
        if (c.dynamics) drums.Text(0, "[ENABLE_CHART_DYNAMICS]");
        // The marker spans ticks 480 to 490 and so covers the note, which is written after it at
        // the same tick.
        if (c.tomMarker) drums.Note(480, 110, 10);
        drums.Note(480, 98, 0, c.velocity);
        auto chart = ReadOne(drums);
        const auto& notes = ExpertDrums(*chart).notes;
        ASSERT_EQ(notes.size(), 1u) << c.name;
        EXPECT_EQ(notes[0].lane, c.lane) << c.name;
        EXPECT_EQ(notes[0].flags, c.flags) << c.name;
    }
    // The name without the S is accepted too.
    MidiTrackBuilder drums = Named("PART DRUM");
    drums.Note(0, 95, 0).Note(0, 96, 0).Note(0, 97, 0).Note(0, 99, 0).Note(0, 100, 0).Note(0, 101, 0);
    // These markers cover blue and green, notes 99 and 100, and put both in tom lanes. They last
    // one tick, which is enough for notes at tick 0.
    drums.Note(0, 111, 1).Note(0, 112, 1);
    auto chart = ReadOne(drums);
    EXPECT_EQ(Lanes(ExpertDrums(*chart)),
              (std::vector<L>{L::DOUBLEKICK_ORANGE, L::KICK_ORANGE, L::TOM_RED, L::TOM_BLUE, L::TOM_GREEN,
                              L::FIVELANE_DRUM_GREEN}));
    // The kick has neither flag. Red stands in the lane TOM_RED but carries CYMBAL in a MIDI
    // chart, so the flag cannot be worked out from the lane's name.
    EXPECT_EQ(ExpertDrums(*chart).notes[1].flags, F::NONE);
    EXPECT_EQ(ExpertDrums(*chart).notes[2].flags, F::CYMBAL);
}

TEST(MidiChartReader, DrumPhrasesRollsFlamsAndMixes) {
    MidiTrackBuilder drums = Named("PART DRUMS");
    // The one solo and the one star power phrase follow the rule for 103 next to a 116, which
    // holds for drums as well. Phrases and fills go to all difficulties.
    drums.Note(0, 116, 480).Note(0, 120, 240).Note(0, 103, 960);
    drums.Note(0, 97, 0).Note(100, 98, 0).Note(100, 109, 0).Note(200, 98, 0).Note(200, 99, 0);
    // A special roll needs two different pads. Red is at tick 0 and yellow at tick 100, exactly
    // where the roll ends, so the end tick has to count as inside.
    drums.Note(0, 127, 100);   // red and yellow: a special roll
    drums.Note(200, 127, 10);  // yellow and blue at 200: passes
    drums.Text(0, "[mix 3 drums0d]")
        .Text(0, "[mix 0 drums2]")
        .Text(0, "[mix 9 drums1]")
        .Text(0, "[mix 1 drum]");
    auto chart = ReadOne(drums);
    for (int d = 0; d < DifficultyCount; ++d) {
        const auto& track = Track(*chart, ChartInstrument::Drums, static_cast<ChartDifficulty>(d));
        EXPECT_EQ(track.starPower.size(), 1u);
        EXPECT_EQ(track.drumFills.size(), 1u);
        EXPECT_EQ(track.solos.size(), 1u);
    }
    const auto& expert = ExpertDrums(*chart);
    ASSERT_EQ(expert.drumRolls.size(), 2u);
    EXPECT_TRUE(expert.drumRolls[0].isSpecial);
    EXPECT_EQ(expert.drumRolls[0].length, 100u);
    std::vector<bool> flams;
    for (const auto& note : expert.notes) flams.push_back(note.IsFlam());
    // Only the note at tick 100 stands under the flam marker on 109. The order is red at 0, yellow
    // at 100, then yellow and blue at 200.
    EXPECT_EQ(flams, (std::vector<bool>{false, true, false, false}));
    ASSERT_EQ(expert.drumMixes.size(), 2u);  // 3 and the out-of-range 9 land on Expert
    EXPECT_EQ(expert.drumMixes[0].difficulty, 3);
    EXPECT_EQ(expert.drumMixes[0].mix, "drums0d");
    // The number is stored as written, though there is no such difficulty, so it must not be used
    // as an index.
    EXPECT_EQ(expert.drumMixes[1].difficulty, 9);
    const auto& easy = Track(*chart, ChartInstrument::Drums, ChartDifficulty::Easy);
    ASSERT_EQ(easy.drumMixes.size(), 1u);
    EXPECT_EQ(easy.drumMixes[0].mix, "drums2");

    MidiTrackBuilder bad = Named("PART DRUMS");
    // A difficulty that is not a digit throws here, where the text reader logs the same mistake
    // and returns a chart flagged as failed.
    bad.Text(0, "[mix x drums0]");
    EXPECT_THROW(ReadOne(bad), ChartFormatException);
}

// Rolls are checked in order and the first one that fails stops the pass, so one bad marker also
// costs the song the rolls behind it.
TEST(MidiChartReader, AFailingRollEndsTheRollPass) {
    MidiTrackBuilder drums = Named("PART DRUMS");
    drums.Note(0, 96, 0).Note(0, 126, 10);      // only a kick: fails
    drums.Note(480, 98, 0).Note(480, 126, 10);  // valid, but after a failure
    auto chart = ReadOne(drums);
    EXPECT_TRUE(ExpertDrums(*chart).drumRolls.empty());

    MidiTrackBuilder same = Named("PART DRUMS");
    // Two hits are not enough if both are on yellow, because what counts is the number of
    // different pads.
    same.Note(0, 98, 0).Note(10, 98, 0).Note(0, 127, 10);  // one pad twice: no special roll
    EXPECT_TRUE(ExpertDrums(*ReadOne(same)).drumRolls.empty());
}

TEST(MidiChartReader, EventsTrackSectionsEndAndCoda) {
    MidiTrackBuilder events = Named("EVENTS");
    // Section names come in two spellings, with "section " and with "prc_", and underscores turn
    // into spaces. The name ending in ENDOFSONG is dropped, and so is the later "[section " with
    // no name behind it.
    events.Text(0, "[section verse_1]").Text(100, "[prc_my_part]").Text(200, "[section gtr_solo_ENDOFSONG]");
    events.Text(300, "[prc_aco_gtr_intro]").Text(350, "[section ").Text(400, "[coda]").Text(500, "[coda]");
    // The first end counts, but the last coda: the two codas at 400 and 500 give 500, the two ends
    // at 600 and 700 give 600. A text without brackets or a lyric event makes no section in this
    // chunk.
    events.Text(600, "[end]").Text(700, "[end]").Text(800, "intro").Lyric(900, "[section chorus]");
    auto chart = ReadOne(events);
    std::vector<std::pair<uint32_t, std::string>> sections;
    for (const auto& s : chart->sections) sections.emplace_back(s.tick, s.title);
    EXPECT_EQ(sections, (std::vector<std::pair<uint32_t, std::string>>{
                            {0, "Verse 1"}, {100, "my part"}, {300, "Acoustic Guitar Intro"}}));
    ASSERT_TRUE(chart->codaEvent);
    EXPECT_EQ(chart->codaEvent->tick, 500u);
    EXPECT_EQ(chart->codaEvent->text, "coda");
    ASSERT_TRUE(chart->endEvent);
    EXPECT_EQ(chart->endEvent->tick, 600u);
}

TEST(MidiChartReader, VocalsPhrasesAndLyrics) {
    MidiTrackBuilder vocals = Named("PART VOCALS");
    // Notes 105 and 106 both mark phrases. Here they cover the same ticks and must give one start
    // and one end, not two of each.
    vocals.Note(0, 105, 960)
        .Note(0, 106, 960)
        .Lyric(0, "Hel-")
        .Lyric(480, "lo")
        .Lyric(500, "[idle]")
        .Note(0, 60, 240);
    // A phrase marked by 106 alone counts as well and ends at 1200 + 100 = 1300. The empty lyric
    // is dropped, as is the bracketed one at 500.
    vocals.Note(480, 62, 240).Note(1200, 106, 100).Lyric(1200, "").Note(1200, 64, 50);
    auto chart = ReadOne(vocals);
    std::vector<std::tuple<uint32_t, LyricEventKind, std::string>> lyrics;
    for (const auto& e : chart->lyricEvents) lyrics.emplace_back(e.tick, e.kind, e.text);
    using K = LyricEventKind;
    // The chunk's own name is not a lyric.
    EXPECT_EQ(lyrics,
              (std::vector<std::tuple<uint32_t, LyricEventKind, std::string>>{{0, K::PhraseStart, ""},
                                                                              {0, K::LyricText, "Hel-"},
                                                                              {480, K::LyricText, "lo"},
                                                                              {960, K::PhraseEnd, ""},
                                                                              {1200, K::PhraseStart, ""},
                                                                              {1300, K::PhraseEnd, ""}}));
    EXPECT_FALSE(chart->unmatchedLyrics);
}

TEST(MidiChartReader, LyricWithoutPitchedNoteIsFlagged) {
    struct Case {
        const char* name;
        std::vector<uint32_t> pitchedNotes;
        bool unmatched;
    };
    // The lyrics are at ticks 0 and 480. A single pitched note at the tick of either one is enough
    // to clear the chart, even though the other lyric has none. A note at 600, later than both
    // lyrics, does not help.
    const Case cases[] = {
        {"no pitched note", {}, true},
        {"a note at the lyric's tick", {480}, false},
        {"the phrase's first note ends the check", {0}, false},
        {"a note after the lyric", {600}, true},
    };
    for (const auto& c : cases) {
        MidiTrackBuilder vocals = Named("PART VOCALS");
        vocals.Note(0, 105, 960).Lyric(0, "one").Lyric(480, "two");
        // Each row adds its pitched notes to the same phrase, so the flag depends on their ticks
        // alone.
        for (uint32_t tick : c.pitchedNotes) vocals.Note(tick, 60, 10);
        EXPECT_EQ(ReadOne(vocals)->unmatchedLyrics, c.unmatched) << c.name;
    }
}

// MIDI text is read as UTF-8: valid text stays as it is, a byte that is not UTF-8 becomes U+FFFD,
// in lyrics, section names and track texts alike, and in the scan's read too.
TEST(MidiChartReader, TextIsDecodedAsUtf8) {
    MidiTrackBuilder events = Named("EVENTS");
    // 0xE9 would start a three-byte character, but a bracket follows. Just the bad byte is
    // replaced; the bracket must survive so that it can still be taken off the name.
    events.Text(0, "[section caf\xE9]").Text(100, "[section Gr\xC3\xBC\xC3\x9F]");
    MidiTrackBuilder guitar = Named("PART GUITAR");
    guitar.Text(0, "[se\xF1or]").Note(0, 96, 0);
    MidiTrackBuilder vocals = Named("PART VOCALS");
    // The euro sign is a valid three-byte character and passes unchanged, next to a lyric with one
    // stray byte.
    vocals.Note(0, 105, 960).Lyric(0, "ni\xF1o").Lyric(480, "\xE2\x82\xAC").Note(0, 60, 240).Note(480, 62, 240);
    auto chart = Read({events, guitar, vocals});
    ASSERT_EQ(chart->sections.size(), 2u);
    EXPECT_EQ(chart->sections[0].title, "caf\uFFFD");
    EXPECT_EQ(chart->sections[1].title, "Gr\u00FC\u00DF");
    ASSERT_EQ(ExpertGuitar(*chart).textEvents.size(), 1u);
    EXPECT_EQ(ExpertGuitar(*chart).textEvents[0].text, "se\uFFFDor");
    std::vector<std::string> lyrics;
    for (const auto& e : chart->lyricEvents)
        if (e.kind == LyricEventKind::LyricText) lyrics.push_back(e.text);
    EXPECT_EQ(lyrics, (std::vector<std::string>{"ni\uFFFDo", "\u20AC"}));

    auto scan = Read({vocals}, true);
    ASSERT_FALSE(scan->lyricEvents.empty());
    // Index 1, because the phrase start at tick 0 comes first in the list.
    EXPECT_NE(scan->lyricEvents[1].text.find("\uFFFD"), std::string::npos);
}

TEST(MidiChartReader, ScanReadsOnlyNotesAndDrumFeatures) {
    MidiTrackBuilder guitar = Named("PART GUITAR");
    // A scan needs one note per difficulty to know that it is charted, so the second Expert note,
    // 97, and the second Hard note, 85, are not kept. The phrases on 116 and 103 are passed over.
    guitar.Note(0, 116, 480).Note(0, 96, 0).Note(10, 97, 0).Note(20, 84, 0).Note(30, 85, 0).Note(0, 103, 10);
    MidiTrackBuilder drums = Named("PART DRUMS");
    // The tom marker on 110 is what sets hasProDrumMarkers, so a drum chunk is not finished when
    // each difficulty has its note; the scan also goes on until it has met such a marker.
    drums.Note(0, 116, 480).Note(0, 120, 480).Note(0, 96, 0).Note(10, 98, 0).Note(20, 110, 5);
    // The green notes of Easy, Medium and Hard, twelve apart. Expert already has its note from
    // tick 0.
    for (uint8_t easyToHard : {60, 72, 84}) drums.Note(40, easyToHard, 0);
    drums.Note(50, 97, 0);   // every difficulty and the markers met: the scan stops here
    drums.Note(60, 101, 0);  // so the fifth pad is not seen
    auto chart = Read({guitar, drums}, true);
    EXPECT_EQ(ExpertGuitar(*chart).notes.size(), 1u);
    EXPECT_EQ(Track(*chart, ChartInstrument::Guitar, ChartDifficulty::Hard).notes.size(), 1u);
    EXPECT_TRUE(ExpertGuitar(*chart).starPower.empty());
    EXPECT_TRUE(ExpertGuitar(*chart).solos.empty());
    const auto& expertDrums = ExpertDrums(*chart);
    EXPECT_EQ(expertDrums.notes.size(), 1u);
    EXPECT_TRUE(expertDrums.starPower.empty());
    EXPECT_TRUE(expertDrums.drumFills.empty());
    for (int d = 0; d < DifficultyCount; ++d) {
        const auto& track = Track(*chart, ChartInstrument::Drums, static_cast<ChartDifficulty>(d));
        // The marker was met on the Expert yellow, but the flag is set on all difficulties.
        EXPECT_TRUE(track.hasProDrumMarkers);
        EXPECT_FALSE(track.isFiveLane);
        EXPECT_EQ(track.notes.size(), 1u);
    }
    // A full read would put the ten default sections here.
    EXPECT_TRUE(chart->sections.empty());

    MidiTrackBuilder fiveLane = Named("PART DRUMS");
    // With no other notes to finish the scan early, the fifth pad is reached and sets the flag.
    fiveLane.Note(0, 101, 0);
    EXPECT_TRUE(ExpertDrums(*ReadOne(fiveLane, true)).isFiveLane);
    // Back to the first scan: it builds no beat grid, but the chart still has its tempo at tick 0.
    EXPECT_EQ(chart->beatGrid.GetLineCount(), 0);
    EXPECT_EQ(chart->tempoChanges.size(), 1u);
}
