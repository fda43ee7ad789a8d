#pragma once
// How long the frames of a run took, for --frame-times: the first frames (the scene's first
// uploads and layouts) are left out, the rest summed up as median, 99th percentile and worst.
#include <cstddef>
#include <string>
#include <vector>

namespace sh {

struct FrameTimeSummary {
    std::size_t frames = 0; // frames counted
    double medianMs = 0;
    double p99Ms = 0; // the frame time 99 in 100 counted frames stay within
    double worstMs = 0;
};

// Nearest-rank percentiles over `milliseconds` from index `skip` on; zeros when none are left.
FrameTimeSummary summarizeFrameTimes(std::vector<double> milliseconds, std::size_t skip);
std::string describeFrameTimes(const FrameTimeSummary& summary, std::size_t skip);

} // namespace sh
