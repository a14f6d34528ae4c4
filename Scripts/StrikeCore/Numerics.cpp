/*
 * Draws random numbers and narrows floating-point values without leaving the defined range of the
 * target type. The three RandomRange overloads share one process-wide engine, and a draw holds its
 * mutex, so concurrent callers take turns. Both CeilToInt overloads round up in double and end in
 * one saturating conversion.
 */
#include "StrikeCore/Numerics.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <stdexcept>

namespace StrikeCore {

namespace {

// The one generator every RandomRange call shares, seeded from the clock on first use.
struct SharedRandom {
    std::mutex lock;
    std::mt19937_64 engine{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static SharedRandom& Instance() {
        static SharedRandom instance;
        return instance;
    }
};

double NextUnit() {
    auto& random = SharedRandom::Instance();
    std::lock_guard guard(random.lock);
    return std::generate_canonical<double, 53>(random.engine);
}

// Casting NaN or an out-of-range double to an integer is undefined, so those cases are answered
// before the cast: 3e9 gives 2147483647.
std::int32_t SaturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t Numerics::CeilToInt(float value) { return SaturateToInt32(std::ceil(static_cast<double>(value))); }
std::int32_t Numerics::CeilToInt(double value) { return SaturateToInt32(std::ceil(value)); }

float Numerics::RandomRange(float min, float max) {
    float r = static_cast<float>(NextUnit());
    if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);  // rounding to float must not reach 1
    return min + (max - min) * r;
}

double Numerics::RandomRange(double min, double max) { return min + (max - min) * NextUnit(); }

std::int32_t Numerics::RandomRange(std::int32_t min, std::int32_t max) {
    if (min > max) throw std::out_of_range("RandomRange: min is greater than max");
    // An empty range would hand the distribution an upper bound below its lower one, so it is
    // answered here without a draw.
    if (min == max) return min;
    auto& random = SharedRandom::Instance();
    std::lock_guard guard(random.lock);
    // Both bounds of the distribution are inclusive, hence the minus one: min 1 and max 4 draw 1,
    // 2 or 3.
    std::uniform_int_distribution<std::int64_t> draw(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<std::int32_t>(draw(random.engine));
}

float Numerics::ToSingle(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // 1e39 becomes infinity here; NaN fails both comparisons and reaches the cast.
    if (value > largest) return std::numeric_limits<float>::infinity();
    if (value < -largest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);  // in range (or NaN): well defined
}

}  // namespace StrikeCore
