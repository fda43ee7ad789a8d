// The seeded random source and gradient noise.
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace sh {
namespace {

// Checks that Random repeats its sequence for a seed and keeps its bounds, and that Noise::perlin
// is smooth, repeatable and between 0 and 1. Random keeps one shared state, so the tests seed it
// before drawing.
TEST(Random, SameSeedSameRun) {
    auto draw = [] {
        std::vector<float> out;
        // Each entry adds a float draw and an integer draw, so both kinds must repeat.
        for (int i = 0; i < 20; ++i) out.push_back(Random::value() + static_cast<float>(Random::range(0, 1000)));
        return out;
    };
    Random::seed(42);
    auto first = draw();
    Random::seed(42);
    EXPECT_EQ(first, draw());
    Random::seed(43);
    EXPECT_NE(first, draw());
}

TEST(Random, RangesKeepTheirBounds) {
    Random::seed(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3) << "the integer range excludes its maximum";
        ints.insert(v);
        float f = Random::range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The five values are -2 to 2; 2000 draws hit each of them.
    EXPECT_EQ(ints.size(), 5u);
    EXPECT_EQ(Random::range(5, 5), 5);
    // An empty or reversed range gives its minimum back.
    EXPECT_EQ(Random::range(5, 1), 5);
    EXPECT_EQ(Random::range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(Noise, SmoothRepeatableAndInRange) {
    float previous = Noise::perlin(0.0f, 0.3f);
    float lo = 1, hi = 0;
    for (int i = 1; i < 2000; ++i) {
        float x = i * 0.01f;
        float v = Noise::perlin(x, 0.3f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LT(std::fabs(v - previous), 0.05f) << "neighbouring points give neighbouring values";
        EXPECT_EQ(v, Noise::perlin(x, 0.3f));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        previous = v;
    }
    EXPECT_GT(hi - lo, 0.3f) << "the noise actually varies";
    // NaN gives the middle value, and coordinates far beyond the integer range must still give a
    // number.
    EXPECT_EQ(Noise::perlin(NAN, 1), 0.5f);
    EXPECT_GE(Noise::perlin(1e30f, -1e30f), 0.0f);
}

} // namespace
} // namespace sh
