#pragma once
// The smaller levels of a picture's mipmap chain, made on the CPU. glGenerateMipmap on Mesa's
// software renderer compiles and runs a blit shader the first time, which was about a third of
// the first frame's time; a box filter here costs a few milliseconds for every picture a room has.
#include <cstdint>
#include <functional>
#include <vector>

namespace sh {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Levels 1, 2, ... down to 1 x 1, each half its parent's size (rounded down, never below 1),
// each texel the mean of the parent texels it covers (two or one along an edge of size 1). An
// sRGB picture is averaged in linear light, as the GL averages it; alpha is always linear.
std::vector<MipLevel> mipChain(const std::uint8_t* rgba, int width, int height, bool srgb);
// The same levels handed over one at a time (level 1 first), only a level and its parent ever
// held, so a large picture's chain costs a third of the picture and no copy of it.
void eachMipLevel(const std::uint8_t* rgba, int width, int height, bool srgb,
                  const std::function<void(int level, const MipLevel&)>& use);

} // namespace sh
