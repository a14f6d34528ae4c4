/*
 * Stateless arithmetic and text formatting for the versus read-outs, so the functions can be
 * called in any order.
 */
#include "highway/VersusStandings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zanvel::VersusStandings {

std::vector<int> Ranks(const std::vector<int>& sortedTotals) {
    std::vector<int> ranks;
    ranks.reserve(sortedTotals.size());
    int rank = 1;
    for (size_t i = 0; i < sortedTotals.size(); ++i) {
        // Only neighbours are compared, so unsorted totals such as 5, 3, 5 would give the two
        // equal ones ranks 1 and 3.
        if (i > 0 && sortedTotals[i] != sortedTotals[i - 1]) ++rank;
        ranks.push_back(rank);
    }
    return ranks;
}

float Progress(double songTime, double songLength) {
    // The negated test also sends a NaN length to 0.
    if (!(songLength > 0.0)) return 0.0f;
    return static_cast<float>(std::clamp(songTime / songLength, 0.0, 1.0));
}

float NeedleAngle(float maximumAngle, int total1, int total2) {
    // Subtracted as doubles, because the difference of two ints can overflow int.
    const double difference = std::abs(static_cast<double>(total1) - static_cast<double>(total2));
    const float angle = maximumAngle * static_cast<float>(std::clamp(difference / fullDeflection, 0.0, 1.0));
    return total1 < total2 ? -angle : angle;
}

std::string GroupThousands(long long value) {
    const bool negative = value < 0;
    // Adding 1 before negating keeps the smallest long long in range: -5 becomes 4, then 5.
    std::string digits = std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace zanvel::VersusStandings
