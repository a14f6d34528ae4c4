/*
 * Gives the game modes fixed numbers and text names; ToString and ParseGameMode share one name
 * table, so a new mode needs a row there and a larger table size to convert in both directions.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StrikeCore/EnumText.h"

namespace StrikeCore {

enum class GameMode : std::int32_t {
    None = -1,
    Quickplay = 0,
    Practice = 1,
    Versus = 2,
};

inline constexpr EnumNameTable<GameMode, 4> GameModeNames{{
    {GameMode::None, "None"},
    {GameMode::Quickplay, "Quickplay"},
    {GameMode::Practice, "Practice"},
    {GameMode::Versus, "Versus"},
}};

inline std::string ToString(GameMode value) { return EnumName(GameModeNames, value); }
inline std::optional<GameMode> ParseGameMode(std::string_view text, bool ignoreCase = false) {
    return EnumFromName(GameModeNames, text, ignoreCase);
}

}  // namespace StrikeCore
