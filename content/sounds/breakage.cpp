// Things breaking: glass, ceramic and wood, and metal struck hard.
#include "content/sounds/layers.h"
#include "content/sounds/recipes.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/oscillator.h"

#include <cmath>

namespace sh {
namespace {

using dsp::Sound;

// A material shatters as one crack and then many pieces, each ringing on its own modes and
// landing a little later; the rate of landings falls off with time.
struct Shatter {
    float seconds;
    int pieces;
    float lowHz, highHz, ringTau;
    float spreadTau; // how long the pieces keep landing
    float crunchHz, crunchGain;
    float bodyHz, bodyGain;
};

Sound shatter(const SynthContext& c, const Shatter& m) {
    Sound s = c.sound(m.seconds);
    auto rng = c.white(1);
    layers::noiseBurst(c, s, 0, 0.25f, 0.0005f, 0.04f, m.crunchHz, 0.5f, m.crunchGain, 2);
    if (m.bodyGain > 0) layers::thump(c, s, 0, 0.2f, m.bodyHz * 1.5f, m.bodyHz, 0.04f, m.bodyGain);
    for (int i = 0; i < m.pieces; ++i) {
        const float at = -m.spreadTau * std::log(1.0f - 0.95f * rng.uniform());
        const float size = rng.range(0.2f, 1.0f); // small pieces ring higher and quieter
        const float gain = 0.5f * size * std::exp(-at / (m.spreadTau * 2));
        auto modes =
            layers::randomModes(rng, 3, c.hz(m.lowHz / size * 0.4f + m.lowHz * 0.6f), c.hz(m.highHz), m.ringTau, gain);
        dsp::strike(s, at, modes, rng.range(0.0f, 6.28f));
        layers::noiseBurst(c, s, at, 0.02f, 0.0003f, 0.003f, m.highHz * 0.7f, 1.0f, gain * 0.8f, 100 + i);
    }
    s.fadeEnds();
    return s;
}

Sound glassBreak(const SynthContext& c) { return shatter(c, {1.4f, 46, 2200, 8000, 0.06f, 0.18f, 5000, 1.0f, 0, 0}); }

Sound ceramicBreak(const SynthContext& c) {
    return shatter(c, {1.0f, 30, 1200, 4200, 0.025f, 0.12f, 2200, 1.3f, 300, 0.5f});
}

Sound woodBreak(const SynthContext& c) {
    Sound s = c.sound(0.9f);
    auto rng = c.white(1);
    layers::thump(c, s, 0, 0.25f, 180, 90, 0.06f, 0.9f);
    // Splintering: a run of dull cracks, each a short band of noise and a woody knock.
    float at = 0;
    for (int i = 0; i < 9; ++i) {
        const float gain = std::exp(-at / 0.15f);
        layers::noiseBurst(c, s, at, 0.08f, 0.0005f, rng.range(0.008f, 0.02f), rng.range(500, 1800), 0.9f, gain,
                           10 + i);
        dsp::strike(s, at, layers::randomModes(rng, 3, c.hz(250), c.hz(900), 0.018f, 0.35f * gain));
        at += rng.range(0.015f, 0.07f);
    }
    layers::rumble(c, s, 0, 0.6f, 0.12f, 1200, 300, 0.3f, 3); // pieces settling
    s.fadeEnds();
    return s;
}

Sound metalImpact(const SynthContext& c) {
    Sound s = c.sound(1.6f);
    auto rng = c.white(1);
    // A thick plate: inharmonic partials that ring a long time.
    const float base = c.hz(rng.range(420, 520));
    const float ratios[] = {1.0f, 1.59f, 2.14f, 2.30f, 2.65f, 3.16f, 3.65f, 4.06f};
    std::vector<dsp::Mode> modes;
    for (int i = 0; i < 8; ++i)
        modes.push_back({base * ratios[i] * rng.range(0.99f, 1.01f), rng.range(0.3f, 0.7f) / (1 + i * 0.3f),
                         0.45f / (1 + i * 0.25f)});
    dsp::strike(s, 0, modes);
    layers::noiseBurst(c, s, 0, 0.05f, 0.0002f, 0.005f, 3500, 0.7f, 1.2f, 2);
    layers::thump(c, s, 0, 0.1f, 220, 150, 0.02f, 0.4f);
    s.fadeEnds();
    return s;
}

const NamedRecipe table[] = {
    {"glass_break", glassBreak},
    {"ceramic_break", ceramicBreak},
    {"wood_break", woodBreak},
    {"metal_impact", metalImpact},
};

} // namespace

std::span<const NamedRecipe> breakageSounds() { return table; }

} // namespace sh
