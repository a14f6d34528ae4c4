#pragma once
// Integer ceiling, random numbers in a range and clamping.
#include <cstdint>

namespace StrikeCore {

class Numerics {
public:
    // The smallest integer not less than `value`. Values whose ceiling lies outside the 32-bit
    // range saturate at its ends; NaN gives 0.
    static std::int32_t CeilToInt(float value);
    static std::int32_t CeilToInt(double value);

    // min + (max - min) × r with r drawn uniformly from [0, 1), computed in the argument's type.
    static float RandomRange(float min, float max);
    static double RandomRange(double min, double max);
    // A uniformly drawn n with min <= n < max; min == max gives min. Throws std::out_of_range
    // when min is greater than max.
    static std::int32_t RandomRange(std::int32_t min, std::int32_t max);

    // Narrows as the game's stored numbers always have: a value beyond the float range becomes an
    // infinity of its sign instead of being undefined.
    static float ToSingle(double value);

    // `min` when value < min, else `value` when value <= max, else `max`, comparing `min` first:
    // with min above max, values below min give min and all others max.
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) return min;
        if (value <= max) return value;
        return max;
    }
    // A NaN counts as less than everything and gives `min`.
    static float Clamp(float value, float min, float max) { return ClampReal(value, min, max); }
    static double Clamp(double value, double min, double max) { return ClampReal(value, min, max); }

private:
    template <class T>
    static T ClampReal(T value, T min, T max) {
        if (!(value >= min)) return min;  // also catches NaN
        if (value <= max) return value;
        return max;
    }
};

}  // namespace StrikeCore
