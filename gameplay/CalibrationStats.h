#pragma once
// One note of a calibration run and the statistics of a run's hits: how late (positive) or early the
// player answered on average, with hits further than one standard deviation from the mean left out.
#include <span>

namespace zanvel {

struct CalNote {
    double time = 0;     // seconds from the start of the run
    double hitTime = 0;  // seconds; 0 while not hit
    bool hit = false;
};

class CalibrationStats {
public:
    // The average of hitTime - time over the hit notes; 0 when none.
    static double Mean(std::span<const CalNote> notes);
    // The sample standard deviation of the same offsets; 0 when fewer than two notes were hit.
    static double StdDev(std::span<const CalNote> notes);
    // The average of the offsets within [mean - deviation, mean + deviation]; 0 with fewer than two
    // hits, where the deviation means nothing.
    static double FilteredMean(std::span<const CalNote> notes);
    // The stored offset in whole milliseconds: the filtered mean in single precision, times 1000,
    // rounded up. Single precision keeps "30 ms late" at 30 where a double would round up to 31.
    static int ResultMs(std::span<const CalNote> notes);
};

}  // namespace zanvel
