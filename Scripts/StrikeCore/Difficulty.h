/*
 * Defines the difficulty levels and converts them to and from their names through one table.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StrikeCore/EnumText.h"

namespace StrikeCore {

// The underlying type is signed, so a value such as -1 fits and, having no table row, prints as
// "-1".
enum class Difficulty : std::int8_t {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Expert = 3,
};

inline constexpr EnumNameTable<Difficulty, 4> DifficultyNames{{
    {Difficulty::Easy, "Easy"},
    {Difficulty::Medium, "Medium"},
    {Difficulty::Hard, "Hard"},
    {Difficulty::Expert, "Expert"},
}};

inline std::string ToString(Difficulty value) { return EnumName(DifficultyNames, value); }
inline std::optional<Difficulty> ParseDifficulty(std::string_view text, bool ignoreCase = false) {
    return EnumFromName(DifficultyNames, text, ignoreCase);
}

}  // namespace StrikeCore
