/*
 * Reduces a run's notes to one latency figure: Counts picks the hit notes, Offset gives each one's
 * lateness, Mean and StdDev set a band, and FilteredMean averages what lies inside it for
 * ResultMs.
 */
#include "gameplay/CalibrationStats.h"

#include <cmath>

namespace zanvel {

namespace {

// Goes by hitTime, not by the hit flag. Zero can stand for "not hit" because a run accepts no
// press before 1.5 s.
bool Counts(const CalNote& note) { return note.hitTime != 0.0; }
double Offset(const CalNote& note) { return note.hitTime - note.time; }

int HitCount(std::span<const CalNote> notes) {
    int count = 0;
    for (const CalNote& note : notes) count += Counts(note) ? 1 : 0;
    return count;
}

}  // namespace

double CalibrationStats::Mean(std::span<const CalNote> notes) {
    double sum = 0;
    int count = 0;
    for (const CalNote& note : notes) {
        if (!Counts(note)) continue;
        sum += Offset(note);
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

double CalibrationStats::StdDev(std::span<const CalNote> notes) {
    const int count = HitCount(notes);
    if (count < 2) return 0.0;
    const double mean = Mean(notes);
    double squares = 0;
    for (const CalNote& note : notes) {
        if (Counts(note)) squares += (Offset(note) - mean) * (Offset(note) - mean);
    }
    return std::sqrt(squares / (count - 1));
}

// Offsets of 10, 20, 30 and 100 ms have mean 40 and deviation about 40.8, so 100 falls outside the
// band and the result is 20.
double CalibrationStats::FilteredMean(std::span<const CalNote> notes) {
    // Decided by count, not by comparisons with a deviation that is not a number.
    if (HitCount(notes) < 2) return 0.0;
    const double mean = Mean(notes);
    const double deviation = StdDev(notes);
    double sum = 0;
    int count = 0;
    for (const CalNote& note : notes) {
        if (!Counts(note)) continue;
        const double offset = Offset(note);
        if (offset < mean - deviation || offset > mean + deviation) continue;
        sum += offset;
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

// Rounding up goes towards positive values: 12.3 ms becomes 13, but -12.3 ms becomes -12.
int CalibrationStats::ResultMs(std::span<const CalNote> notes) {
    return static_cast<int>(std::ceil(static_cast<float>(FilteredMean(notes)) * 1000.0f));
}

}  // namespace zanvel
