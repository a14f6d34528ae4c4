#pragma once
// The gameplay note a player plays against: seconds, a fret or pad mask, how it is played, flags, and
// the links of a disjoint chord.
#include <cstdint>

#include "charts/ChartEnums.h"
#include "charts/ITimedEvent.h"

namespace zanvel {

enum class NoteFlags : uint32_t {
    NONE = 0,
    CHORD = 0x1,
    DISJOINT = 0x2,
    SLAVE = 0x4,
    EXTENDED_SUSTAIN = 0x8,
    STAR_POWER = 0x10,
    STAR_POWER_END = 0x20,
    SOLO_BEGIN = 0x40,
    SOLO_END = 0x80,
    DRUM_ACTIVATION = 0x100,
    DRUMS_DISCO = 0x200,
    DRUMS_LANE = 0x400,
    DRUMS_LANE_DOUBLE = 0x800,
    DRUMS_LANE_END = 0x1000,
    DRUMS_FLAM = 0x2000,
    DRUMS_GHOST = 0x4000,
    DRUMS_ACCENT = 0x8000,
    DRUMS_CYMBAL = 0x10000,
    DRUMS_TOM = 0x20000,
    DRUMS_SNARE = 0x40000,
};
template <> struct IsChartFlagSet<NoteFlags> : std::true_type {};

// Five-fret frets; the open fret shares bit 0x40 with the six-fret one, 0x20 is never used here.
enum class GuitarFret : uint16_t { None = 0, Green = 0x1, Red = 0x2, Yellow = 0x4, Blue = 0x8, Orange = 0x10, Open = 0x40 };
enum class GhlFret : uint16_t { None = 0, B1 = 0x1, B2 = 0x2, B3 = 0x4, W1 = 0x8, W2 = 0x10, W3 = 0x20, Open = 0x40 };
enum class DrumPad : uint16_t {
    None = 0, TomRed = 0x1, TomYellow = 0x2, TomBlue = 0x4, TomGreen = 0x8, CymbalYellow = 0x10, CymbalBlue = 0x20,
    CymbalGreen = 0x40, KickOrange = 0x80, DoubleKickOrange = 0x100, FiveLaneGreen = 0x200,
};
enum class GhlLane : int32_t { Lane1 = 0x1, Lane2 = 0x2, Lane3 = 0x4, OpenLane = 0x8 };

class Note;

// Walks the members of a chord from any of them: those after the start (nearest first), those before
// it (nearest first), then the start itself. Copying the value copies the walk.
struct NoteChordIterator {
    Note* start = nullptr;
    Note* current = nullptr;
    bool nextDone = false;
    bool previousDone = false;
    bool startDone = false;

    explicit NoteChordIterator(Note* start) : start(start), current(start) {}
    // Moves to the next member; false when every member has been yielded.
    bool Advance();
    Note* Current() const { return current; }

    struct Sentinel {};
    class iterator;
    iterator begin() const;
    Sentinel end() const { return {}; }
};

class NoteChordIterator::iterator {
public:
    explicit iterator(NoteChordIterator walk) : walk_(walk), more_(walk_.Advance()) {}
    Note* operator*() const { return walk_.current; }
    iterator& operator++() {
        more_ = walk_.Advance();
        return *this;
    }
    bool operator==(Sentinel) const { return !more_; }

private:
    NoteChordIterator walk_;
    bool more_;
};

inline NoteChordIterator::iterator NoteChordIterator::begin() const { return iterator(*this); }

class Note : public ITimedEvent {
public:
    int32_t baseLaneCount = -1;  // set by the double-notes modifier before it adds a fret
    uint16_t mask = 0;
    float time = 0.0f;
    float length = 0.0f;
    uint32_t tick = 0;
    int32_t tickLength = 0;  // as written, even when length was cut to 0
    bool playerMark = false;
    Note* previousInChord = nullptr;
    Note* nextInChord = nullptr;
    bool hit = false;
    bool missed = false;
    bool dynamicsHit = false;
    bool drunkOffsetApplied = false;
    bool sustaining = false;
    NoteType type = NoteType::Strum;
    NoteFlags flags = NoteFlags::NONE;

    Note(float time, float length, uint16_t mask, NoteType type, NoteFlags flags, uint32_t tick, int32_t tickLength)
        : mask(mask), time(time), length(length), tick(tick), tickLength(tickLength), type(type), flags(flags) {}
    // Copies what the chart gave the note; links and player state start empty.
    Note(const Note& other)
        : Note(other.time, other.length, other.mask, other.type, other.flags, other.tick, other.tickLength) {}
    Note& operator=(const Note&) = delete;

    float Time() const override { return time; }
    float Length() const override { return length; }
    uint16_t Mask() const override { return mask; }
    uint32_t Tick() const override { return tick; }
    int32_t TickLength() const override { return tickLength; }

    float GetEndTime() const { return time + length; }

    bool IsChord() const { return Has(NoteFlags::CHORD); }
    bool IsDisjoint() const { return Has(NoteFlags::DISJOINT); }
    bool IsSlave() const { return Has(NoteFlags::SLAVE); }
    bool IsExtendedSustain() const { return Has(NoteFlags::EXTENDED_SUSTAIN); }
    bool IsStarPower() const { return Has(NoteFlags::STAR_POWER); }
    bool IsStarPowerEnd() const { return Has(NoteFlags::STAR_POWER_END); }
    bool IsSoloBegin() const { return Has(NoteFlags::SOLO_BEGIN); }
    bool IsSoloEnd() const { return Has(NoteFlags::SOLO_END); }
    bool IsDrumActivation() const { return Has(NoteFlags::DRUM_ACTIVATION); }
    bool IsGhost() const { return Has(NoteFlags::DRUMS_GHOST); }
    bool IsAccent() const { return Has(NoteFlags::DRUMS_ACCENT); }
    bool IsCymbal() const { return Has(NoteFlags::DRUMS_CYMBAL); }
    bool IsTom() const { return Has(NoteFlags::DRUMS_TOM); }
    bool IsSnare() const { return Has(NoteFlags::DRUMS_SNARE); }

    bool IsHopo() const { return type == NoteType::Hopo; }
    bool IsTap() const { return type == NoteType::Tap; }
    bool IsHopoOrTap() const { return IsHopo() || IsTap(); }

    bool HasTomPad() const { return (mask & 0x0F) != 0; }
    bool HasCymbalPad() const { return (mask & 0x70) != 0; }

    bool IsJudged() const { return hit || missed; }
    bool WasMissed() const { return missed && !hit; }

    NoteChordIterator GetChordIterator() { return NoteChordIterator(this); }
    uint16_t GetChordMask();
    int32_t GetChordSize();

private:
    bool Has(NoteFlags flag) const { return HasFlag(flags, flag); }
};

}  // namespace zanvel
