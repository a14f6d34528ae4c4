#pragma once
// Gameplay modifiers as a set of bit flags. The four drum members reuse the four lowest guitar
// bits: which meaning a set bit has follows from the player's controller type, never from the value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StrikeCore/ControllerType.h"

namespace StrikeCore {

enum class Modifier : std::int32_t {
    Unknown = 0,  // the empty set
    None = 0x1,   // the explicit choice of no modifiers
    AllStrums = 0x2,
    AllHOPOs = 0x4,
    AllTaps = 0x8,
    AllOpens = 0x10,
    MirrorMode = 0x20,
    Shuffle = 0x40,
    HOPOsToTaps = 0x80,
    LightsOut = 0x100,
    ModFull = 0x200,
    ModLite = 0x400,
    ModPrep = 0x800,
    PrecisionMode = 0x1000,
    DrunkMode = 0x2000,
    AutoStrum = 0x4000,
    BrutalMode = 0x8000,
    DroplessSustains = 0x10000,
    StrumlessHopos = 0x20000,
    DoubleNotes = 0x40000,
    NoFretGhosting = 0x80000,
    DoubleKick = 0x2,      // drums: same bit as AllStrums
    NoKick = 0x4,          // drums: same bit as AllHOPOs
    KickOnly = 0x8,        // drums: same bit as AllTaps
    DeadlyDynamics = 0x10, // drums: same bit as AllOpens
};

constexpr Modifier operator|(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Modifier operator&(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr Modifier operator^(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b));
}
constexpr Modifier operator~(Modifier a) { return static_cast<Modifier>(~static_cast<std::int32_t>(a)); }
constexpr Modifier& operator|=(Modifier& a, Modifier b) { return a = a | b; }
constexpr Modifier& operator&=(Modifier& a, Modifier b) { return a = a & b; }
constexpr Modifier& operator^=(Modifier& a, Modifier b) { return a = a ^ b; }

// True when every bit of `flags` is set in `set` (an empty `flags` is always contained).
constexpr bool HasFlag(Modifier set, Modifier flags) { return (set & flags) == flags; }

// The names of the set bits, lowest first, joined by ", " ("Unknown" for the empty set). The low
// four bits take their drum names for a drum controller and their guitar names otherwise; bits
// without a member print as one hexadecimal remainder.
std::string ToString(Modifier value, ControllerType controller = ControllerType::Guitar);

// One member by name (exact, or ignoring ASCII case), guitar and drum names alike.
std::optional<Modifier> ParseModifier(std::string_view text, bool ignoreCase = false);

}  // namespace StrikeCore
