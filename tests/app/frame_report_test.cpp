// The frame-time summary the game prints with --frame-times: nearest-rank percentiles over the
// frames after the warm-up, whatever order the frames came in.
#include "app/frame_report.h"
#include "app/options.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace sh {
namespace {

// Feeds known frame lists to summarizeFrameTimes, checks the wording of describeFrameTimes, and
// checks how the options for the summary and the render scale are parsed. The helper's list runs
// from 100 down to 1: of each mirrored pair of indices, such as 2 and 97, exactly one is even, so
// each pair is swapped once. A summary that took frames in arrival order would therefore get the
// percentiles wrong.
std::vector<double> oneToHundredShuffled() {
    std::vector<double> v(100);
    std::iota(v.begin(), v.end(), 1.0);
    for (std::size_t i = 0; i < v.size(); i += 2) std::swap(v[i], v[v.size() - 1 - i]);
    return v;
}

TEST(FrameReport, PercentilesOfTheCountedFrames) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        std::size_t skip;
        FrameTimeSummary expected;
    };
    std::vector<double> slowStart = {500, 400, 10, 12, 11};
    std::vector<double> hundred = oneToHundredShuffled();
    std::vector<double> hundredAfterStall = hundred;
    hundredAfterStall.insert(hundredAfterStall.begin(), 1000);
    // Ranks are rounded up with no averaging: skipping 2 of slowStart leaves 10, 12, 11, whose
    // median is rank ceil(1.5) = 2, so 11, and whose p99 is rank ceil(2.97) = 3, so 12.
    const Case cases[] = {
        {"the warm-up frames are not counted", slowStart, 2, {3, 11, 12, 12}},
        {"a hundred frames: the 50th and the 99th", hundred, 0, {100, 50, 99, 100}},
        {"a stall in the warm-up is no worst frame", hundredAfterStall, 1, {100, 50, 99, 100}},
        {"one frame is every figure", {7}, 0, {1, 7, 7, 7}},
        {"nothing left after the warm-up", slowStart, 5, {0, 0, 0, 0}},
        {"no frames at all", {}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const FrameTimeSummary s = summarizeFrameTimes(c.ms, c.skip);
        EXPECT_EQ(s.frames, c.expected.frames) << c.what;
        EXPECT_DOUBLE_EQ(s.medianMs, c.expected.medianMs) << c.what;
        EXPECT_DOUBLE_EQ(s.p99Ms, c.expected.p99Ms) << c.what;
        EXPECT_DOUBLE_EQ(s.worstMs, c.expected.worstMs) << c.what;
    }
}

TEST(FrameReport, TheLineNamesEveryFigure) {
    // Figures print with two decimals, so 40.5 becomes 40.50.
    const std::string line = describeFrameTimes({540, 31.25, 40.5, 52}, 60);
    EXPECT_EQ(line, "frame times over 540 frames after the first 60: median 31.25 ms, p99 40.50 ms, worst 52.00 ms");
}

TEST(FrameReport, AskedForOnTheCommandLineWithTheRenderScale) {
    const char* with[] = {"shatterhouse", "--frame-times", "--render-scale", "0.75"};
    const char* without[] = {"shatterhouse"};
    const ParsedOptions asked = parseOptions(4, with);
    ASSERT_EQ(asked.exitCode, -1) << asked.message;
    EXPECT_TRUE(asked.options.frameTimes);
    EXPECT_EQ(asked.options.renderScale, 0.75f);
    EXPECT_FALSE(parseOptions(1, without).options.frameTimes);
    EXPECT_FALSE(parseOptions(1, without).options.renderScale);
    // 0.4 and 1.5 are well-formed numbers refused for their range, while half is not a number.
    for (const char* bad : {"0.4", "1.5", "half"}) {
        const char* args[] = {"shatterhouse", "--render-scale", bad};
        EXPECT_EQ(parseOptions(3, args).exitCode, 2) << bad;
    }
}

} // namespace
} // namespace sh
