#pragma once
// A mono buffer being synthesised, with the mixing and finishing steps every recipe shares.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace sh::dsp {

struct Sound {
    int rate = 44100;
    std::vector<float> samples;

    Sound(int sampleRate, float seconds)
        : rate(sampleRate), samples(static_cast<std::size_t>(std::max(seconds, 0.0f) * sampleRate)) {}

    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
    std::size_t index(float seconds) const {
        return std::min(samples.size(), static_cast<std::size_t>(std::max(seconds, 0.0f) * rate));
    }
    float timeAt(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }

    // Adds fn(t) for t in [0, seconds) from `at` on, t measured from `at`.
    void add(float at, float seconds, const std::function<float(float)>& fn) {
        const std::size_t start = index(at), end = index(at + seconds);
        for (std::size_t i = start; i < end; ++i) samples[i] += fn(timeAt(i - start));
    }
    void mix(const Sound& other, float at, float gain = 1) {
        const std::size_t start = index(at);
        const std::size_t n = std::min(other.samples.size(), samples.size() - start);
        for (std::size_t i = 0; i < n; ++i) samples[start + i] += other.samples[i] * gain;
    }
    float peak() const {
        float p = 0;
        for (float s : samples) p = std::max(p, std::abs(s));
        return p;
    }
    // Scales so the loudest sample is `target`; a silent buffer stays silent.
    void normalize(float target) {
        const float p = peak();
        if (p <= 0) return;
        for (float& s : samples) s *= target / p;
    }
    // Short fades at both ends, so nothing starts or stops with a click.
    void fadeEnds(float inSeconds = 0.001f, float outSeconds = 0.01f) {
        const std::size_t in = std::min(samples.size(), index(inSeconds));
        const std::size_t out = std::min(samples.size(), index(outSeconds));
        for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (std::size_t i = 0; i < out; ++i)
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
    // Folds the last `overlap` seconds onto the start with an equal-power crossfade and drops
    // them, so the sound loops without a seam.
    void makeLoop(float overlap) {
        const std::size_t n = std::min(index(overlap), samples.size() / 2);
        const std::size_t keep = samples.size() - n;
        for (std::size_t i = 0; i < n; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            const float in = std::sin(x * 1.5707963f), out = std::cos(x * 1.5707963f);
            samples[i] = samples[i] * in + samples[keep + i] * out;
        }
        samples.resize(keep);
    }
};

} // namespace sh::dsp
