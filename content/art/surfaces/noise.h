#pragma once
// Seeded, tileable noise for textures: value noise on a lattice that wraps every `period`
// cells, so a texture built from it repeats without a seam.
#include <cstdint>

namespace sh::art {

// Smooth noise in [0, 1] at (x, y) in lattice cells.
float valueNoise(float x, float y, int period, std::uint32_t seed);
// Octaves of valueNoise, each twice the frequency and `gain` the weight; in [0, 1].
float fractalNoise(float x, float y, int period, std::uint32_t seed, int octaves = 4, float gain = 0.5f);
// Distance to the nearest of one jittered point per cell (cellular look), about 0..1.
float cellNoise(float x, float y, int period, std::uint32_t seed);

} // namespace sh::art
