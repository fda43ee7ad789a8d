#pragma once
// Amplitude shapes over time, in seconds.
#include <algorithm>
#include <cmath>

namespace sh::dsp {

inline float expDecay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }

// A linear rise over `attack`, then an exponential fall with time constant `tau`.
inline float attackDecay(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Attack, decay to the sustain level, hold until `held` seconds, then release.
struct Adsr {
    float attack = 0.01f, decay = 0.1f, sustain = 0.7f, release = 0.2f;

    float at(float t, float held) const {
        if (t < 0) return 0;
        auto sustained = [&](float u) {
            if (u < attack) return u / attack;
            u -= attack;
            if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
            return sustain;
        };
        if (t < held) return sustained(t);
        float level = sustained(held);
        return release > 0 ? level * std::max(0.0f, 1.0f - (t - held) / release) : 0.0f;
    }
    float length(float held) const { return held + release; }
};

// A smooth 0 -> 1 -> 0 bump over [0, length], for swishes and slides.
inline float bump(float t, float length) {
    if (t <= 0 || t >= length) return 0;
    float s = std::sin(3.14159265f * t / length);
    return s * s;
}

} // namespace sh::dsp
