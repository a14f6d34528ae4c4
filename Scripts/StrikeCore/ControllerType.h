/*
 * Defines the controller kinds, tells guitars from drums, and turns a kind into its name and back
 * through one shared table.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StrikeCore/EnumText.h"

namespace StrikeCore {

enum class ControllerType : std::uint8_t {
    Guitar = 0,         // five-fret guitar
    GHLGuitar = 1,      // six-fret guitar
    Drums = 2,          // four-lane kit
    FiveLaneDrums = 3,
};

// A new member needs a row here and a larger count; without its row it prints as its number and
// cannot be parsed.
inline constexpr EnumNameTable<ControllerType, 4> ControllerTypeNames{{
    {ControllerType::Guitar, "Guitar"},
    {ControllerType::GHLGuitar, "GHLGuitar"},
    {ControllerType::Drums, "Drums"},
    {ControllerType::FiveLaneDrums, "FiveLaneDrums"},
}};

// The guitar controllers are the values 0 and 1, the drum controllers 2 and 3.
constexpr bool IsGuitarController(ControllerType type) { return static_cast<std::uint8_t>(type) <= 1; }
// Names both drum members, so a value outside the enum, such as 4, is neither guitar nor drum.
constexpr bool IsDrumController(ControllerType type) {
    return type == ControllerType::Drums || type == ControllerType::FiveLaneDrums;
}

inline std::string ToString(ControllerType value) { return EnumName(ControllerTypeNames, value); }
inline std::optional<ControllerType> ParseControllerType(std::string_view text, bool ignoreCase = false) {
    return EnumFromName(ControllerTypeNames, text, ignoreCase);
}

}  // namespace StrikeCore
