#pragma once
// Writes small Standard MIDI Files for tests: events are given at absolute ticks in any order and
// written sorted (note-offs before other events at the same tick), with an end-of-track event.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace testmidi {

using Bytes = std::vector<uint8_t>;

inline void PutVarLength(Bytes& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

inline void PutUInt32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

class MidiTrackBuilder {
public:
    MidiTrackBuilder& Name(const std::string& name) { return Meta(0, 0x03, name); }
    MidiTrackBuilder& Text(uint32_t tick, const std::string& text) { return Meta(tick, 0x01, text); }
    MidiTrackBuilder& Lyric(uint32_t tick, const std::string& text) { return Meta(tick, 0x05, text); }
    MidiTrackBuilder& Meta(uint32_t tick, uint8_t type, const std::string& payload) {
        Bytes event{0xFF, type};
        PutVarLength(event, static_cast<uint32_t>(payload.size()));
        event.insert(event.end(), payload.begin(), payload.end());
        return Raw(tick, event);
    }
    MidiTrackBuilder& Tempo(uint32_t tick, uint32_t microseconds) {
        return Raw(tick, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                          static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)});
    }
    // `power` is the denominator's exponent as the file stores it (3 for eighth notes).
    MidiTrackBuilder& TimeSignature(uint32_t tick, uint8_t numerator, uint8_t power) {
        return Raw(tick, {0xFF, 0x58, 0x04, numerator, power, 24, 8});
    }
    // `data` is everything after the 0xF0 start byte, the end byte included.
    MidiTrackBuilder& SysEx(uint32_t tick, const Bytes& data) {
        Bytes event{0xF0};
        PutVarLength(event, static_cast<uint32_t>(data.size()));
        event.insert(event.end(), data.begin(), data.end());
        return Raw(tick, event);
    }
    MidiTrackBuilder& Note(uint32_t tick, uint8_t number, uint32_t length, uint8_t velocity = 100,
                           uint8_t channel = 0) {
        NoteOn(tick, number, velocity, channel);
        // A zero-length note ends after the other events of its tick, so that it has begun.
        return Event(tick + length, length == 0 ? 2 : 0, {static_cast<uint8_t>(0x80 | channel), number, 0});
    }
    MidiTrackBuilder& NoteOn(uint32_t tick, uint8_t number, uint8_t velocity = 100, uint8_t channel = 0) {
        return Raw(tick, {static_cast<uint8_t>(0x90 | channel), number, velocity});
    }
    MidiTrackBuilder& NoteOff(uint32_t tick, uint8_t number, uint8_t channel = 0) {
        return Event(tick, 0, {static_cast<uint8_t>(0x80 | channel), number, 0});
    }
    // Any event bytes after the delta time.
    MidiTrackBuilder& Raw(uint32_t tick, const Bytes& event) { return Event(tick, 1, event); }

    // The MTrk chunk.
    Bytes Chunk() const {
        auto sorted = events_;
        std::sort(sorted.begin(), sorted.end());
        Bytes body;
        uint32_t last = 0;
        for (const auto& [tick, order, seq, event] : sorted) {
            PutVarLength(body, tick - last);
            body.insert(body.end(), event.begin(), event.end());
            last = tick;
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        Bytes chunk{'M', 'T', 'r', 'k'};
        PutUInt32(chunk, static_cast<uint32_t>(body.size()));
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }

private:
    // Events of one tick are written by rank (0 note-offs, 1 others, 2 ends of zero-length notes),
    // then in the order given.
    MidiTrackBuilder& Event(uint32_t tick, int rank, const Bytes& event) {
        events_.emplace_back(tick, rank, events_.size(), event);
        return *this;
    }
    std::vector<std::tuple<uint32_t, int, size_t, Bytes>> events_;
};

inline Bytes MidiHeader(uint16_t format, uint16_t trackCount, uint16_t division) {
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            static_cast<uint8_t>(format >> 8),
            static_cast<uint8_t>(format),
            static_cast<uint8_t>(trackCount >> 8),
            static_cast<uint8_t>(trackCount),
            static_cast<uint8_t>(division >> 8),
            static_cast<uint8_t>(division)};
}

inline Bytes BuildMidiFile(const std::vector<MidiTrackBuilder>& tracks, uint16_t division = 480,
                           uint16_t format = 1) {
    Bytes file = MidiHeader(format, static_cast<uint16_t>(tracks.size()), division);
    for (const auto& track : tracks) {
        Bytes chunk = track.Chunk();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

}  // namespace testmidi
