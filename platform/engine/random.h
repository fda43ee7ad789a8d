#pragma once
// The game's one random source. Seeded once at start-up (--seed), so a run repeats exactly.
#include <cstdint>

namespace sh {

struct Random {
    static void seed(std::uint64_t seed);
    static float value();                     // [0, 1]
    static float range(float min, float max); // [min, max]
    static int range(int min, int max);       // [min, max), or min when max <= min
    static bool chance(float probability);
};

struct Noise {
    // Smooth 2D gradient noise in [0, 1], the same for the same inputs on every run.
    static float perlin(float x, float y);
};

} // namespace sh
