// Where the bot stands to see a target, on a hand-made walk grid of 0.5 m cells: two rooms
// split by a wall with a gap at its far end, the target just past the wall, a window in the
// start room that also sees it, and a shut pocket in the other room that does too. The spot
// chosen is the nearest by walking, never by the crow's flight, and never one it cannot reach.
#include "kit/autoplay/nav_search.h"
#include "kit/autoplay/vantage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sh {
namespace {

constexpr int w = 30, d = 12;

bool window(NavCell c) { return c.x >= 2 && c.x <= 4 && c.z >= 5 && c.z <= 6; }
bool pocket(NavCell c) { return c.x >= 21 && c.x <= 23 && c.z >= 4 && c.z <= 6; }
bool pastTheWall(NavCell c) { return c.x > 12 && !pocket(c); }

NavGrid rooms() {
    std::vector<std::uint8_t> cells(w * d, 1);
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || z == 0 || x == w - 1 || z == d - 1;
            const bool wall = x == 12 && z != 10;
            const bool pocketWall = x >= 20 && x <= 24 && z >= 3 && z <= 7 && !pocket({x, z});
            if (edge || wall || pocketWall) cells[z * w + x] = 0;
        }
    NavGrid grid;
    grid.cellSize = 0.5f;
    grid.assign(0, 0, 0, w, d, cells);
    return grid;
}

TEST(NavVantage, NearestByWalkingNotByTheCrowFliesAndNeverOutOfReach) {
    const NavGrid grid = rooms();
    const Vector3 target = grid.centre({14, 2}) + Vector3(0, 1, 0);
    const std::vector<float> walking = distancesFrom(grid, {{2, 2}});
    struct Case {
        const char* name;
        bool (*sees)(NavCell);
        bool (*expected)(NavCell); // null: none
    };
    const Case cases[] = {
        {"through the window or from past the wall", [](NavCell c) { return window(c) || pastTheWall(c); }, window},
        {"only from past the wall", pastTheWall, pastTheWall},
        {"only from the shut pocket", pocket, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sees = [&](const Vector3& eye) { return c.sees(grid.cellAt(eye)); };
        const int found = findVantage(grid, walking, target, 1.75f, sees);
        if (!c.expected) {
            EXPECT_EQ(found, -1);
            continue;
        }
        ASSERT_GE(found, 0);
        EXPECT_TRUE(c.expected(grid.cellOf(found))) << grid.cellOf(found).x << "," << grid.cellOf(found).z;
        // No reachable cell that sees it is nearer by walking.
        for (int i = 0; i < w * d; ++i) {
            if (walking[i] == unreachable || !c.sees(grid.cellOf(i))) continue;
            const Vector3 p = grid.centre(grid.cellOf(i));
            if (std::hypot(p.x - target.x, p.z - target.z) >= 1.2f) {
                EXPECT_GE(walking[i], walking[found]);
            }
        }
    }
}

} // namespace
} // namespace sh
