#pragma once
// The display names of the practice-section codes that MIDI charts write in their events track
// ("[section verse_1]", "[prc_verse_1]").
#include <cstddef>
#include <optional>
#include <string_view>

namespace zanvel {

class SectionNameTable {
public:
    // The display name of a code, or nothing when the table lacks it. Codes compare exactly
    // (case-sensitive). The table is built on first use and only read afterwards.
    static std::optional<std::string_view> Lookup(std::string_view code);
    static size_t Count();
};

}  // namespace zanvel
