#pragma once
// Culture-independent case folding and white-space trimming of UTF-8 text.
#include <string>
#include <string_view>

namespace StrikeCore {

class InvariantText {
public:
    // Simple (one code point to one code point) lower-case mapping, the same in every locale.
    static std::string ToLower(std::string_view text);
    // Drops Unicode white space (ASCII blanks and controls \t..\r, NBSP, the U+2000 spaces, ...)
    // from both ends.
    static std::string_view Trim(std::string_view text);
};

}  // namespace StrikeCore
