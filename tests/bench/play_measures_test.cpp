// The figures the play benchmarks report: frames come in the order they were played, and a
// percentile is read from them sorted, never by where a frame happens to stand.
#include "bench/play_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace sh::bench {
namespace {

TEST(PlayMeasures, PercentilesAreReadFromTheSortedFrames) {
    std::vector<double> rising(200);
    std::iota(rising.begin(), rising.end(), 1.0);
    std::vector<double> falling(rising.rbegin(), rising.rend());
    std::vector<double> spikeFirst = rising;
    std::rotate(spikeFirst.rbegin(), spikeFirst.rbegin() + 1, spikeFirst.rend()); // the slowest frame first
    struct Case {
        const char* what;
        const std::vector<double>& frames;
    };
    const Case cases[] = {
        {"frames getting slower", rising}, {"frames getting faster", falling}, {"the slowest frame first", spikeFirst}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(percentile(c.frames, 99), 199);
        EXPECT_EQ(percentile(c.frames, 100), 200);
        EXPECT_EQ(percentile(c.frames, 0), 1);
        EXPECT_EQ(median(c.frames), 101);
    }
    EXPECT_EQ(percentile({}, 99), 0);
    EXPECT_EQ(percentile({7}, 99), 7);
}

} // namespace
} // namespace sh::bench
