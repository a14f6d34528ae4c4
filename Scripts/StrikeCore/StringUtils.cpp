/*
 * Converts hex digits to numbers and back, strips angle-bracket tags, swaps colour names for hex
 * colours and picks a year out of text. The methods are static, and the only state calls share is
 * the constant colour table that ReplaceColorNames looks names up in. The byte conversions build
 * on the single-digit helpers. The text methods return new strings, so a result does not depend on
 * the input view staying alive.
 */
#include "StrikeCore/StringUtils.h"

#include <stdexcept>

namespace StrikeCore {

const std::unordered_map<std::string, std::string>& StringUtils::colorNamesToHex() {
    // Built on the first call and kept until the program ends, so the returned reference and views
    // into its values stay valid.
    static const std::unordered_map<std::string, std::string> names{
        {"aqua", "#00ffff"},     {"black", "#000000"},   {"blue", "#0000ff"},    {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},     {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},   {"magenta", "#ff00ff"},
        {"maroon", "#800000"},   {"navy", "#000080"},    {"olive", "#808000"},   {"orange", "#ffa500"},
        {"purple", "#800080"},   {"red", "#ff0000"},     {"silver", "#c0c0c0"},  {"teal", "#008080"},
        {"white", "#ffffff"},    {"yellow", "#ffff00"},
    };
    return names;
}

std::uint8_t StringUtils::HexCharToValue(char c) {
    // Characters are UTF-16 units in stored texts; a UTF-8 byte is read as the unit of the same value.
    const int unit = static_cast<unsigned char>(c);
    const int digit = unit - '0';
    // A space gives 32 - 48 = -16, which is below 10 and is returned as 240.
    if (digit < 10) return static_cast<std::uint8_t>(digit);  // negative differences wrap modulo 256
    // Setting bit 0x20 folds upper case onto lower case: 'A' (0x41) becomes 'a' (0x61) and gives
    // 10. A ':' passes the next test as well and gives 58 - 97 + 10 = -29, stored as 227.
    const int lower = unit | 0x20;
    if (lower <= 'f') return static_cast<std::uint8_t>(lower - 'a' + 10);
    return 0;
}

std::uint8_t StringUtils::HexPairToByte(std::string_view text) {
    if (text.size() < 2) throw std::out_of_range("HexPairToByte needs two characters");
    // The cast keeps the low eight bits, so wrapped digit values cannot overflow: "1 " gives 16 +
    // 240 = 256, stored as 0.
    return static_cast<std::uint8_t>(16 * HexCharToValue(text[0]) + HexCharToValue(text[1]));
}

char StringUtils::GetHexValue(int n) { return static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10); }

std::pair<char, char> StringUtils::ByteToHexChars(std::uint8_t b) { return {GetHexValue(b / 16), GetHexValue(b % 16)}; }

std::string StringUtils::StripTags(std::string_view input, bool forceString) {
    // Without a '<' the text is returned untouched, so "a > b" keeps its '>'.
    if (input.find('<') == std::string_view::npos) return std::string(input);
    // Two passes at most: the second keeps tag contents, and if that is empty too the text held
    // nothing but brackets.
    for (int pass = 0; pass < 2; ++pass) {
        std::string copied;
        copied.reserve(input.size());
        bool inTag = false;
        for (char c : input) {
            if (c == '<') inTag = true;
            else if (c == '>') inTag = false;
            else if (!inTag || forceString) copied += c;
        }
        if (!copied.empty() || forceString) return copied;
        // "<3" leaves nothing in the first pass; with the flag set, the second pass gives "3" and
        // returns even an empty result.
        forceString = true;
    }
    return {};
}

std::string StringUtils::ReplaceColorNames(std::string_view input) {
    constexpr std::string_view tag = "<color=";
    if (input.find('<') == std::string_view::npos) return std::string(input);
    std::size_t p = input.find(tag);
    if (p == std::string_view::npos) return std::string(input);
    const auto& names = colorNamesToHex();
    std::string result;
    result.reserve(input.size());
    std::size_t copyPoint = 0;
    while (p != std::string_view::npos) {
        const std::size_t nameStart = p + tag.size();
        const std::size_t g = input.find('>', nameStart);
        if (g == std::string_view::npos) break;  // unclosed tag: the rest is copied unchanged below
        std::string_view name = input.substr(nameStart, g - nameStart);
        if (!name.empty() && name.front() == '"') name.remove_prefix(1);
        // Emptiness is tested again because a name of one lone quote is already used up by the
        // line above.
        if (!name.empty() && name.back() == '"') name.remove_suffix(1);
        result.append(input.substr(copyPoint, nameStart - copyPoint));
        const auto found = names.find(std::string(name));
        result.append(found != names.end() ? std::string_view(found->second) : name);
        // Copying resumes at the '>' itself, so it goes out with the next stretch. For
        // <color="red">Hi the name starts at 7 and g is 12, giving <color=#ff0000>Hi.
        copyPoint = g;
        p = input.find(tag, g);
    }
    result.append(input.substr(copyPoint));
    return result;
}

std::string StringUtils::ExtractYear(std::string_view str) {
    std::string_view best;
    std::size_t run = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] < '0' || str[i] > '9') {
            run = 0;
            continue;
        }
        if (++run == 4) {
            std::string_view match = str.substr(i - 3, 4);
            // All matches have four digits, so text order equals number order: "2019, 1999" gives
            // "1999".
            if (best.empty() || match < best) best = match;
            // "12345678" is therefore read as 1234 and 5678, not also as 2345.
            run = 0;  // matches do not overlap
        }
    }
    return std::string(best);
}

}  // namespace StrikeCore
