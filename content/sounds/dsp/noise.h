#pragma once
// Seeded noise: the same seed gives the same samples on every machine and every run, which
// is what keeps a synthesised sound identical between builds.
#include <cstdint>

namespace sh::dsp {

// splitmix64: tiny, fast and fully defined by its seed.
class WhiteNoise {
public:
    explicit WhiteNoise(std::uint64_t seed) : state_(seed) {}
    std::uint64_t bits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float uniform() { return static_cast<float>(bits() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // [-1, 1)
    float next() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint64_t state_;
};

// Pink (1/f) noise from white, by Paul Kellet's economy filter; roughly [-1, 1].
class PinkNoise {
public:
    explicit PinkNoise(std::uint64_t seed) : white_(seed) {}
    float next() {
        float w = white_.next();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
    }

private:
    WhiteNoise white_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// Brown (1/f^2) noise: a leaky integral of white, for rumble.
class BrownNoise {
public:
    explicit BrownNoise(std::uint64_t seed) : white_(seed) {}
    float next() {
        last_ = 0.98f * last_ + 0.02f * white_.next() * 3.5f;
        return last_ * 3.0f;
    }

private:
    WhiteNoise white_;
    float last_ = 0;
};

} // namespace sh::dsp
