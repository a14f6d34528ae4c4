/*
 * Decodes UTF-8 to code points, encodes them back, and shortens UTF-8 strings at character
 * boundaries. Decoding checks each sequence and resumes one byte after a bad one, so malformed
 * input never stops it. The two shortening functions work on the bytes themselves, finding
 * boundaries by the continuation mark 10xxxxxx.
 */
#include "text/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    // Smallest code point for 0, 1, 2 and 3 continuation bytes; a lower result is an overlong
    // form, so C0 80, which yields 0, is rejected.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        bool valid = extra >= 0 && i + extra < text.size();
        // The mask drops the lead's length bits and each later byte adds six: E2 82 AC gives 2,
        // then 0x82, then 0x20AC.
        char32_t cp = valid ? char32_t(lead & (0x7F >> extra)) : 0;
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // valid must be tested first: extra can be -1 here, and kMinimum must not be indexed with
        // that.
        if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine

namespace engine {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// For 61 E2 82 AC, lead stops at 1 and length 3 matches, leaving 61. For 61 80 it stops at 0,
// where length 1 is not 2, so just the 80 goes.
std::string EraseLastCodePoint(std::string_view text) {
    if (text.empty()) return {};
    // Step back over continuation bytes to the lead byte, but never more than a character's length.
    size_t lead = text.size() - 1;
    for (int stepped = 0; lead > 0 && IsContinuation(text[lead]) && stepped < 3; ++stepped) --lead;
    const auto first = static_cast<unsigned char>(text[lead]);
    const size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    // A stray byte that begins no character ending here is erased alone.
    if (length != text.size() - lead) lead = text.size() - 1;
    return std::string(text.substr(0, lead));
}

std::string FirstCodePoints(std::string_view text, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        // Taken unchecked, so that each pass advances even on a stray continuation byte.
        ++i;
        while (i < text.size() && IsContinuation(text[i])) ++i;
    }
    return std::string(text.substr(0, count < 1 ? 0 : i));
}

}  // namespace engine
