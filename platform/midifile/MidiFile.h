#pragma once
// A Standard MIDI File (format 0 or 1, ticks-per-quarter-note time division) read from bytes.
// Every length and count in the file is checked against the bytes that are there; malformed input
// raises MidiFileError.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "midifile/MidiEvent.h"

namespace engine {

class MidiFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MidiTrack {
    std::vector<MidiEvent> events;  // in file order, non-decreasing ticks
};

class MidiFile {
public:
    uint16_t format = 1;
    uint16_t ticksPerQuarterNote = 0;
    std::vector<MidiTrack> tracks;  // the track chunks in file order

    static MidiFile Read(std::span<const uint8_t> bytes);
};

}  // namespace engine
