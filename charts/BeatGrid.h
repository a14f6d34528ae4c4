#pragma once
// The beat-line times and kinds of a chart, built once after reading and drawn by the highway.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zanvel {

class Chart;
class Note;

enum class BeatLineKind : int32_t { MEASURE = 0, BEAT_STRONG = 1, BEAT_WEAK = 2 };

class BeatGrid {
public:
    // A grid longer than this is cut there: about a day of music at quarter-note lines, and a bound
    // for charts whose last tick is absurd.
    static constexpr std::size_t MaxLines = std::size_t{1} << 20;

    std::vector<float> lineTimes;
    std::vector<BeatLineKind> lineKinds;  // parallel to lineTimes
    std::vector<float> measureTimes;      // times of the MEASURE lines
    int32_t lastMeasureIndex = -1;
    int32_t currentMeasureIndex = 0;

    void Build(const Chart& chart);
    void AddLine(const Chart& chart, uint32_t tick, BeatLineKind kind);
    int32_t GetLineCount() const { return static_cast<int32_t>(lineTimes.size()); }
    int32_t Count() const { return GetLineCount(); }
    // Moves the measure cursor past every measure that starts before the time.
    void AdvanceTo(float time);
    void SetCurrentMeasureIndex(int32_t index) { currentMeasureIndex = index; }
    // From the cursor up, the first measure whose time is above the note's; the cursor stays.
    int32_t GetBeatIndexAt(const Note& note) const;
};

}  // namespace zanvel
