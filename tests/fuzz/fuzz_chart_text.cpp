// notes.chart bytes from anywhere: the reader must end with a chart, never crash, hang or run away
// with memory, and the chart it gives must stay walkable.
#include <cstddef>
#include <cstdint>
#include <span>

#include "charts/Chart.h"
#include "charts/ChartLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        zanvel::ChartLog::SetHandler([](zanvel::ChartLogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const zanvel::ChartSongContext song;
    auto chart = zanvel::Chart::ChartFromBytes(std::span<const uint8_t>(data, size), false, song);
    for (zanvel::NoteTrack& track : chart->tracks) {
        for (zanvel::ChartNote* note : track.ChordStarts()) {
            (void)note->GetNoteType(song);
            (void)note->GetChordMask();
            (void)chart->TickToTime(note->tick);
        }
    }
    (void)chart->TimeToTick(chart->TickToTime(chart->LastNoteTick()));
    return 0;
}
