#pragma once
// What the readers of a MIDI chart's track chunks share: the read in progress, the notes of a chunk
// (note-ons with the note-off that ends them) and the walks over the four difficulties of an instrument.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "charts/Chart.h"
#include "midifile/MidiFile.h"

namespace zanvel {

// One read of a notes.mid into a chart.
struct MidiReadContext {
    Chart& chart;
    bool scanOnly;
    ChartSongContext song;   // judges note types in the passes after a track
    int32_t multiplierNote;  // the song's star-power note option, 0 when not set
};

// A note-on with its note-off.
struct MidiNote {
    uint32_t tick;
    uint32_t endTick;
    uint8_t number;
    uint8_t velocity;

    uint32_t Length() const { return endTick - tick; }
    // The last tick a phrase covers when its end is exclusive: the note-on tick alone for a zero length.
    uint32_t LastCoveredTick() const { return endTick > tick ? endTick - 1 : tick; }
};

class MidiTrackReader {
public:
    // The note that starts at the event, when it is a note-on ended by a note-off.
    static std::optional<MidiNote> NoteAt(const engine::MidiTrack& track, size_t index);
    // The instrument's tracks in the order Expert, Hard, Medium, Easy.
    static std::array<NoteTrack*, DifficultyCount> AllDifficulties(Chart& chart, ChartInstrument instrument);

    static void AddStarPower(Chart& chart, ChartInstrument instrument, const MidiNote& note);
    static void AddSolo(Chart& chart, ChartInstrument instrument, const MidiNote& note);
    // A plain text of an instrument chunk, kept on its Expert track without surrounding brackets.
    static void AddExpertTextEvent(Chart& chart, ChartInstrument instrument, uint32_t tick,
                                   std::string_view text);

    // Calls `visit` on every note of the track with startTick <= tick <= endTick.
    template <typename Visit>
    static void ForNotesInTicks(NoteTrack& track, uint32_t startTick, uint32_t endTick, Visit visit) {
        auto [first, end] = SongObject::FindRangeInTicks(track.notes, startTick, endTick);
        for (int i = first; i >= 0 && i < end; ++i) visit(track.notes[static_cast<size_t>(i)]);
    }
};

}  // namespace zanvel
