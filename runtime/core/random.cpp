// One seeded generator for the whole game. The mapping from raw bits to ranges is our own
// rather than the standard distributions', whose results differ between library versions:
// a seed must replay the same run everywhere.
#include "platform/engine/random.h"

#include <random>

namespace sh {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(1);
    return e;
}
double unit() { return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740991.0); } // [0, 1]
} // namespace

void Random::seed(std::uint64_t seed) { engine().seed(seed); }

float Random::value() { return static_cast<float>(unit()); }

float Random::range(float min, float max) { return static_cast<float>(min + (max - min) * unit()); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine()();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

bool Random::chance(float probability) { return unit() < probability; }

} // namespace sh
