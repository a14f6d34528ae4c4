/*
 * Turns a set of modifier bits into a comma-separated list of names, and a name back into its
 * value. Both directions read the same two tables. The drum table gives second names to bits that
 * the guitar table also names, so writing needs the controller type to choose between them, while
 * parsing accepts either name without it.
 */
#include "StrikeCore/Modifier.h"

#include <fmt/format.h>

namespace StrikeCore {

namespace {
// One member per bit, as a guitar controller reads them.
constexpr EnumNameTable<Modifier, 20> GuitarBitNames{{
    {Modifier::None, "None"},
    {Modifier::AllStrums, "AllStrums"},
    {Modifier::AllHOPOs, "AllHOPOs"},
    {Modifier::AllTaps, "AllTaps"},
    {Modifier::AllOpens, "AllOpens"},
    {Modifier::MirrorMode, "MirrorMode"},
    {Modifier::Shuffle, "Shuffle"},
    {Modifier::HOPOsToTaps, "HOPOsToTaps"},
    {Modifier::LightsOut, "LightsOut"},
    {Modifier::ModFull, "ModFull"},
    {Modifier::ModLite, "ModLite"},
    {Modifier::ModPrep, "ModPrep"},
    {Modifier::PrecisionMode, "PrecisionMode"},
    {Modifier::DrunkMode, "DrunkMode"},
    {Modifier::AutoStrum, "AutoStrum"},
    {Modifier::BrutalMode, "BrutalMode"},
    {Modifier::DroplessSustains, "DroplessSustains"},
    {Modifier::StrumlessHopos, "StrumlessHopos"},
    {Modifier::DoubleNotes, "DoubleNotes"},
    {Modifier::NoFretGhosting, "NoFretGhosting"},
}};

// The drum meanings of the four lowest guitar bits.
constexpr EnumNameTable<Modifier, 4> DrumBitNames{{
    {Modifier::DoubleKick, "DoubleKick"},
    {Modifier::NoKick, "NoKick"},
    {Modifier::KickOnly, "KickOnly"},
    {Modifier::DeadlyDynamics, "DeadlyDynamics"},
}};

template <std::size_t N>
std::string_view FindBitName(const EnumNameTable<Modifier, N>& table, Modifier bit) {
    for (const auto& [member, name] : table)
        if (member == bit) return name;
    // The empty view means "no name here"; ToString relies on it to try the next table.
    return {};
}
}  // namespace

std::string ToString(Modifier value, ControllerType controller) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (bits == 0) return "Unknown";
    const bool drums = IsDrumController(controller);
    std::string text;
    std::uint32_t unnamed = 0;
    // Walking the bits from lowest to highest fixes the order of the names, whatever the order of
    // the tables.
    for (int shift = 0; shift < 32; ++shift) {
        const std::uint32_t bit = 1u << shift;
        if (!(bits & bit)) continue;
        const auto member = static_cast<Modifier>(bit);
        // A drum controller falls back to the guitar name for bits the drum table lacks.
        std::string_view name = drums ? FindBitName(DrumBitNames, member) : std::string_view{};
        if (name.empty()) name = FindBitName(GuitarBitNames, member);
        if (name.empty()) {
            unnamed |= bit;
            continue;
        }
        if (!text.empty()) text += ", ";
        text += name;
    }
    // Bits without a name share one hex number at the end, so none is lost: if bits 30 and 31 are
    // unnamed, they give "0xC0000000", with ", " before it when names came first.
    if (unnamed != 0) text += fmt::format("{}0x{:X}", text.empty() ? "" : ", ", unnamed);
    return text;
}

std::optional<Modifier> ParseModifier(std::string_view text, bool ignoreCase) {
    // ToString writes "Unknown" for the empty set, and neither bit table holds that word, so it
    // needs an entry of its own to be read back.
    constexpr EnumNameTable<Modifier, 1> emptySet{{{Modifier::Unknown, "Unknown"}}};
    if (auto found = EnumFromName(emptySet, text, ignoreCase)) return found;
    if (auto found = EnumFromName(GuitarBitNames, text, ignoreCase)) return found;
    return EnumFromName(DrumBitNames, text, ignoreCase);
}

}  // namespace StrikeCore
