// Feeds arbitrary bytes to the MIDI file reader: it must either fail with MidiFileError or give
// tracks whose note links and ticks are consistent. Files that read are then read as charts, in both
// modes: that may fail with an exception, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>

#include "charts/ChartLog.h"
#include "charts/MidiChartReader.h"
#include "midifile/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        zanvel::ChartLog::SetHandler([](zanvel::ChartLogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    try {
        engine::MidiFile file = engine::MidiFile::Read(std::span<const uint8_t>(data, size));
        for (const auto& track : file.tracks) {
            uint32_t previousTick = 0;
            for (size_t i = 0; i < track.events.size(); ++i) {
                const auto& event = track.events[i];
                if (event.tick < previousTick) std::abort();
                previousTick = event.tick;
                if (event.noteOffIndex < 0) continue;
                auto off = static_cast<size_t>(event.noteOffIndex);
                if (event.type != engine::MidiEventType::NoteOn || off <= i || off >= track.events.size() ||
                    track.events[off].type != engine::MidiEventType::NoteOff ||
                    track.events[off].data1 != event.data1)
                    std::abort();
            }
        }
        zanvel::ChartSongContext song;
        song.isMIDIChart = true;
        for (bool scanOnly : {false, true}) {
            try {
                zanvel::MidiChartReader::ReadMidi(file, scanOnly, song);
            } catch (const std::exception&) {
            }
        }
    } catch (const engine::MidiFileError&) {
    }
    return 0;
}
