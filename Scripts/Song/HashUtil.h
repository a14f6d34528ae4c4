#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace zanvel {

class HashUtil {
public:
    // Two upper-case hexadecimal digits per byte, no separators.
    static std::string ToHexString(std::span<const std::uint8_t> bytes);
};

}  // namespace zanvel
