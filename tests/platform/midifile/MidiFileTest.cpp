/*
 * Checks the MIDI reader against byte sequences built in memory and against real files.
 * Well-formed input comes from MidiTrackBuilder, which sorts events and adds the end-of-track
 * event; input the builder would not produce, such as running status or cut events, goes in byte
 * for byte through FileWithTrackBody. The tests then look at ticks, event kinds and the index that
 * links a note-on to its note-off, or expect MidiFileError. The last test sums figures per track
 * and compares them with those a mido script prints for the same files.
 */
#include "midifile/MidiFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/midifile/MidiFileBuilder.h"
#include "tests/platform/midifile/MidoSummary.h"
#include "tests/support/TestEnvironment.h"

using engine::MidiEvent;
using engine::MidiEventType;
using engine::MidiFile;
using engine::MidiFileError;
using testmidi::Bytes;
using testmidi::MidiTrackBuilder;

namespace {

MidiFile Read(const Bytes& bytes) {
    return MidiFile::Read(bytes);
}

// A header and one track chunk whose body is given byte for byte.
Bytes FileWithTrackBody(const Bytes& body, uint16_t format = 1) {
    // The header promises exactly one track at 480 ticks a quarter note, so a reader that accepts
    // the body has nothing further to look for.
    Bytes file = testmidi::MidiHeader(format, 1, 480);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk length is taken from the body, so a malformed body fails for its own content and
    // not for a wrong chunk size.
    testmidi::PutUInt32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The link is an index into the same track's event list, so the track passed in must be the one
// that holds the note-on. A negative index turns into a huge size_t and at() throws instead of
// reading outside the list.
const MidiEvent& NoteOffOf(const engine::MidiTrack& track, const MidiEvent& on) {
    return track.events.at(static_cast<size_t>(on.noteOffIndex));
}

}  // namespace

TEST(MidiFile, ReadsTracksEventsAndAbsoluteTicks) {
    MidiTrackBuilder tempo;
    tempo.Tempo(0, 500000).TimeSignature(0, 6, 3).Text(0, "Song name").Tempo(1920, 250000);
    MidiTrackBuilder guitar;
    guitar.Name("PART GUITAR")
        .Note(0, 96, 240)
        .Note(480, 97, 120)
        .Lyric(600, "la")
        .SysEx(960, {0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7})
        .Raw(1000, {0xB0, 7, 100});
    MidiFile file = Read(testmidi::BuildMidiFile({tempo, guitar}, 480));

    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.ticksPerQuarterNote, 480);
    ASSERT_EQ(file.tracks.size(), 2u);

    const auto& t0 = file.tracks[0].events;
    ASSERT_EQ(t0.size(), 5u);  // with the end-of-track event
    EXPECT_TRUE(t0[0].IsSetTempo());
    EXPECT_EQ(t0[0].microsecondsPerQuarterNote, 500000u);
    EXPECT_TRUE(t0[1].IsTimeSignature());
    EXPECT_EQ(t0[1].numerator, 6u);
    // The file stores the denominator as a power of two: 3 was written, and 2 to the 3rd is 8.
    EXPECT_EQ(t0[1].denominator, 8u);
    EXPECT_TRUE(t0[2].IsPlainText());
    EXPECT_EQ(t0[2].Text(), "Song name");
    EXPECT_EQ(t0[3].tick, 1920u);
    EXPECT_EQ(t0[3].microsecondsPerQuarterNote, 250000u);

    const auto& track = file.tracks[1];
    // The builder sorts by tick and puts note-offs first within a tick, which fixes the indices
    // used below: 0 name, 1 note-on at 0, 2 its end at 240, 3 note-on at 480, 4 its end at 600, 5
    // the lyric at 600, 6 the sysex, 7 the controller.
    const auto& e = track.events;
    EXPECT_TRUE(e[0].IsTrackName());
    EXPECT_FALSE(e[0].IsPlainText());
    EXPECT_TRUE(e[0].IsTextEvent());
    EXPECT_EQ(e[0].Text(), "PART GUITAR");

