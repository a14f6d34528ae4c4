#pragma once
// A colour of three 8-bit channels, written in files as "#" and six upper-case hex digits.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace StrikeCore {

struct HexColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    constexpr HexColor() = default;
    constexpr HexColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : Red(red), Green(green), Blue(blue) {}
    // Exactly three bytes: red, green, blue. Throws std::invalid_argument otherwise.
    explicit HexColor(std::span<const std::uint8_t> color);
    // Channels from 0.0 to 1.0 each, times 255 truncated (0.5 gives 127). Throws
    // std::invalid_argument for a channel outside the range (NaN included). A named constructor,
    // because integer arguments would otherwise fit both this and the byte constructor.
    static HexColor FromFloats(float red, float green, float blue);

    bool operator==(const HexColor&) const = default;
    std::int32_t GetHashCode() const;
    std::array<std::uint8_t, 3> AsArray() const { return {Red, Green, Blue}; }

    // "#" then red, green and blue as hex pairs; "#RRGG" and "#RR" leave the missing channels 0, and
    // characters after the sixth digit are ignored. Throws std::invalid_argument without "#" or for
    // 0, 1, 3 or 5 digits.
    static HexColor FromHexString(std::string_view hexStr);
    // Upper-case digits, with a leading "#" when `includeHash` is set.
    static std::string ToHexString(HexColor color, bool includeHash);
};

}  // namespace StrikeCore
