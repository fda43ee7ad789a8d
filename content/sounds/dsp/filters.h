/*
 * Filters a signal one sample per call to process. Coefficients and the memory of past samples are
 * held apart: setLowpass, set and retune replace only the coefficients, so the output runs on from
 * its last values during a sweep. Use one instance per signal, because two signals through the
 * same one would mix their histories.
 */
#pragma once
// One-pole and biquad (RBJ cookbook) filters. Coefficients may be changed while running,
// which is how sweeps are made.
#include <algorithm>
#include <cmath>

namespace sh::dsp {

inline constexpr float pi = 3.14159265358979f;

class OnePole {
public:
    static OnePole lowpass(float cutoff, float rate) {
        OnePole f;
        f.setLowpass(cutoff, rate);
        return f;
    }
    static OnePole highpass(float cutoff, float rate) {
        OnePole f;
        f.setLowpass(cutoff, rate);
        f.high_ = true;
        return f;
    }
    void setLowpass(float cutoff, float rate) {
        // The share of the gap to the input closed per sample: 1000 Hz at a rate of 44100 gives 1
        // - exp(-0.1425), about 0.133. The clamp keeps it between 0 and 1, so y_ nears a steady
        // input without overshoot.
        a_ = 1.0f - std::exp(-2.0f * pi * std::clamp(cutoff, 1.0f, rate * 0.49f) / rate);
    }
    float process(float x) {
        y_ += a_ * (x - y_);
        // y_ is the low-passed signal in both modes; the high-pass is what remains of the input
        // without it.
        return high_ ? x - y_ : y_;
    }

private:
    float a_ = 1, y_ = 0;
    bool high_ = false;
};

class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass };

    static Biquad make(Type type, float freq, float q, float rate) {
        Biquad f;
        f.set(type, freq, q, rate);
        return f;
    }
    static Biquad lowpass(float freq, float q, float rate) { return make(Type::Lowpass, freq, q, rate); }
    static Biquad highpass(float freq, float q, float rate) { return make(Type::Highpass, freq, q, rate); }
    // Unity gain at the centre frequency.
    static Biquad bandpass(float freq, float q, float rate) { return make(Type::Bandpass, freq, q, rate); }

    void set(Type type, float freq, float q, float rate) {
        // Kept so that retune can move the frequency without being told the shape again.
        type_ = type;
        const float w = 2.0f * pi * std::clamp(freq, 10.0f, rate * 0.45f) / rate;
        // The floor on q prevents a division by zero. The clamped w stays between 0 and pi, so
        // alpha is positive and a0 below exceeds 1.
        const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
        float b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
        case Type::Lowpass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = b0;
            break;
        case Type::Highpass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = b0;
            break;
        case Type::Bandpass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
        }
        const float a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    void retune(float freq, float q, float rate) { set(type_, freq, q, rate); }

    float process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // Older values shift first; storing x or y earlier would overwrite what x2_ and y2_ need.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Type type_ = Type::Lowpass;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace sh::dsp
