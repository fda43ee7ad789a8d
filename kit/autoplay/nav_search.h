#pragma once
// Ways over the walk grid: the shortest path between two cells (A*, king's moves, never
// cutting a blocked corner) and the walking distance from some cells to every other. A step
// costs its length, more near a wall, so the walker keeps to the middle of a room and of a
// doorway.
#include "kit/autoplay/nav_grid.h"

#include <limits>
#include <vector>

namespace sh {

inline constexpr float unreachable = std::numeric_limits<float>::infinity();

// The cells from `from` to `to`, both included; empty when `to` cannot be reached. A blocked
// start is left by its first step (the walker may stand a little too near a wall).
std::vector<NavCell> findPath(const NavGrid& grid, NavCell from, NavCell to);

// Walking cost from the nearest of `sources` to every cell (metres, with the wall penalty),
// indexed as NavGrid::index; `unreachable` where no path goes.
std::vector<float> distancesFrom(const NavGrid& grid, const std::vector<NavCell>& sources);

} // namespace sh
