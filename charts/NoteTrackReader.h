#pragma once
#include <cstddef>

#include "charts/ChartTextScan.h"
#include "charts/NoteTrack.h"

namespace zanvel {

// Reads the lines of one track section of notes.chart into the track, from the index of its first
// line; returns the index after its closing "}".
size_t ReadNoteTrackSection(NoteTrack& track, const ChartTextScan& scan, size_t index);

}  // namespace zanvel
