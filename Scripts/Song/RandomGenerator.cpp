#include "Song/RandomGenerator.h"

#include <random>

namespace zanvel {

namespace {
std::uint64_t SignExtendedRandom(std::random_device& device) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(device())));
}
}  // namespace

RandomGenerator::RandomGenerator() {
    std::random_device device;
    State0 = SignExtendedRandom(device);
    State1 = SignExtendedRandom(device);
}

std::uint64_t RandomGenerator::NextULong() {
    std::uint64_t s = State0;
    const std::uint64_t t = State1;
    State0 = t;
    s ^= s << 23;
    State1 = s ^ t ^ (s >> 17) ^ (t >> 26);
    return State1 + t;
}

std::int32_t RandomGenerator::Range(std::int32_t minimum, std::int32_t maximum) {
    const double unit = static_cast<double>(NextULong() & 0x7FFFFFFFu) / 2147483648.0;
    // The span is taken in 64 bits: as a 32-bit difference a range wider than 2^31 would wrap
    // (INT32_MIN to INT32_MAX gives -1, and every draw the minimum). |unit * span| stays below the
    // span, so the sum lands from the minimum up to, not including, the maximum.
    const std::int64_t span = std::int64_t{maximum} - minimum;
    const auto offset = static_cast<std::int64_t>(unit * static_cast<double>(span));
    return static_cast<std::int32_t>(minimum + offset);
}

}  // namespace zanvel
