#pragma once
// The chart's own enumerations. Their numbering differs from the shared Instrument and Difficulty:
// always convert explicitly.
#include <cstdint>
#include <type_traits>

namespace zanvel {

enum class ChartInstrument : int32_t {
    Guitar = 0, GuitarCoop = 1, Bass = 2, Keys = 3, Drums = 4, GHLGuitar = 5, GHLBass = 6, Vocals = 7,
    Crowd = 8, None = 9, Rhythm = 10, ProDrums = 11, GHLRhythm = 12, GHLGuitarCoop = 13,
};

enum class ChartDifficulty : int32_t { Expert = 0, Hard = 1, Medium = 2, Easy = 3 };

enum class ChartNoteLane : int32_t {
    GREEN = 0, RED = 1, YELLOW = 2, BLUE = 3, ORANGE = 4, OPEN = 5,
    W1 = 6, W2 = 7, W3 = 8, B1 = 9, B2 = 10, B3 = 11,
    TOM_RED = 12, TOM_YELLOW = 13, TOM_BLUE = 14, TOM_GREEN = 15, KICK_ORANGE = 16, DOUBLEKICK_ORANGE = 17,
    CYM_YELLOW = 18, CYM_BLUE = 19, CYM_GREEN = 20, FIVELANE_DRUM_GREEN = 21,
    NONE = -782326291,  // no lane: what lane lookups give for numbers that carry none
};

enum class ChartNoteFlags : uint32_t {
    NONE = 0, FORCED = 1, TAP = 2, TOM = 4, DISCO = 8, FLAM = 16, GHOST = 32, ACCENT = 64, CYMBAL = 128,
};

// How a note is played; shared by the chart note and the gameplay note.
enum class NoteType : int32_t { Strum = 0, Hopo = 1, Tap = 2, Drum = 3 };

enum class LyricEventKind : int32_t { PhraseStart = 0, PhraseEnd = 1, LyricText = 2 };

inline constexpr int DifficultyCount = 4;
inline constexpr int InstrumentCount = 14;
inline constexpr int DefaultResolution = 192;
// Tick distances that the format conventions define at 192 ticks per beat are scaled against this.
inline constexpr float ReferenceResolution = 192.0f;

inline constexpr bool IsDrumsInstrument(ChartInstrument instrument) {
    return instrument == ChartInstrument::Drums || instrument == ChartInstrument::ProDrums;
}

// Bit operations for the flag enumerations of the charts folder.
template <typename E> struct IsChartFlagSet : std::false_type {};
template <> struct IsChartFlagSet<ChartNoteFlags> : std::true_type {};

template <typename E, typename = std::enable_if_t<IsChartFlagSet<E>::value>>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <typename E, typename = std::enable_if_t<IsChartFlagSet<E>::value>>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <typename E, typename = std::enable_if_t<IsChartFlagSet<E>::value>>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(a));
}
template <typename E, typename = std::enable_if_t<IsChartFlagSet<E>::value>>
constexpr E& operator|=(E& a, E b) { return a = a | b; }
template <typename E, typename = std::enable_if_t<IsChartFlagSet<E>::value>>
constexpr E& operator&=(E& a, E b) { return a = a & b; }
template <typename E, typename = std::enable_if_t<IsChartFlagSet<E>::value>>
constexpr bool HasFlag(E set, E flag) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(set) & static_cast<U>(flag)) != 0;
}

}  // namespace zanvel
