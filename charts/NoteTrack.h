#pragma once
// The notes and phrases of one instrument and difficulty of a chart.
#include <cstdint>

#include "charts/ChartList.h"
#include "charts/ChartNote.h"
#include "charts/SoloSection.h"

namespace zanvel {

// The first note of every chord of a track, walking the note links.
class ChordStartRange {
public:
    class iterator {
    public:
        explicit iterator(ChartNote* note = nullptr) : note_(note) {}
        ChartNote* operator*() const { return note_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return note_ == other.note_; }

    private:
        ChartNote* note_;
    };

    explicit ChordStartRange(ChartNote* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }

private:
    ChartNote* first_;
};

class NoteTrack {
public:
    Chart* chart;
    ChartList<ChartNote> notes;  // non-decreasing ticks; notes at one tick are a chord
    ChartList<StarPowerPhrase> starPower;
    ChartList<TrackTextEvent> textEvents;
    ChartList<SoloSection> solos;
    ChartList<DrumRollPhrase> drumRolls;
    ChartList<DrumFillPhrase> drumFills;
    ChartList<DrumMixEvent> drumMixes;
    ChartInstrument instrument;
    ChartDifficulty difficulty;
    bool hasProDrumMarkers = false;
    bool isFiveLane = false;

    NoteTrack(Chart* chart, ChartInstrument instrument, ChartDifficulty difficulty)
        : chart(chart), instrument(instrument), difficulty(difficulty) {}
    NoteTrack(const NoteTrack&) = delete;
    NoteTrack& operator=(const NoteTrack&) = delete;

    // Appends a copy of the note, linked to the last one. Notes must come in non-decreasing tick order.
    ChartNote& AddNote(const ChartNote& note);
    StarPowerPhrase& AddStarPower(const StarPowerPhrase& phrase);
    DrumFillPhrase& AddDrumFill(const DrumFillPhrase& phrase);
    DrumRollPhrase& AddDrumRoll(const DrumRollPhrase& phrase);
    TrackTextEvent& AddTextEvent(const TrackTextEvent& textEvent);
    DrumMixEvent& AddDrumMix(const DrumMixEvent& mix);

    // The largest tick + length over the notes (32-bit), 0 for an empty track.
    uint32_t LastNoteEndTick() const;
    // The number of distinct ticks among the notes.
    int32_t CountChords() const;
    ChordStartRange ChordStarts();
};

}  // namespace zanvel
