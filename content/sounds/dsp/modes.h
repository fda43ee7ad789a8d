#pragma once
// Struck resonant modes: what glass, ceramic and metal sound like when hit. Each mode is a
// decaying sine; a rotating phasor makes one mode cost a few multiplies per sample.
#include "content/sounds/dsp/sound.h"

#include <cmath>
#include <vector>

namespace sh::dsp {

struct Mode {
    float freq;  // Hz
    float gain;  // peak amplitude
    float decay; // time constant, seconds
};

// Adds the ring of `modes`, struck at `at` seconds, to `sound`; each mode stops when it has
// faded below -80 dB or at the end of the sound.
inline void strike(Sound& sound, float at, const std::vector<Mode>& modes, float phase = 0) {
    const float rate = static_cast<float>(sound.rate);
    const std::size_t start = sound.index(at);
    for (const Mode& m : modes) {
        if (m.freq <= 0 || m.freq >= rate * 0.45f) continue;
        const double w = 2.0 * 3.14159265358979 * m.freq / rate;
        const double fall = std::exp(-1.0 / (m.decay * rate));
        const double cr = std::cos(w) * fall, ci = std::sin(w) * fall;
        double re = std::cos(phase) * m.gain, im = std::sin(phase) * m.gain;
        const std::size_t count = static_cast<std::size_t>(m.decay * rate * 9.2); // e^-9.2 = -80 dB
        const std::size_t end = std::min(sound.samples.size(), start + count);
        for (std::size_t i = start; i < end; ++i) {
            sound.samples[i] += static_cast<float>(im);
            const double nr = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nr;
        }
    }
}

} // namespace sh::dsp
