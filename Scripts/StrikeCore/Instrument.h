#pragma once
// The part of a song a player plays. The numeric values are stored in profiles, score files and
// online messages and never change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StrikeCore/EnumText.h"

namespace StrikeCore {

enum class Instrument : std::int8_t {
    None = -1,
    Guitar = 0,
    Bass = 1,
    Rhythm = 2,
    GuitarCoop = 3,
    GHLGuitar = 4,  // six-fret parts: three black and three white frets
    GHLBass = 5,
    Drums = 6,
    Keys = 7,
    Band = 8,
    ProDrums = 9,
    GHLRhythm = 10,
    GHLGuitarCoop = 11,
};

inline constexpr EnumNameTable<Instrument, 13> InstrumentNames{{
    {Instrument::None, "None"},
    {Instrument::Guitar, "Guitar"},
    {Instrument::Bass, "Bass"},
    {Instrument::Rhythm, "Rhythm"},
    {Instrument::GuitarCoop, "GuitarCoop"},
    {Instrument::GHLGuitar, "GHLGuitar"},
    {Instrument::GHLBass, "GHLBass"},
    {Instrument::Drums, "Drums"},
    {Instrument::Keys, "Keys"},
    {Instrument::Band, "Band"},
    {Instrument::ProDrums, "ProDrums"},
    {Instrument::GHLRhythm, "GHLRhythm"},
    {Instrument::GHLGuitarCoop, "GHLGuitarCoop"},
}};

inline std::string ToString(Instrument value) { return EnumName(InstrumentNames, value); }
inline std::optional<Instrument> ParseInstrument(std::string_view text, bool ignoreCase = false) {
    return EnumFromName(InstrumentNames, text, ignoreCase);
}

}  // namespace StrikeCore
