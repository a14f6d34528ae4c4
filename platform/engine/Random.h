#pragma once
// The game's one shared random source: integer ranges [min, max) and float ranges [min, max],
// seedable so that tests (and code that reseeds it on purpose) get a known sequence.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { generator().seed(seed); }
    // min when max <= min.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(generator());
    }
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(generator());
    }

private:
    static std::mt19937& generator() {
        static std::mt19937 engine(5489u);
        return engine;
    }
};

}  // namespace engine
