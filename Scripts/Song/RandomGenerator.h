#pragma once
// The library's small pseudo-random generator: xorshift128+ with the shifts 23, 17 and 26.
#include <cstdint>

namespace zanvel {

class RandomGenerator {
public:
    // Seeds both state words with fresh 32-bit random values, sign-extended.
    RandomGenerator();
    RandomGenerator(std::uint64_t state0, std::uint64_t state1) : State0(state0), State1(state1) {}

    std::uint64_t NextULong();
    // From minimum up to, not including, maximum (minimum itself when both are equal).
    std::int32_t Range(std::int32_t minimum, std::int32_t maximum);

    std::uint64_t State0 = 0;
    std::uint64_t State1 = 0;
};

}  // namespace zanvel
