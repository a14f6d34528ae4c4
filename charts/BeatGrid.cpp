/*
 * Turns a chart's time signatures into timed beat lines and keeps a cursor over the measures.
 * Build walks from tick 0 to the last note and must run first, because AdvanceTo and
 * GetBeatIndexAt read the measure times it collects. AdvanceTo only moves the cursor forward, and
 * note lookups start from that cursor.
 */
#include "charts/BeatGrid.h"

#include <algorithm>
#include <string>

#include "charts/Chart.h"
#include "charts/ChartLog.h"
#include "charts/ChartMath.h"
#include "charts/Note.h"

namespace zanvel {

namespace {
// In x/8 every second beat is strong, in x/16 every fourth. The early return also avoids a
// division by zero for denominators under 4.
BeatLineKind BeatKind(uint32_t denominator, uint64_t beat) {
    if (denominator < 5) return BeatLineKind::BEAT_STRONG;
    return beat % (denominator / 4) == 0 ? BeatLineKind::BEAT_STRONG : BeatLineKind::BEAT_WEAK;
}
}  // namespace

void BeatGrid::Build(const Chart& chart) {
    const uint64_t end = chart.LastNoteTick();
    const float resolution = chart.resolution;
    const TimeSignature* previous = nullptr;
    uint64_t j = 0;  // beats of the current measure
    uint64_t i = 0;  // beats since the last change of signature
    // 64-bit ticks and a step of at least one tick: a chart whose last tick lies near the top of the
    // range, or whose step would be under one tick, still ends.
    for (uint64_t tick = 0; tick <= end && lineTimes.size() < MaxLines;) {
        const TimeSignature& ts = chart.TimeSignatureAt(static_cast<uint32_t>(tick));
        const uint32_t num = ts.numerator;
        const uint32_t den = ts.denominator;
        // Compares values, so a repeated marker with the same signature does not restart the
        // measure.
        const bool changed = !previous || previous->numerator != num || previous->denominator != den;
        if (changed) {
            j = 0;
            i = 0;
        }
        if (j == num) j = 0;

        BeatLineKind kind;
        if (!changed && j > 0) {
            kind = BeatKind(den, j);
        } else if (num == 1 && i >= 1) {
            // With a numerator of 1, `j` wraps to 0 on every beat, so `i` decides and only the
            // first line is a measure.
            kind = BeatKind(den, i);
        } else {
            kind = BeatLineKind::MEASURE;
            // Weakens the line just before a measure: in 7/8, beat 6 was strong and becomes weak.
            if (previous && previous->denominator >= 5 && !lineKinds.empty()) lineKinds.back() = BeatLineKind::BEAT_WEAK;
        }
        AddLine(chart, static_cast<uint32_t>(tick), kind);

        const uint32_t step = SaturatingToUInt32(resolution * 4.0f / static_cast<float>(den));
        tick += std::max<uint32_t>(step, 1);
        ++j;
        ++i;
        previous = &ts;
    }
    if (lineTimes.size() >= MaxLines) {
        ChartLog::Warning("Beat lines of \"" + chart.name + "\" stop after " + std::to_string(MaxLines) +
                          " lines; the chart's last note lies at tick " + std::to_string(end));
    }
    lastMeasureIndex = static_cast<int32_t>(measureTimes.size()) - 1;
}

void BeatGrid::AddLine(const Chart& chart, uint32_t tick, BeatLineKind kind) {
    const float time = chart.TickToTime(tick);
    lineTimes.push_back(time);
    lineKinds.push_back(kind);
    if (kind == BeatLineKind::MEASURE) measureTimes.push_back(time);
}

void BeatGrid::AdvanceTo(float time) {
    // With measures at 0, 2 and 4, time 2.0 stops at index 1 and 2.1 at index 2.
    while (currentMeasureIndex <= lastMeasureIndex && time > measureTimes[currentMeasureIndex]) {
        ++currentMeasureIndex;
    }
}

// Gives the index of the first measure after the note, but never one before the cursor.
int32_t BeatGrid::GetBeatIndexAt(const Note& note) const {
    int32_t index = std::max(currentMeasureIndex, 0);
    const int32_t count = static_cast<int32_t>(measureTimes.size());
    while (index < count && measureTimes[index] <= note.time) ++index;
    return index;
}

}  // namespace zanvel
