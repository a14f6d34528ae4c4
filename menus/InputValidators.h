#pragma once
// Per-keystroke checks for input fields: the typed character is accepted (inserted at the caret, the
// caret moved on) or rejected (NUL returned, nothing changes).
#include <string>

namespace zanvel {

// Names usable as file names: an ASCII letter, then letters, digits, connector punctuation (such as
// "_") or hyphens, letters and digits in the Unicode sense.
class FilenameValidator {
public:
    static char32_t Validate(std::string& text, int& caret, char32_t typed);
    static bool IsValidName(const std::u32string& candidate);
};

// Up to six hexadecimal digits in either case (kept as typed).
class HexValidator {
public:
    static char32_t Validate(std::string& text, int& caret, char32_t typed);
};

}  // namespace zanvel
