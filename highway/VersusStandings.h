#pragma once
// The arithmetic of the versus read-outs: ranks of totals sorted highest first (equal totals share
// a rank, the next different total takes the next number: 1, 1, 2), the song progress fraction and
// the tug-of-war needle's angle. Kept apart from the displays so it is checked without a scene.
#include <string>
#include <vector>

namespace zanvel::VersusStandings {

// The full-deflection difference of the needle: a lead of this much or more leans it all the way.
inline constexpr int fullDeflection = 20000;
// The progress bar's width and the marker's height below it, in the overlay's canvas units.
inline constexpr float progressWidth = 475.0f;
inline constexpr float markerY = -32.0f;

// One rank per total; the totals must be sorted highest first.
std::vector<int> Ranks(const std::vector<int>& sortedTotals);
// Song time over song length, within 0 to 1; 0 for a song of no length.
float Progress(double songTime, double songLength);
// The progress-end marker's x for a progress fraction, from the bar's centre.
inline float MarkerX(float progress) { return progress * progressWidth - progressWidth / 2; }
// Degrees: towards player 1 (positive) when player 1 leads, 0 for equal totals.
float NeedleAngle(float maximumAngle, int total1, int total2);
// Whole number with "," between groups of three digits, whatever the locale.
std::string GroupThousands(long long value);

}  // namespace zanvel::VersusStandings
