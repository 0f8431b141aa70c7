// The one seeded generator: every random draw of the engine and the game comes
// from here, so a headless run with the same seed and input repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void seed(uint64_t s) { engine_.seed(s); }

    // Uniform float in [min, max].
    float range(float min, float max) {
        std::uniform_real_distribution<float> d(min, max);
        return d(engine_);
    }
    // Uniform int in [min, max) (an empty range returns min).
    int range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(engine_);
    }
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
