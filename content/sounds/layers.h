#pragma once
// Building blocks most recipes share: filtered noise bursts, pitch-swept thumps, clicks,
// swishes and struck objects bouncing to rest.
#include "content/sounds/dsp/modes.h"
#include "content/sounds/synth_context.h"

#include <vector>

namespace sh::layers {

// Band-passed noise, rising over `attack` and decaying with `tau`.
void noiseBurst(const SynthContext& c, dsp::Sound& s, float at, float seconds, float attack, float tau, float centreHz,
                float q, float gain, int stream);
// Low-passed noise with a falling cutoff: explosions' and shots' tails.
void rumble(const SynthContext& c, dsp::Sound& s, float at, float seconds, float tau, float fromHz, float toHz,
            float gain, int stream);
// A sine whose pitch glides down: the body of a shot, a footfall, a thud.
void thump(const SynthContext& c, dsp::Sound& s, float at, float seconds, float fromHz, float toHz, float tau,
           float gain);
// A very short bright transient: mechanisms, switches.
void click(const SynthContext& c, dsp::Sound& s, float at, float centreHz, float gain, int stream);
// Air moving past: band-passed noise whose centre glides, with a smooth swell.
void swish(const SynthContext& c, dsp::Sound& s, float at, float seconds, float fromHz, float toHz, float gain,
           int stream);
// Random inharmonic modes between lowHz and highHz.
std::vector<dsp::Mode> randomModes(dsp::WhiteNoise& rng, int count, float lowHz, float highHz, float decay, float gain);
// An object dropped: strikes of `modes` (scaled by `gain`) with a thud, bouncing `bounces`
// times with shrinking gaps and strength.
void bounce(const SynthContext& c, dsp::Sound& s, float at, const std::vector<dsp::Mode>& modes, int bounces,
            float firstGap, float restitution, float thudHz, float thudGain, int stream);

} // namespace sh::layers
