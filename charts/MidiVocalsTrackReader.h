#pragma once
// Reads the vocals chunk of a MIDI chart into the chart's lyric events: phrase starts and ends from
// the phrase notes, lyric texts from the text events, and the check for lyrics without a pitched note.
#include <cstddef>

#include "charts/MidiTrackReader.h"

namespace zanvel {

class MidiVocalsTrackReader {
public:
    // `nameIndex` is the index of the track-name event that named the chunk: the chunk's own name
    // is not a lyric.
    static void Read(MidiReadContext& context, const engine::MidiTrack& track, size_t nameIndex);
};

}  // namespace zanvel
