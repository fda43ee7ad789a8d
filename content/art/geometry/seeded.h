#pragma once
// Repeatable randomness for generators: a small counter-based generator and a hash, so a recipe
// and its seed always give the same art whatever else the game has drawn from its own Random.
#include <cstdint>
#include <string_view>

namespace sh::art {

inline std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

inline std::uint32_t hashName(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash32(h);
}

class Seeded {
public:
    explicit Seeded(std::uint32_t seed) : state_(seed * 0x9e3779b9u + 0x6a09e667u) {}
    std::uint32_t next() { return hash32(state_++ ^ 0x5bd1e995u); }
    float value() { return (next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    std::uint32_t state_;
};

} // namespace sh::art
