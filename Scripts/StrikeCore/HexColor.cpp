/*
 * Builds colours from bytes, fractions or hex text and turns them back into text. Input is checked
 * before a channel is converted, and bad input throws instead of being clamped. Hex pairs go
 * through StringUtils in both directions, in the order red, green, blue.
 */
#include "StrikeCore/HexColor.h"

#include <stdexcept>

#include "StrikeCore/StringUtils.h"

namespace StrikeCore {

HexColor::HexColor(std::span<const std::uint8_t> color) {
    if (color.size() != 3) throw std::invalid_argument("Argument color must only contain 3 elements.");
    Red = color[0];
    Green = color[1];
    Blue = color[2];
}

HexColor HexColor::FromFloats(float red, float green, float blue) {
    auto channel = [](float value, const char* name) {
        // Comparisons with NaN are false, so the negated range test rejects it; testing for "below
        // 0 or above 1" would let it reach the cast.
        if (!(value >= 0.0f && value <= 1.0f))
            throw std::invalid_argument(std::string("Argument ") + name + " must be in the range 0.0f - 1.0f");
        return static_cast<std::uint8_t>(value * 255.0f);
    };
    const std::uint8_t r = channel(red, "red");
    const std::uint8_t g = channel(green, "green");
    const std::uint8_t b = channel(blue, "blue");
    return {r, g, b};
}

std::int32_t HexColor::GetHashCode() const {
    // The sum is done in unsigned arithmetic, where overflow wraps; the same sum in signed
    // integers would be undefined.
    return static_cast<std::int32_t>(1821717720u + Red * static_cast<std::uint32_t>(-2087829359) +
                                     Blue * static_cast<std::uint32_t>(-1521134295) + Green);
}

HexColor HexColor::FromHexString(std::string_view hexStr) {
    if (hexStr.empty() || hexStr.front() != '#')
        throw std::invalid_argument("Argument hexStr string must start with # character");
    const std::size_t digits = hexStr.size() - 1;
    // This leaves 2, 4, or 6 and more digits, so each substr below gets a full pair: "#FF80" gives
    // 255, 128, 0.
    if (digits == 0 || digits == 1 || digits == 3 || digits == 5)
        throw std::invalid_argument("Argument hexStr Invalid string length");
    HexColor color;
    color.Red = StringUtils::HexPairToByte(hexStr.substr(1, 2));
    if (digits >= 4) color.Green = StringUtils::HexPairToByte(hexStr.substr(3, 2));
    if (digits >= 6) color.Blue = StringUtils::HexPairToByte(hexStr.substr(5, 2));
    return color;
}

std::string HexColor::ToHexString(HexColor color, bool includeHash) {
    std::string text = includeHash ? "#" : "";
    for (std::uint8_t channel : color.AsArray()) {
        const auto [high, low] = StringUtils::ByteToHexChars(channel);
        text += high;
        text += low;
    }
    return text;
}

}  // namespace StrikeCore
