/*
 * Keeps one flag per grid cell, set around the walker's feet on each visit; the flagged cells then
 * become the sources of one distance search that picks where to go next.
 */
#include "kit/autoplay/explorer.h"

#include "kit/autoplay/nav_search.h"

#include <cmath>

namespace sh {

void Explorer::visit(const NavGrid& grid, const Vector3& feet) {
    const std::size_t cells = static_cast<std::size_t>(grid.width()) * grid.depth();
    // A grid with a different cell count drops every mark.
    if (been_.size() != cells) been_.assign(cells, 0);
    const NavCell at = grid.cellAt(feet);
    // Rounded up so the square covers the circle: reach 1 with 0.4 cells gives 3, and the distance
    // test then drops offset 3 (1.2 m).
    const int r = static_cast<int>(std::ceil(reach / grid.cellSize));
    for (int dz = -r; dz <= r; ++dz)
        for (int dx = -r; dx <= r; ++dx) {
            const NavCell c{at.x + dx, at.z + dz};
            if (grid.inside(c) && (dx * dx + dz * dz) * grid.cellSize * grid.cellSize <= reach * reach)
                been_[grid.index(c)] = 1;
        }
}

bool Explorer::been(const NavGrid& grid, NavCell c) const {
    return grid.inside(c) && grid.index(c) < static_cast<int>(been_.size()) && been_[grid.index(c)];
}

int Explorer::farthest(const NavGrid& grid, const std::vector<float>& walking) const {
    std::vector<NavCell> sources;
    for (std::size_t i = 0; i < been_.size(); ++i)
        if (been_[i]) sources.push_back(grid.cellOf(static_cast<int>(i)));
    if (sources.empty()) return -1;
    const std::vector<float> fromBeen = distancesFrom(grid, sources);
    int best = -1;
    for (std::size_t i = 0; i < fromBeen.size(); ++i) {
        // Both fields share the cell index, so walking must cover the same grid.
        if (walking[i] == unreachable || fromBeen[i] == unreachable || fromBeen[i] <= 0) continue;
        if (best < 0 || fromBeen[i] > fromBeen[best]) best = static_cast<int>(i);
    }
    return best;
}

} // namespace sh