    ASSERT_EQ(e[1].type, MidiEventType::NoteOn);
    EXPECT_EQ(e[1].NoteNumber(), 96);
    EXPECT_EQ(e[1].Velocity(), 100);
    ASSERT_TRUE(e[1].HasNoteOff());
    EXPECT_EQ(NoteOffOf(track, e[1]).tick, 240u);
    EXPECT_EQ(NoteOffOf(track, e[1]).type, MidiEventType::NoteOff);
    EXPECT_EQ(NoteOffOf(track, e[3]).tick, 600u);

    const MidiEvent& lyric = e[5];
    EXPECT_TRUE(lyric.IsTextEvent());
    EXPECT_FALSE(lyric.IsPlainText());
    EXPECT_EQ(lyric.Text(), "la");

    const MidiEvent& sysex = e[6];
    EXPECT_EQ(sysex.type, MidiEventType::SysEx);
    EXPECT_EQ(sysex.tick, 960u);
    // The payload keeps its closing 0xF7 but neither the 0xF0 start byte nor the length that
    // follows it in the file.
    EXPECT_EQ(sysex.data, (Bytes{0x50, 0x53, 0x00, 0x00, 0x03, 0x01, 0x01, 0xF7}));

    EXPECT_EQ(e[7].type, MidiEventType::Channel);
    EXPECT_EQ(e[7].data2, 100);
}

TEST(MidiFile, RunningStatusAndVelocityZeroNoteOffs) {
    // A note-on status, then data-only events that reuse it, across a meta event; velocity 0 ends notes.
    Bytes body = {0x00, 0x90, 60,   100,       // tick 0: note-on 60
                  0x10, 62,   90,              // tick 16: note-on 62 (running status)
                  0x00, 0xFF, 0x01, 1,   'x',  // tick 16: text
                  0x10, 60,   0,               // tick 32: note 60 off (velocity 0, running status)
                  0x20, 62,   0,               // tick 64: note 62 off
                  0x00, 0xC1, 5,               // program change, one data byte
                  0x00, 7,                     // running program change
                  0x00, 0xFF, 0x2F, 0x00};
    // Eight events result: note-ons at indices 0 and 1, the text at 2, the two note ends at 3 and
    // 4, program changes at 5 and 6, end-of-track at 7. The ticks add up from the deltas: 0x10 is
    // 16, another 0x10 makes 32, and 0x20 makes 64.
    MidiFile file = Read(FileWithTrackBody(body));
    const auto& track = file.tracks.at(0);
    const auto& e = track.events;
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[1].type, MidiEventType::NoteOn);
    EXPECT_EQ(e[1].NoteNumber(), 62);
    EXPECT_EQ(e[1].tick, 16u);
    EXPECT_EQ(e[3].type, MidiEventType::NoteOff);
    EXPECT_EQ(NoteOffOf(track, e[0]).tick, 32u);
    EXPECT_EQ(NoteOffOf(track, e[1]).tick, 64u);
    EXPECT_EQ(e[6].data1, 7);
    // The second program change has no status byte of its own, so its channel can only come from
    // the 0xC1 before it.
    EXPECT_EQ(e[6].Channel(), 1);
}

TEST(MidiFile, PairsEachNoteOffWithTheEarliestSoundingNoteOfItsChannelAndNumber) {
    MidiTrackBuilder track;
    track.NoteOn(0, 60)
        .NoteOn(10, 60)          // overlaps the first 60
        .NoteOn(10, 60, 100, 1)  // same number, another channel
        .NoteOff(20, 60)
        .NoteOff(30, 60, 1)
        .NoteOff(40, 60)
        .NoteOff(50, 61)  // nothing sounding: ignored
        .NoteOn(60, 62);  // never ended
    MidiFile file = Read(testmidi::BuildMidiFile({track}));
    const auto& t = file.tracks.at(0);
    std::vector<std::pair<uint32_t, int64_t>> ends;  // note-on tick, its note-off tick or -1
    for (const auto& e : t.events)
        if (e.type == MidiEventType::NoteOn)
            ends.emplace_back(e.tick, e.HasNoteOff() ? int64_t{NoteOffOf(t, e).tick} : -1);
    // The note-off at 20 ends the note begun at 0, not the newer one at 10, which has to wait for
    // 40. The two notes at tick 10 keep the order in which they were added, channel 0 before
    // channel 1.
    EXPECT_EQ(ends, (std::vector<std::pair<uint32_t, int64_t>>{{0, 20}, {10, 40}, {10, 30}, {60, -1}}));
}

