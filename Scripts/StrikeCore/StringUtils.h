#pragma once
// Hexadecimal digit pairs, rich-text tag stripping and colour names for texts that users write,
// and the year found in free text.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace StrikeCore {

class StringUtils {
public:
    // Colour name to colour text, exact and case-sensitive ("red" -> "#ff0000").
    static const std::unordered_map<std::string, std::string>& colorNamesToHex();

    // Value of one hex digit. Characters that are no digit give 0 or a wrapped value, never an error:
    // c - '0' taken modulo 256 when that is below 10 as a signed number, else (c | 0x20) - 'a' + 10
    // when that is at most 'f', else 0.
    static std::uint8_t HexCharToValue(char c);
    // The first two characters as two hex digits, high first. Throws std::out_of_range when `text`
    // holds fewer than two characters.
    static std::uint8_t HexPairToByte(std::string_view text);
    // Upper-case hex digit of 0..15.
    static char GetHexValue(int n);
    // The two upper-case hex digits of `b`, high first.
    static std::pair<char, char> ByteToHexChars(std::uint8_t b);

    // Removes every stretch from "<" to the next ">". When nothing is left, a second pass keeps the
    // text inside the tags and drops only the brackets; a text of brackets alone gives "".
    static std::string StripTags(std::string_view input, bool forceString = false);
    // Replaces colour names inside "<color=...>" tags by their colour texts, dropping quotes around
    // the name. A tag with no closing ">" and everything after it are copied unchanged.
    static std::string ReplaceColorNames(std::string_view input);
    // The smallest run of four ASCII digits in `str` (non-overlapping, left to right), or "".
    static std::string ExtractYear(std::string_view str);
};

}  // namespace StrikeCore
