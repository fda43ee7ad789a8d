/*
 * Reduces a list of frame times to median, 99th percentile and worst, and puts them into one line
 * of text.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sh {
namespace {

// The smallest value with at least `share` of the values at or below it.
double nearestRank(const std::vector<double>& sorted, double share) {
    // Of 10 values, a share of 0.5 gives rank 5, index 4, and 0.99 gives rank 10, the last. The
    // list must be sorted and not empty.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

// Takes its own copy, as it trims and sorts the list.
FrameTimeSummary summarizeFrameTimes(std::vector<double> milliseconds, std::size_t skip) {
    FrameTimeSummary s;
    // Also guarantees nearestRank at least one value.
    if (skip >= milliseconds.size()) return s;
    milliseconds.erase(milliseconds.begin(), milliseconds.begin() + static_cast<std::ptrdiff_t>(skip));
    std::sort(milliseconds.begin(), milliseconds.end());
    s.frames = milliseconds.size();
    s.medianMs = nearestRank(milliseconds, 0.5);
    s.p99Ms = nearestRank(milliseconds, 0.99);
    s.worstMs = milliseconds.back();
    return s;
}

std::string describeFrameTimes(const FrameTimeSummary& s, std::size_t skip) {
    char line[160];
    std::snprintf(line, sizeof line, "frame times over %zu frames after the first %zu: median %.2f ms, p99 %.2f ms, worst %.2f ms",
                  s.frames, skip, s.medianMs, s.p99Ms, s.worstMs);
    return line;
}

} // namespace sh
