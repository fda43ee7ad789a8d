// Explosions, fire and grenades.
#include "content/sounds/layers.h"
#include "content/sounds/recipes.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/oscillator.h"

#include <cmath>

namespace sh {
namespace {

using dsp::Sound;

void blast(const SynthContext& c, Sound& s, float seconds, float depthHz, float tau, float brightness) {
    layers::thump(c, s, 0, seconds * 0.5f, depthHz * 2.2f, depthHz, tau * 0.4f, 1.2f);
    layers::noiseBurst(c, s, 0, 0.1f, 0.0005f, 0.015f, 2500 * brightness, 0.5f, 0.9f, 1);
    layers::rumble(c, s, 0, seconds, tau, 3000 * brightness, 120, 1.6f, 2);
    // Rolling back from the walls.
    auto brown = c.brown(3);
    // Starts 50 ms late and swells for 80 ms, so the echo peaks 0.13 s in, behind the blast, and
    // outlasts it with a time constant half as long again.
    s.add(0.05f, seconds - 0.05f,
          [&](float t) { return brown.next() * dsp::attackDecay(t, 0.08f, tau * 1.5f) * 0.5f; });
}

Sound explosionBarrel(const SynthContext& c) {
    Sound s = c.sound(2.4f);
    blast(c, s, 2.4f, 32, 0.45f, 0.8f);
    // The drum itself: a big dull metal ring and debris raining down.
    auto rng = c.white(4);
    dsp::strike(s, 0.01f, layers::randomModes(rng, 6, c.hz(140), c.hz(620), 0.35f, 0.15f));
    // All the debris draws from the same rng as the drum, in sequence, so an added or removed draw
    // changes every later hit. Pieces landing up to 1.6 s leave room to ring before the buffer
    // ends at 2.4 s.
    for (int i = 0; i < 8; ++i) {
        float at = rng.range(0.3f, 1.6f);
        dsp::strike(s, at, layers::randomModes(rng, 3, c.hz(900), c.hz(3500), 0.05f, 0.12f * rng.uniform()));
    }
    s.fadeEnds();
    return s;
}

Sound grenadeExplosion(const SynthContext& c) {
    Sound s = c.sound(1.8f);
    blast(c, s, 1.8f, 45, 0.3f, 1.3f);
    auto rng = c.white(4);
    // Each grain has its own stream, 10 to 21, clear of the 1 to 4 used above.
    for (int i = 0; i < 12; ++i) // shrapnel and grit
        layers::noiseBurst(c, s, rng.range(0.15f, 1.0f), 0.03f, 0.0003f, 0.004f, rng.range(2000, 6000), 1.0f,
                           0.15f * rng.uniform(), 10 + i);
    s.fadeEnds();
    return s;
}

// Renders 3.25 s and folds the last 0.25 s onto the start, leaving a loop of 3 s.
Sound fireLoop(const SynthContext& c) {
    const float period = 3.0f, overlap = 0.25f;
    Sound s = c.sound(period + overlap);
    // The roar: low-passed pink noise, breathing slowly.
    auto pink = c.pink(1);
    auto low = dsp::Biquad::lowpass(c.hz(700), 0.7f, static_cast<float>(c.rate));
    s.add(0, period + overlap, [&](float t) {
        // The product of the sines lies within -1 and 1, so the level moves between 0.5 and 1. Two
        // unrelated periods keep the breathing from sounding like a plain tremolo.
        const float breathe = 0.75f + 0.25f * std::sin(2 * dsp::pi * t / 1.5f) * std::sin(2 * dsp::pi * t / 0.37f);
        return low.process(pink.next()) * breathe * 1.6f;
    });
    // Crackles: sparse short snaps.
    auto rng = c.white(2);
    for (int i = 0; i < 40; ++i)
        layers::noiseBurst(c, s, rng.range(0, period + overlap), 0.02f, 0.0002f, rng.range(0.001f, 0.004f),
                           rng.range(1500, 5000), 1.2f, rng.range(0.1f, 0.5f), 10 + i);
    // No fadeEnds here: it would put a dip in the sound at each repeat. A crackle cut off by the
    // buffer's end is faded out by this crossfade.
    s.makeLoop(overlap);
    return s;
}

Sound grenadeThrow(const SynthContext& c) {
    Sound s = c.sound(0.7f);
    layers::click(c, s, 0, 4200, 0.6f, 1); // pin
    auto rng = c.white(2);
    dsp::strike(s, 0.02f, layers::randomModes(rng, 2, c.hz(3000), c.hz(4500), 0.08f, 0.15f)); // spoon
    layers::swish(c, s, 0.15f, 0.4f, 500, 2200, 1.0f, 3);
    s.fadeEnds();
    return s;
}

const NamedRecipe table[] = {
    {"explosion_barrel", explosionBarrel},
    {"explosion_grenade", grenadeExplosion},
    {"fire_loop", fireLoop},
    {"grenade_throw", grenadeThrow},
};

} // namespace

// The span refers to the static table, so it stays valid while the program runs.
std::span<const NamedRecipe> explosionSounds() { return table; }

} // namespace sh
