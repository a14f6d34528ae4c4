#pragma once
// The records that carry a song's vocal lyrics from the chart to the lyrics display. The chart code
// fills the timing fields; the display fills the display fields when it prepares the song.
#include <cstdint>
#include <string>
#include <vector>

namespace zanvel {

struct LyricSyllable {
    std::string text;         // as in the chart, with its joining and style markers
    std::string displayText;  // filled by the lyrics display
    double time = 0.0;        // song time in seconds
    int32_t displayEnd = 0;   // filled by the lyrics display
};

struct LyricPhrase {
    std::vector<LyricSyllable> syllables;  // in chart order
    double startTime = 0.0;
    double endTime = -1.0;
    double length = -1.0;  // endTime - startTime
    int64_t startTick = 0;
    int64_t endTick = 0;
    std::string text;  // the whole line as shown, filled by the lyrics display
};

}  // namespace zanvel
