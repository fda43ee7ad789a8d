// Ways over a hand-made walk grid: round a wall through its gap and never through a closed
// one, and along a wall a step away from it, where the walker does not scrape it.
#include "kit/autoplay/nav_search.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sh {
namespace {

enum class Wall { None, Gap, Closed };

// 20 by 10 cells of 0.2 m, the edge blocked, and a wall down x = 10, whole or with a gap at z = 7.
NavGrid room(Wall wall) {
    constexpr int w = 20, d = 10;
    std::vector<std::uint8_t> cells(w * d, 1);
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x)
            if (x == 0 || z == 0 || x == w - 1 || z == d - 1 || (x == 10 && wall != Wall::None && !(wall == Wall::Gap && z == 7))) cells[z * w + x] = 0;
    NavGrid grid;
    grid.assign(0, 0, 0, w, d, cells);
    return grid;
}

TEST(NavPath, ThroughTheGapInAWallAndNeverThroughAClosedOne) {
    struct Case {
        bool gap;
        bool reachable;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.gap ? "a gap at z 7" : "a closed wall");
        const NavGrid grid = room(c.gap ? Wall::Gap : Wall::Closed);
        const NavCell from{2, 2}, to{17, 2};
        const std::vector<NavCell> path = findPath(grid, from, to);
        const std::vector<float> walking = distancesFrom(grid, {from});
        EXPECT_EQ(walking[grid.index(to)] != unreachable, c.reachable);
        ASSERT_EQ(!path.empty(), c.reachable);
        if (path.empty()) continue;
        EXPECT_EQ(path.front(), from);
        EXPECT_EQ(path.back(), to);
        bool throughGap = false;
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_TRUE(grid.walkable(path[i])) << path[i].x << "," << path[i].z;
            throughGap = throughGap || path[i] == NavCell{10, 7};
            if (i == 0) continue;
            const int dx = path[i].x - path[i - 1].x, dz = path[i].z - path[i - 1].z;
            EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dz) <= 1 && (dx || dz)) << "one king's move a step";
            // A diagonal step never cuts the corner of a blocked cell.
            if (dx && dz) {
                EXPECT_TRUE(grid.walkable({path[i - 1].x + dx, path[i - 1].z}) &&
                            grid.walkable({path[i - 1].x, path[i - 1].z + dz}));
            }
        }
        EXPECT_TRUE(throughGap);
    }
}

TEST(NavPath, AlongAWallItKeepsAStepOffIt) {
    // An open room: from one end of the south wall to the other.
    const NavGrid grid = room(Wall::None);
    const std::vector<NavCell> path = findPath(grid, {1, 1}, {18, 1});
    ASSERT_FALSE(path.empty());
    int widest = 0;
    for (const NavCell& c : path) widest = std::max(widest, c.z);
    EXPECT_GE(widest, 3) << "the middle of the path runs clear of the wall";
}

} // namespace
} // namespace sh
