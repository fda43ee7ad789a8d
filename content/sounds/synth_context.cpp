#include "content/sounds/synth_context.h"

#include <cmath>

namespace sh {

SynthContext::SynthContext(std::string_view soundName, int variantNumber, float pitchScale)
    : variant(variantNumber), pitch(pitchScale) {
    // FNV-1a of the name, so every sound draws its own numbers whatever order they build in.
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : soundName) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    seed = h ^ (static_cast<std::uint64_t>(variantNumber) * 0xD6E8FEB86659FD93ull);
    // Takes of one sound differ a little in pitch too, as real ones do.
    if (variantNumber != 0) pitch *= std::pow(2.0f, dsp::WhiteNoise(seed).range(-1.0f, 1.0f) / 12.0f);
}

} // namespace sh
