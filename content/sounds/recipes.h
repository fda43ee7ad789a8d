#pragma once
// The synthesised sounds, grouped by what makes them. Each recipe is a pure function of its
// context, so the same name, variant and pitch always give the same samples.
#include "content/sounds/synth_context.h"

#include <span>

namespace sh {

using SoundRecipe = dsp::Sound (*)(const SynthContext&);

struct NamedRecipe {
    const char* name;
    SoundRecipe make;
};

std::span<const NamedRecipe> weaponSounds();
std::span<const NamedRecipe> breakageSounds();
std::span<const NamedRecipe> explosionSounds();
std::span<const NamedRecipe> movementSounds();
std::span<const NamedRecipe> voiceSounds();
std::span<const NamedRecipe> propSounds();

} // namespace sh
