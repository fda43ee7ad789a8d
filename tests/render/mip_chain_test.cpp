// The CPU-made mipmap chain: the sizes the GL expects of a complete chain, texels that are the
// mean of what they cover, sRGB averaged in linear light, and flat colours kept exactly.
#include "runtime/render/mip_chain.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace sh {
namespace {

std::vector<std::uint8_t> flat(int w, int h, std::array<std::uint8_t, 4> c) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), c.begin(), c.end());
    return px;
}

TEST(MipChain, LevelsHalveDownToOneTexelAsACompleteChainMust) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const auto px = flat(c.w, c.h, {10, 20, 30, 40});
        const auto levels = mipChain(px.data(), c.w, c.h, false);
        std::vector<std::pair<int, int>> sizes;
        for (const MipLevel& l : levels) {
            sizes.emplace_back(l.width, l.height);
            EXPECT_EQ(l.rgba.size(), static_cast<std::size_t>(l.width) * l.height * 4);
        }
        EXPECT_EQ(sizes, c.sizes) << c.w << " x " << c.h;
    }
}

TEST(MipChain, EachTexelIsTheMeanOfWhatItCovers) {
    // A 2 x 2 of black, white, red and clear: the one texel below is their mean.
    const std::vector<std::uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0};
    const auto linear = mipChain(px.data(), 2, 2, false);
    ASSERT_EQ(linear.size(), 1u);
    EXPECT_EQ(linear[0].rgba, (std::vector<std::uint8_t>{128, 64, 64, 191}));

    // Along an edge one texel wide, two texels are averaged, not four.
    const std::vector<std::uint8_t> column = {0, 0, 0, 0, 200, 100, 50, 250};
    const auto halfColumn = mipChain(column.data(), 1, 2, false);
    ASSERT_EQ(halfColumn.size(), 1u);
    EXPECT_EQ(halfColumn[0].rgba, (std::vector<std::uint8_t>{100, 50, 25, 125}));
}

TEST(MipChain, SrgbIsAveragedInLinearLightAndFlatColoursKeepTheirBytes) {
    // Black beside white: half the light is byte 188 in sRGB, not the 128 a byte mean gives.
    const std::vector<std::uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255};
    const auto srgb = mipChain(px.data(), 2, 1, true);
    ASSERT_EQ(srgb.size(), 1u);
    EXPECT_NEAR(srgb[0].rgba[0], 188, 1);
    EXPECT_EQ(srgb[0].rgba[3], 255) << "alpha is linear";
    for (int v = 0; v < 256; v += 15) {
        const auto px2 = flat(4, 4, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v), 7, 99});
        for (const MipLevel& l : mipChain(px2.data(), 4, 4, true))
            EXPECT_EQ(std::vector<std::uint8_t>(l.rgba.begin(), l.rgba.begin() + 4),
                      (std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v), 7, 99}))
                << "byte " << v;
    }
}

} // namespace
} // namespace sh
