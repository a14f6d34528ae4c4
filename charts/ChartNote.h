#pragma once
#include <cstdint>
#include <utility>

#include "charts/ChartList.h"
#include "charts/ChartSongContext.h"
#include "charts/SongObject.h"

namespace zanvel {

class ChartNote;

// The notes of one chord: the note itself, then the notes before it at its tick (nearest first), then
// those after it. Walks the links; copies nothing.
class ChordNoteRange {
public:
    class iterator {
    public:
        iterator() = default;
        iterator(const ChartNote* origin, bool originOnly);
        ChartNote* operator*() const { return current_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return current_ == other.current_; }

    private:
        const ChartNote* origin_ = nullptr;
        ChartNote* current_ = nullptr;
        bool forwards_ = false;
        bool originOnly_ = false;
    };

    ChordNoteRange(const ChartNote* origin, bool originOnly) : origin_(origin), originOnly_(originOnly) {}
    iterator begin() const { return iterator(origin_, originOnly_); }
    iterator end() const { return iterator(); }

private:
    const ChartNote* origin_;
    bool originOnly_;
};

class ChartNote : public TrackObject {
public:
    uint32_t length;  // sustain in ticks, 0 for none
    ChartNoteLane lane;
    ChartNoteFlags flags;
    ChartNote* previous = nullptr;
    ChartNote* next = nullptr;

    ChartNote(uint32_t tick, ChartNoteLane lane, uint32_t length, ChartNoteFlags flags)
        : TrackObject(tick), length(length), lane(lane), flags(flags) {}
    ChartNote(const ChartNote& other)
        : TrackObject(other), length(other.length), lane(other.lane), flags(other.flags) {}

    bool IsTom() const { return HasFlag(flags, ChartNoteFlags::TOM); }
    bool IsDisco() const { return HasFlag(flags, ChartNoteFlags::DISCO); }
    bool IsFlam() const { return HasFlag(flags, ChartNoteFlags::FLAM); }
    bool IsGhost() const { return HasFlag(flags, ChartNoteFlags::GHOST); }
    bool IsAccent() const { return HasFlag(flags, ChartNoteFlags::ACCENT); }
    bool IsCymbal() const { return HasFlag(flags, ChartNoteFlags::CYMBAL); }
    void SetForced(bool forced);

    // Another note of the track shares this note's tick.
    bool IsChord() const;
    // A chord whose notes stay apart: a neighbour at this tick has another length, or any chord on drums.
    bool IsDisjointChord() const;
    // This note, then the other notes at its tick unless this note is disjoint and they are not wanted.
    ChordNoteRange ChordNotes(bool includeDisjointNotes) const;
    int32_t GetChordMask() const;
    const ChartNote* FirstNoteInChord() const;

    bool IsNaturalHopo(const ChartSongContext& song = ChartSongContext::Current()) const;
    NoteType GetNoteType(const ChartSongContext& song = ChartSongContext::Current()) const;
    void SetNoteType(NoteType type, const ChartSongContext& song = ChartSongContext::Current());

    // ORs the flags into notes[first..last]; nothing for a negative index or a first beyond the list.
    static void AddFlagsToRange(ChartList<ChartNote>& notes, std::pair<int, int> range, ChartNoteFlags flags);
};

}  // namespace zanvel
