/*
 * Gathers the reachable cells in a flat ring round the target, sorts them by walking distance and
 * runs the sight test in that order, so the first success is also the shortest walk.
 */
#include "kit/autoplay/vantage.h"

#include "kit/autoplay/nav_search.h"

#include <algorithm>
#include <cmath>

namespace sh {

// `walking` is read by this grid's cell index, so it must come from the same build of the grid.
int findVantage(const NavGrid& grid, const std::vector<float>& walking, const Vector3& target, float eyeHeight,
                const std::function<bool(const Vector3& eye)>& sees, const std::vector<int>& avoid,
                const VantageSearch& search) {
    if (!grid.built()) return -1;
    // The box is clipped to the grid: a target at x = 4 with farthest = 10 would span -6 to 14,
    // and the loop starts at cell 0. The ring test below then cuts off the corners.
    const NavCell lo = grid.cellAt(target - Vector3(search.farthest)), hi = grid.cellAt(target + Vector3(search.farthest));
    std::vector<int> candidates;
    for (int z = std::max(lo.z, 0); z <= std::min(hi.z, grid.depth() - 1); ++z)
        for (int x = std::max(lo.x, 0); x <= std::min(hi.x, grid.width() - 1); ++x) {
            const int i = grid.index({x, z});
            if (walking[i] == unreachable) continue;
            const Vector3 c = grid.centre({x, z});
            const float level = std::hypot(c.x - target.x, c.z - target.z);
            if (level < search.nearest || level > search.farthest) continue;
            if (std::find(avoid.begin(), avoid.end(), i) != avoid.end()) continue;
            candidates.push_back(i);
        }
    std::sort(candidates.begin(), candidates.end(), [&](int a, int b) { return walking[a] < walking[b]; });
    const int looks = std::min(static_cast<int>(candidates.size()), search.mostLooks);
    for (int k = 0; k < looks; ++k)
        if (sees(grid.centre(grid.cellOf(candidates[k])) + Vector3(0, eyeHeight, 0))) return candidates[k];
    return -1;
}

} // namespace sh
