/*
 * Draws 128 random bits as four 32-bit words, stamps the version and variant over six of them and
 * prints the rest in UUID form.
 */
#include "engine/Guid.h"

#include <array>
#include <fmt/format.h>
#include <random>

namespace engine {

std::string NewGuid() {
    std::random_device device;
    std::array<unsigned, 4> words{device(), device(), device(), device()};
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", words[0], words[1] >> 16, words[1] & 0xFFFFu,
                       words[2] >> 16, words[2] & 0xFFFFu, words[3]);
}

}  // namespace engine
