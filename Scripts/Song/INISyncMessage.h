#pragma once
// The song options that the deciding client of an online session sends to the others.
#include <cstdint>

namespace zanvel {

struct INISyncMessage {
    bool eighthNoteHopo = false;
    std::uint8_t multiplierNote = 0;
    std::uint16_t hopoFrequency = 0;
    double songLength = 0.0;  // seconds
    std::int32_t delay = 0;
    std::int32_t videoStartTime = 0;
    bool endEvents = true;
};

}  // namespace zanvel
