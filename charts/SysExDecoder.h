#pragma once
// The 8-byte system-exclusive messages of MIDI charts that mark open-note and tap ranges:
// 0x50 0x53 0x00 0x00, difficulty, type, value, end byte.
#include <cstdint>
#include <span>

namespace zanvel {

struct SysExEvent {
    static constexpr uint8_t AllDifficulties = 255;
    static constexpr uint8_t OpenNotes = 1;
    static constexpr uint8_t Taps = 4;

    uint8_t difficulty = 0;  // 0 Easy to 3 Expert, 255 all
    uint8_t type = 0;        // 1 open notes, 4 taps
    uint8_t value = 0;       // 1 starts a range, 0 ends it
    bool isValid = false;
};

class SysExDecoder {
public:
    // `data` is the message after its start byte, the end byte included.
    static SysExEvent Decode(std::span<const uint8_t> data);
};

}  // namespace zanvel
