#pragma once
// What a recipe gets to build its sound: the sample rate, its own seeded random source and
// the recipe's parameters (variant, pitch).
#include "content/sounds/dsp/noise.h"
#include "content/sounds/dsp/sound.h"

#include <cstdint>
#include <string_view>

namespace sh {

struct SynthContext {
    int rate = 44100;
    int variant = 0; // another take of the same sound: other random draws, slightly other pitch
    float pitch = 1; // multiplies every frequency
    std::uint64_t seed = 0;

    SynthContext(std::string_view soundName, int variant, float pitch);

    // A fresh noise stream; recipes number their streams so adding one leaves the rest alone.
    dsp::WhiteNoise white(int stream) const { return dsp::WhiteNoise(seed ^ (0xA24BAED4963EE407ull * (stream + 1))); }
    dsp::PinkNoise pink(int stream) const { return dsp::PinkNoise(seed ^ (0x9FB21C651E98DF25ull * (stream + 1))); }
    dsp::BrownNoise brown(int stream) const { return dsp::BrownNoise(seed ^ (0xC13FA9A902A6328Full * (stream + 1))); }
    dsp::Sound sound(float seconds) const { return dsp::Sound(rate, seconds); }
    float hz(float f) const { return f * pitch; }
};

} // namespace sh
