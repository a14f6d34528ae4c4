#pragma once
// Reads a song's notes.mid into a chart: a full read for play, or a scan read that only learns which
// difficulties have notes and which drum features the song uses.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "charts/Chart.h"
#include "midifile/MidiFile.h"

namespace zanvel {

class MidiChartReader {
public:
    // Null when the bytes are not a readable MIDI file (the reason goes to the log). Errors met while
    // interpreting the events (a drum mix without a whole-number difficulty, a tempo of zero) are
    // thrown. `multiplierNote` is the song's star-power note option (116 or 103; other values: none).
    static std::unique_ptr<Chart> ReadBytes(std::span<const uint8_t> data, bool scanOnly,
                                            const ChartSongContext& song = ChartSongContext::Current(),
                                            int32_t multiplierNote = 0);
    // Reads notes.mid of a song folder; a missing file throws.
    static std::unique_ptr<Chart> ReadFolder(
        const std::filesystem::path& folder, bool scanOnly,
        const ChartSongContext& song = ChartSongContext::Current(), int32_t multiplierNote = 0,
        const ChartFileReader& readAllBytes = StrikeCore::TextFile::ReadAllBytes);
    // Text events are read as UTF-8, a sequence that is not UTF-8 becoming U+FFFD.
    static std::unique_ptr<Chart> ReadMidi(engine::MidiFile file, bool scanOnly,
                                           const ChartSongContext& song = ChartSongContext::Current(),
                                           int32_t multiplierNote = 0);
};

}  // namespace zanvel
