/*
 * Lower-cases and trims UTF-8 text by decoding it into code points with ICU's macros. ToLower
 * builds a new string, while Trim only narrows the view it was given. Both tolerate malformed
 * bytes: the first copies them through and the second stops at them.
 */
#include "StrikeCore/InvariantText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace StrikeCore {

namespace {

bool IsWhiteSpace(UChar32 c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

}  // namespace

std::string InvariantText::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Pure ASCII needs no decoding, so it is folded byte by byte.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return out;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            out.append(text.substr(start, i - start));  // bytes that are no character stay as they were
            continue;
        }
        const UChar32 lower = u_tolower(c);
        std::uint8_t buffer[U8_MAX_LENGTH];
        std::int32_t n = 0;
        // The result may differ in length from its source: the Kelvin sign takes three bytes, but
        // its lower case "k" takes one.
        U8_APPEND_UNSAFE(buffer, n, lower);  // a valid code point maps to a valid code point
        out.append(reinterpret_cast<const char*>(buffer), n);
    }
    return out;
}

std::string_view InvariantText::Trim(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // Malformed input decodes to a negative value, which is not white space and so ends the
        // trimming.
        if (!IsWhiteSpace(c)) break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c;
        // Stepping back is bounded by the trimmed start; for all-blank text the two ends already
        // meet and this loop does not run.
        U8_PREV(bytes, begin, previous, c);
        if (!IsWhiteSpace(c)) break;
        end = previous;
    }
    // The result points into the caller's characters, so they must outlive it.
    return text.substr(begin, end - begin);
}

}  // namespace StrikeCore
