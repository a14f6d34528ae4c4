/*
 * Turns the bytes of a MIDI file into tracks of events. Read checks the header, then walks the
 * chunks and gives each MTrk body to ReadTrack, which decodes one event per pass and sums delta
 * times into absolute ticks. One NotePairer serves the tracks in turn and is cleared at the start
 * of each, so notes are linked only within a track. A link is an index into that track's event
 * list, so moving or removing events breaks it.
 */
#include "midifile/MidiFile.h"

#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "midifile/MidiByteReader.h"

namespace engine {
namespace {

constexpr size_t ChunkHeaderSize = 8;
constexpr uint8_t MetaStatus = 0xFF;
constexpr uint8_t SysExStatus = 0xF0;
constexpr uint8_t SysExEscapeStatus = 0xF7;

bool HasId(std::span<const uint8_t> id, const char* expected) {
    return std::memcmp(id.data(), expected, 4) == 0;
}

uint8_t ReadDataByte(MidiByteReader& reader) {
    if (reader.PeekByte() & 0x80) reader.Fail("Status byte where a data byte was expected");
    return reader.ReadByte();
}

// Program change (0xC0) and channel pressure (0xD0) carry one data byte, the others two.
bool HasTwoDataBytes(uint8_t status) {
    uint8_t kind = status & 0xF0;
    return kind != 0xC0 && kind != 0xD0;
}

// The raw payload stays in data whatever the type. The reader has already passed it and serves
// only to report errors.
void DecodeMeta(MidiEvent& event, const MidiByteReader& reader) {
    if (event.metaType == MidiMetaType::SetTempo) {
        if (event.data.size() < 3) reader.Fail("Set-tempo event shorter than three bytes");
        // Most significant byte first: 07 A1 20 gives 0x07A120, or 500000 microseconds, which is
        // 120 quarter notes a minute.
        event.microsecondsPerQuarterNote =
            (uint32_t{event.data[0]} << 16) | (uint32_t{event.data[1]} << 8) | event.data[2];
    } else if (event.metaType == MidiMetaType::TimeSignature) {
        if (event.data.size() < 2) reader.Fail("Time-signature event shorter than two bytes");
        // The file stores the note value as a power of two.
        if (event.data[1] > 31) reader.Fail("Time-signature denominator out of range");
        event.numerator = event.data[0];
        // 6/8 is stored as 6 and 3, and 1 << 3 is 8. Shifting a 32-bit value by 32 or more is
        // undefined, hence the limit of 31.
        event.denominator = uint32_t{1} << event.data[1];
    }
}

// Links each note-on to the note-off that ends it: per channel and note number, the earliest
// note-on still sounding is ended first.
class NotePairer {
public:
    void NoteOn(uint8_t channel, uint8_t note, int32_t index) {
        size_t key = Key(channel, note);
        // A key is noted whenever its list starts from empty, so touched_ can hold it more than
        // once; clearing it twice changes nothing.
        if (sounding_[key].onIndices.empty()) touched_.push_back(key);
        sounding_[key].onIndices.push_back(index);
    }

    // Returns the index of the note-on this note-off ends, or -1.
    int32_t NoteOff(uint8_t channel, uint8_t note) {
        Sounding& s = sounding_[Key(channel, note)];
        if (s.next == s.onIndices.size()) return -1;
        // The front advances by index instead of erasing. With onIndices {4, 9} the first note-off
        // gets 4; the second gets 9 and resets the list, so NoteOn finds it empty again.
        int32_t index = s.onIndices[s.next++];
        if (s.next == s.onIndices.size()) s.Clear();
        return index;
    }