TEST(MidiFile, SkipsForeignChunksTrailingBytesAndPadding) {
    // The header counts one track. The foreign chunk must not be taken for it, or the real track
    // would be missed.
    Bytes file = testmidi::MidiHeader(0, 1, 96);
    file.insert(file.end(), {'X', 'F', 'I', 'H', 0, 0, 0, 3, 1, 2, 3});    // a chunk of another kind
    Bytes body = {0x00, 0x90, 60, 1, 0x00, 0xFF, 0x2F, 0x00, 0xDE, 0xAD};  // bytes after end-of-track
    file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(body.size())});
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), {0, 0, 0});  // padding after the last track
    MidiFile midi = Read(file);
    EXPECT_EQ(midi.format, 0);
    EXPECT_EQ(midi.ticksPerQuarterNote, 96);
    ASSERT_EQ(midi.tracks.size(), 1u);
    // The note-on and the end-of-track event; 0xDE 0xAD lie inside the chunk's length but yield no
    // event.
    EXPECT_EQ(midi.tracks[0].events.size(), 2u);
}

TEST(MidiFile, TrackWithoutEndOfTrackEndsWithItsChunk) {
    MidiFile midi = Read(FileWithTrackBody({0x00, 0x90, 60, 1, 0x05, 0x80, 60, 0}));
    // Just the note-on and the note-off at tick 5: the reader adds no end-of-track event when the
    // chunk has none.
    ASSERT_EQ(midi.tracks.at(0).events.size(), 2u);
    EXPECT_EQ(midi.tracks[0].events[0].noteOffIndex, 1);
}

