#pragma once
// Reads the drums chunk of a MIDI chart.
#include "charts/MidiTrackReader.h"

namespace zanvel {

class MidiDrumsTrackReader {
public:
    static void Read(MidiReadContext& context, const engine::MidiTrack& track);
};

}  // namespace zanvel