    // Forgets the notes still sounding at the end of a track (they stay unlinked).
    void Clear() {
        for (size_t key : touched_) sounding_[key].Clear();
        touched_.clear();
    }

private:
    struct Sounding {
        std::vector<int32_t> onIndices;
        size_t next = 0;
        void Clear() {
            onIndices.clear();
            next = 0;
        }
    };
    // Channels 0 to 15 and notes 0 to 127 give distinct keys up to 15 * 128 + 127 = 2047, the last
    // place in sounding_. ReadDataByte keeps the note in that range.
    static size_t Key(uint8_t channel, uint8_t note) { return size_t{channel} * 128 + note; }
    std::array<Sounding, 16 * 128> sounding_;
    std::vector<size_t> touched_;  // keys that may hold sounding notes
};

MidiTrack ReadTrack(MidiByteReader reader, NotePairer& pairer) {
    MidiTrack track;
    uint64_t tick = 0;
    uint8_t runningStatus = 0;
    pairer.Clear();
    while (!reader.AtEnd()) {
        // Summed in 64 bits, so that a total past 32 bits reaches the check below instead of
        // wrapping round to an early tick.
        tick += reader.ReadVarLength();
        if (tick > std::numeric_limits<uint32_t>::max())
            reader.Fail("Event time beyond the 32-bit tick range");
        MidiEvent event;
        event.tick = static_cast<uint32_t>(tick);
        uint8_t status = reader.PeekByte();
        if (status & 0x80) {
            // Only a status byte is consumed here; a data byte stays for ReadDataByte.
            reader.ReadByte();
        } else {
            // Running status: the last channel status applies again.
            if (runningStatus == 0) reader.Fail("Data byte without a status");
            status = runningStatus;
        }
        event.status = status;
        if (status == MetaStatus) {
            event.type = MidiEventType::Meta;
            event.metaType = ReadDataByte(reader);
            auto payload = reader.ReadBytes(reader.ReadVarLength());
            event.data.assign(payload.begin(), payload.end());
            DecodeMeta(event, reader);
        } else if (status == SysExStatus || status == SysExEscapeStatus) {
            event.type = status == SysExStatus ? MidiEventType::SysEx : MidiEventType::SysExEscape;
            auto payload = reader.ReadBytes(reader.ReadVarLength());
            event.data.assign(payload.begin(), payload.end());
        } else if (status > SysExStatus) {
            reader.Fail("System message inside a track");
        } else {
            // Meta and system-exclusive events leave runningStatus alone, so the last channel
            // status still applies after them.
            runningStatus = status;
            event.data1 = ReadDataByte(reader);
            if (HasTwoDataBytes(status)) event.data2 = ReadDataByte(reader);
            uint8_t kind = status & 0xF0;
            // A note-on with velocity 0 ends a note: 90 3C 40 and then, after a delta time, 3C 00
            // give a NoteOn and its NoteOff.
            if (kind == 0x90 && event.data2 > 0) {
                event.type = MidiEventType::NoteOn;
                // The event is pushed only at the end of the pass, so the current size is the
                // index it will get.
                pairer.NoteOn(event.Channel(), event.data1, static_cast<int32_t>(track.events.size()));
            } else if (kind == 0x80 || kind == 0x90) {
                event.type = MidiEventType::NoteOff;
                int32_t on = pairer.NoteOff(event.Channel(), event.data1);
                if (on >= 0) track.events[on].noteOffIndex = static_cast<int32_t>(track.events.size());
            }
        }
        bool endOfTrack = event.IsMeta(MidiMetaType::EndOfTrack);
        track.events.push_back(std::move(event));
        if (endOfTrack) break;  // bytes after the end of the track are not events
    }
    return track;
}

}  // namespace

MidiFile MidiFile::Read(std::span<const uint8_t> bytes) {
    MidiByteReader reader(bytes);
    if (reader.Remaining() < ChunkHeaderSize || !HasId(reader.ReadBytes(4), "MThd"))
        throw MidiFileError("Not a MIDI file: no MThd header");
    uint32_t headerLength = reader.ReadUInt32();
    if (headerLength < 6) reader.Fail("MIDI header shorter than six bytes");
    // The header gets its own reader, so bytes after the first six are passed over and the outer
    // reader already stands at the next chunk.
    MidiByteReader header(reader.ReadBytes(headerLength), ChunkHeaderSize);

    MidiFile file;
    file.format = header.ReadUInt16();
    uint16_t declaredTracks = header.ReadUInt16();
    uint16_t division = header.ReadUInt16();
    if (file.format > 1) throw MidiFileError("Unsupported MIDI file format " + std::to_string(file.format));
    if (division & 0x8000) throw MidiFileError("SMPTE time division is not supported");
    if (division == 0) throw MidiFileError("Time division of 0 ticks per quarter note");
    file.ticksPerQuarterNote = division;

    NotePairer pairer;
    while (!reader.AtEnd()) {
        // A few stray bytes after the last declared track are padding, not a chunk.
        if (reader.Remaining() < ChunkHeaderSize && file.tracks.size() >= declaredTracks) break;
        auto id = reader.ReadBytes(4);
        uint32_t length = reader.ReadUInt32();
        size_t offset = reader.Offset();
        auto body = reader.ReadBytes(length);
        // Chunks with another id are skipped, their body being read already. Tracks beyond the
        // declared number are kept.
        if (HasId(id, "MTrk")) file.tracks.push_back(ReadTrack(MidiByteReader(body, offset), pairer));
    }
    if (file.tracks.size() < declaredTracks)
        throw MidiFileError("MIDI file ends after " + std::to_string(file.tracks.size()) + " of " +
                            std::to_string(declaredTracks) + " tracks");
    return file;
}

}  // namespace engine