TEST(MidiFile, MalformedInputIsAnError) {
    Bytes header = testmidi::MidiHeader(1, 1, 480);
    // The header is taken by value, so each case extends its own copy and the shared one stays as
    // it is.
    auto withHeader = [](Bytes head, const Bytes& rest) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    // The largest delta, 0xFF 0xFF 0xFF 0x7F, is 268435455 ticks. Sixteen of them give 4294967280,
    // which still fits in 32 bits; the seventeenth goes over. Each delta carries an empty text
    // event to make it a complete event.
    Bytes longDeltas;  // 17 of the largest delta times pass 2^32 ticks
    for (int i = 0; i < 17; ++i)
        longDeltas.insert(longDeltas.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
    const Bytes ticksPast32Bits = FileWithTrackBody(longDeltas);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The bad format and division cases declare no tracks, so nothing but the header can be at
    // fault. Division 0xE728 has its top bit set, which marks SMPTE timing instead of ticks per
    // quarter note, and a time-signature power of 40 would ask for a denominator of 2 to the 40th.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0}},
        {"header too short", {'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 1, 0, 1}},
        {"header length past the end", {'M', 'T', 'h', 'd', 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 1, 1, 0xE0}},
        {"format 2", testmidi::MidiHeader(2, 0, 480)},
        {"SMPTE division", testmidi::MidiHeader(1, 0, 0xE728)},
        {"division 0", testmidi::MidiHeader(1, 0, 0)},
        {"missing track", header},
        {"chunk length past the end", withHeader(header, {'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0})},
        {"cut chunk header", withHeader(header, {'M', 'T', 'r'})},
        {"meta length past the chunk", FileWithTrackBody({0x00, 0xFF, 0x01, 0x40, 'a'})},
        {"sysex length past the chunk", FileWithTrackBody({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F})},
        {"five-byte delta time", FileWithTrackBody({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1})},
        {"delta cut by the chunk end", FileWithTrackBody({0x00, 0x90, 60, 1, 0x81})},
        {"event cut by the chunk end", FileWithTrackBody({0x00, 0x90, 60})},
        {"data byte without status", FileWithTrackBody({0x00, 60, 1})},
        {"status byte as data", FileWithTrackBody({0x00, 0x90, 0x80, 1})},
        {"system message in a track", FileWithTrackBody({0x00, 0xF2, 1, 2})},
        {"short set-tempo", FileWithTrackBody({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})},
        {"short time signature", FileWithTrackBody({0x00, 0xFF, 0x58, 0x01, 0x04})},
        {"time-signature power 40", FileWithTrackBody({0x00, 0xFF, 0x58, 0x04, 4, 40, 24, 8})},
        {"ticks past 32 bits", ticksPast32Bits},
    };
    for (const auto& c : cases) EXPECT_THROW(Read(c.bytes), MidiFileError) << c.name;
}

TEST(MidiFile, EveryCutOfAValidFileIsAnError) {
    MidiTrackBuilder tempo;
    tempo.Tempo(0, 500000).TimeSignature(0, 4, 2);
    MidiTrackBuilder notes;
    notes.Name("PART DRUMS").Note(0, 96, 120).SysEx(240, {0x50, 0x53, 0, 0, 3, 1, 1, 0xF7}).Note(480, 98, 1);
    Bytes whole = testmidi::BuildMidiFile({tempo, notes});
    // The uncut file has to be readable first; otherwise the loop below would pass whatever the
    // cuts did.
    ASSERT_NO_THROW(Read(whole));
    // Nothing follows the last track, so even the longest cut loses a needed byte. A cut exactly
    // between the two tracks leaves whole chunks, but fewer than the header promises.
    for (size_t length = 0; length < whole.size(); ++length) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(Read(cut), MidiFileError) << "cut at " << length;
    }
}

// Our reading of every MIDI file among the real songs agrees with mido's.
TEST(MidiFile, RealFilesAgreeWithMido) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs"))
        if (entry.path().extension() == ".mid") files.push_back(entry.path());
    // With no files both sides would be empty and the comparison would pass without checking
    // anything.
    ASSERT_FALSE(files.empty());
    auto expected = testmidi::RunMidoScript(
        std::filesystem::path(ZANVEL_SOURCE_DIR) / "tests/platform/midifile/tools/midi_summary.py", files);

    testmidi::MidoFigures ours;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MidiFile midi = Read(bytes);
        // Keys have the script's form: path, track and figure name, joined by tabs. Zero values
        // are left out, so a figure that never occurs gets no entry here, and the last loop would
        // report any entry the script does not have.
        auto add = [&](size_t track, const std::string& name, long long value) {
            if (value != 0) ours[path.string() + "\t" + std::to_string(track) + "\t" + name] += value;
        };
        add(0, "tracks", static_cast<long long>(midi.tracks.size()));
        add(0, "division", midi.ticksPerQuarterNote);
        for (size_t t = 0; t < midi.tracks.size(); ++t) {
            const auto& track = midi.tracks[t];
            for (const auto& e : track.events) {
                add(t, "events", 1);
                switch (e.type) {
                    case MidiEventType::NoteOn:
                        add(t, "note_on", 1);
                        // Only notes with an end count towards the tick and length sums, since a
                        // length needs both events.
                        if (e.HasNoteOff()) {
                            add(t, "linked", 1);
                            add(t, "note_tick_sum", e.tick);
                            add(t, "note_length_sum", NoteOffOf(track, e).tick - e.tick);
                        }
                        break;
                    case MidiEventType::NoteOff:
                        add(t, "note_off", 1);
                        break;
                    case MidiEventType::SysEx:
                        add(t, "sysex", 1);
                        add(t, "sysex_bytes", static_cast<long long>(e.data.size()));
                        break;
                    default:
                        break;
                }
                add(t, "text_kinds", e.IsTextEvent());
                add(t, "text", e.IsPlainText());
                add(t, "track_name", e.IsTrackName());
                if (e.IsSetTempo()) {
                    add(t, "tempo", 1);
                    add(t, "tempo_sum", e.microsecondsPerQuarterNote);
                }
                if (e.IsTimeSignature()) {
                    add(t, "time_signature", 1);
                    // Packs both numbers into one sum: 6/8 adds 6008, so a wrong numerator or
                    // denominator changes the total.
                    add(t, "time_signature_sum", e.numerator * 1000 + e.denominator);
                }
            }
        }
    }
    // Looking up a key we lack inserts 0, which then differs from any non-zero figure of the
    // script. The second loop covers the other direction, figures that only our reader produced.
    for (const auto& [key, value] : expected) EXPECT_EQ(ours[key], value) << key;
    for (const auto& [key, value] : ours) EXPECT_TRUE(expected.contains(key)) << key << " = " << value;
}
