/*
 * Turns one complete eight-byte message into an event, and anything else into an invalid one.
 */
#include "charts/SysExDecoder.h"

namespace zanvel {

SysExEvent SysExDecoder::Decode(std::span<const uint8_t> data) {
    if (data.size() != 8 || data[0] != 0x50 || data[1] != 0x53 || data[2] != 0x00 || data[3] != 0) return {};
    return SysExEvent{data[4], data[5], data[6], true};
}

}  // namespace zanvel
