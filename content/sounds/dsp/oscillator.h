#pragma once
// Phase-accumulating oscillators; the frequency may change every sample (sweeps, vibrato, FM).
#include <cmath>

namespace sh::dsp {

class Oscillator {
public:
    explicit Oscillator(float rate, float phase = 0) : rate_(rate), phase_(phase) {}

    float sine(float freq) { return std::sin(6.28318531f * advance(freq)); }
    float saw(float freq) { return 2.0f * advance(freq) - 1.0f; }
    float square(float freq, float duty = 0.5f) { return advance(freq) < duty ? 1.0f : -1.0f; }
    float triangle(float freq) {
        float p = advance(freq);
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }
    // Two-operator FM: a sine carrier whose phase the modulator pushes by `index` radians.
    float fm(float carrier, float ratio, float index) {
        float m = std::sin(6.28318531f * modPhase_) * index;
        modPhase_ += carrier * ratio / rate_;
        modPhase_ -= std::floor(modPhase_);
        return std::sin(6.28318531f * advance(carrier) + m);
    }

private:
    // The phase before this sample, then one sample on.
    float advance(float freq) {
        float p = phase_;
        phase_ += freq / rate_;
        phase_ -= std::floor(phase_);
        return p;
    }
    float rate_;
    float phase_;
    float modPhase_ = 0;
};

// Exponential glide from `from` to `to` Hz over `seconds`, held at `to` afterwards.
inline float sweep(float t, float from, float to, float seconds) {
    if (t >= seconds) return to;
    return from * std::pow(to / from, t / seconds);
}

} // namespace sh::dsp
