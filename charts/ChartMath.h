#pragma once
// Float to unsigned conversions that saturate instead of being undefined out of range.
#include <cmath>
#include <cstdint>

namespace zanvel {

inline uint32_t SaturatingToUInt32(double value) {
    if (!(value > 0.0)) return 0;  // negative and NaN
    if (value >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

inline int32_t SaturatingToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace zanvel
