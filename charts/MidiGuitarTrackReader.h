#pragma once
// Reads the chunk of a five-fret or six-fret instrument of a MIDI chart.
#include "charts/MidiTrackReader.h"

namespace zanvel {

class MidiGuitarTrackReader {
public:
    static void Read(MidiReadContext& context, const engine::MidiTrack& track, ChartInstrument instrument);
    // The note number that marks star power: the song's option when it is 116 or 103; otherwise 103
    // for a chunk with no 116 and at least two 103s, else 116.
    static int StarPowerNote(const engine::MidiTrack& track, int32_t multiplierNote);
};

}  // namespace zanvel
