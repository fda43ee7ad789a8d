#include "runtime/render/mip_chain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sh {
namespace {

struct SrgbTables {
    std::array<float, 256> toLinear{};
    // Linear light in 4096 steps back to the byte: fine enough that a flat colour keeps its byte.
    std::array<std::uint8_t, 4097> toByte{};
};

const SrgbTables& srgbTables() {
    static const SrgbTables tables = [] {
        SrgbTables t;
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t.toLinear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        for (int i = 0; i <= 4096; ++i) {
            const float l = static_cast<float>(i) / 4096.0f;
            const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
            t.toByte[i] = static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0f), 0L, 255L));
        }
        return t;
    }();
    return tables;
}

// Writes the level below a width x height picture into `out`, reusing its room.
void halve(const std::uint8_t* px, int width, int height, bool srgb, MipLevel& out) {
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const int stepX = width > 1 ? 2 : 1, stepY = height > 1 ? 2 : 1;
    const float share = 1.0f / static_cast<float>(stepX * stepY);
    const SrgbTables& t = srgbTables();
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::array<float, 4> sum{};
            for (int dy = 0; dy < stepY; ++dy)
                for (int dx = 0; dx < stepX; ++dx) {
                    const std::uint8_t* p =
                        px + ((static_cast<std::size_t>(y) * stepY + dy) * width + x * stepX + dx) * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += srgb ? t.toLinear[p[c]] : static_cast<float>(p[c]);
                    sum[3] += p[3];
                }
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 3; ++c)
                q[c] = srgb ? t.toByte[static_cast<std::size_t>(std::lround(sum[c] * share * 4096.0f))]
                            : static_cast<std::uint8_t>(std::lround(sum[c] * share));
            q[3] = static_cast<std::uint8_t>(std::lround(sum[3] * share));
        }
}

} // namespace

void eachMipLevel(const std::uint8_t* rgba, int width, int height, bool srgb,
                  const std::function<void(int level, const MipLevel&)>& use) {
    if (!rgba || width < 1 || height < 1) return;
    // Two rooms taken in turns, the first sized for level 1: each level is written over the
    // one two above it, so the whole chain costs those two blocks and nothing is freed between.
    std::array<MipLevel, 2> rooms;
    rooms[0].rgba.reserve(static_cast<std::size_t>(std::max(1, width / 2)) * std::max(1, height / 2) * 4);
    rooms[1].rgba.reserve(static_cast<std::size_t>(std::max(1, width / 4)) * std::max(1, height / 4) * 4);
    const std::uint8_t* above = rgba;
    for (int level = 1; width > 1 || height > 1; ++level) {
        MipLevel& next = rooms[(level - 1) % 2];
        halve(above, width, height, srgb, next);
        use(level, next);
        above = next.rgba.data();
        width = next.width;
        height = next.height;
    }
}

std::vector<MipLevel> mipChain(const std::uint8_t* rgba, int width, int height, bool srgb) {
    std::vector<MipLevel> levels;
    eachMipLevel(rgba, width, height, srgb, [&](int, const MipLevel& l) { levels.push_back(l); });
    return levels;
}

} // namespace sh
