/*
 * Hashes integer lattice cells into repeatable values and builds smooth, layered and cellular
 * noise from them. Coordinates wrap before hashing, so opposite edges of a period agree. Nothing
 * is kept between calls: equal arguments give equal results.
 */
#include "content/art/surfaces/noise.h"

#include "content/art/geometry/seeded.h"

#include <algorithm>
#include <cmath>

namespace sh::art {
namespace {

// The second remainder lifts negatives into range: -1 with period 4 gives -1, then 3. A period of
// 0 or less turns wrapping off.
int wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

float lattice(int x, int y, int period, std::uint32_t seed) {
    std::uint32_t h = hash32(static_cast<std::uint32_t>(wrap(x, period)) * 73856093u ^
                             static_cast<std::uint32_t>(wrap(y, period)) * 19349663u ^ seed);
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return (h >> 8) * (1.0f / 16777216.0f);
}

float smooth(float t) { return t * t * (3 - 2 * t); }

} // namespace

float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed);
    float c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractalNoise(float x, float y, int period, std::uint32_t seed, int octaves, float gain) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, y, period, seed + 1013u * o) * weight;
        total += weight;
        weight *= gain;
        // The period doubles with the coordinates, so each octave still repeats over the same
        // span.
        x *= 2, y *= 2, period *= 2;
    }
    return sum / total;
}

float cellNoise(float x, float y, int period, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float best = 4;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = ix + dx, cy = iy + dy;
            // Only the hash wraps; cx and cy stay unwrapped so distances across the seam come out
            // right.
            float px = cx + lattice(cx, cy, period, seed), py = cy + lattice(cx, cy, period, seed ^ 0xabcdefu);
            best = std::min(best, std::hypot(px - x, py - y));
        }
    return std::min(best, 1.0f);
}

} // namespace sh::art
