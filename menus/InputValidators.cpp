/*
 * Judges each keystroke by the whole text it would produce, not by the character alone. Validate
 * builds a candidate with Insert, tests it, and either passes it to Accept, which writes back text
 * and caret, or returns NUL with both untouched. Nothing is stored between calls.
 */
#include "menus/InputValidators.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "text/Utf8.h"

namespace zanvel {

namespace {

// The candidate text with the character inserted at the caret (a code point index, clamped).
std::u32string Insert(const std::string& text, int caret, char32_t typed) {
    std::u32string candidate = engine::DecodeUtf8(text);
    const auto at = static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(candidate.size())));
    candidate.insert(candidate.begin() + static_cast<std::ptrdiff_t>(at), typed);
    return candidate;
}

// The candidate already holds the new character, so its size less one is the old length. With
// "abc" and a caret of 9, the caret is clamped to 3 and ends at 4, just past the inserted
// character.
char32_t Accept(std::string& text, int& caret, const std::u32string& candidate, char32_t typed) {
    text = engine::EncodeUtf8(candidate);
    caret = std::clamp(caret, 0, static_cast<int>(candidate.size()) - 1) + 1;
    return typed;
}

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// A word character as regular expressions count it, Unicode letters, digits and connectors included.
bool IsWordCharacter(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_isalnum(cp) || u_charType(cp) == U_CONNECTOR_PUNCTUATION || u_charType(cp) == U_NON_SPACING_MARK ||
           u_charType(cp) == U_COMBINING_SPACING_MARK || u_charType(cp) == U_ENCLOSING_MARK;
}

bool IsHexDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }

}  // namespace

bool FilenameValidator::IsValidName(const std::u32string& candidate) {
    if (candidate.empty() || !IsAsciiLetter(candidate.front())) return false;
    return std::all_of(candidate.begin() + 1, candidate.end(), [](char32_t c) { return c == U'-' || IsWordCharacter(c); });
}

// Because the whole candidate is tested, "1" typed at the end of "ab" passes, while at caret 0 it
// gives "1ab" and is refused.
char32_t FilenameValidator::Validate(std::string& text, int& caret, char32_t typed) {
    const std::u32string candidate = Insert(text, caret, typed);
    return IsValidName(candidate) ? Accept(text, caret, candidate, typed) : U'\0';
}

char32_t HexValidator::Validate(std::string& text, int& caret, char32_t typed) {
    const std::u32string candidate = Insert(text, caret, typed);
    const bool valid = candidate.size() <= 6 && std::all_of(candidate.begin(), candidate.end(), IsHexDigit);
    return valid ? Accept(text, caret, candidate, typed) : U'\0';
}

}  // namespace zanvel
