/*
 * Two cheapest-first searches over the walk grid that share one step rule. stepCost() says whether
 * a king's move is allowed and what it costs, and both searches keep the best cost so far in an
 * array laid out like the grid's. findPath() adds an estimate toward one goal, stops there and
 * traces its steps back; distancesFrom() has no goal and fills all it can reach.
 */
#include "kit/autoplay/nav_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

namespace sh {
namespace {

struct Move {
    int dx, dz;
    float length; // in cells
};
constexpr std::array<Move, 8> moves{{{1, 0, 1},
                                     {-1, 0, 1},
                                     {0, 1, 1},
                                     {0, -1, 1},
                                     {1, 1, 1.41421356f},
                                     {1, -1, 1.41421356f},
                                     {-1, 1, 1.41421356f},
                                     {-1, -1, 1.41421356f}}};

// Extra cost per cell of walking next to a wall, by the cell's clearance.
float wallPenalty(int clearance) {
    // Entry 1 is a cell right beside a wall: a straight 0.2 m step onto it costs 0.2 * 3.5 = 0.7,
    // as much as 0.7 m in the open.
    constexpr std::array<float, NavGrid::clearanceCap + 1> penalty{{4, 2.5f, 0.8f, 0.2f, 0}};
    return penalty[std::clamp(clearance, 0, NavGrid::clearanceCap)];
}

// The step from `c` by `m` in metres with its penalty, or a negative cost when it is not
// allowed: onto a blocked cell, or diagonally past a blocked corner.
float stepCost(const NavGrid& grid, NavCell c, const Move& m) {
    // `c` itself is not tested, which lets a search leave a blocked start. The penalty is that of
    // the cell entered, so the way back may cost differently.
    const NavCell n{c.x + m.dx, c.z + m.dz};
    if (!grid.walkable(n)) return -1;
    if (m.dx && m.dz && (!grid.walkable({c.x + m.dx, c.z}) || !grid.walkable({c.x, c.z + m.dz}))) return -1;
    return m.length * grid.cellSize * (1 + wallPenalty(grid.clearance(n)));
}

struct Open {
    float priority;
    int index;
    bool operator>(const Open& o) const { return priority > o.priority; }
};
using OpenQueue = std::priority_queue<Open, std::vector<Open>, std::greater<>>;

} // namespace

std::vector<NavCell> findPath(const NavGrid& grid, NavCell from, NavCell to) {
    if (!grid.inside(from) || !grid.walkable(to)) return {};
    const std::size_t cells = static_cast<std::size_t>(grid.width()) * grid.depth();
    std::vector<float> cost(cells, unreachable);
    std::vector<int> cameFrom(cells, -1);
    // Octile distance, never more than the real cost: the path found is a shortest one.
    const auto estimate = [&](NavCell c) {
        const float dx = static_cast<float>(std::abs(c.x - to.x)), dz = static_cast<float>(std::abs(c.z - to.z));
        return grid.cellSize * (std::max(dx, dz) + 0.41421356f * std::min(dx, dz));
    };
    OpenQueue open;
    cost[grid.index(from)] = 0;
    open.push({estimate(from), grid.index(from)});
    const int goal = grid.index(to);
    while (!open.empty()) {
        const Open o = open.top();
        open.pop();
        // The goal's cost is final only once it is taken out; while it waits in the queue, a
        // cheaper way may still turn up.
        if (o.index == goal) break;
        const NavCell c = grid.cellOf(o.index);
        // A cell that got cheaper is pushed again, not updated, so its older entry still comes up.
        // The margin allows for float rounding; expanding a cell twice costs only time.
        if (o.priority > cost[o.index] + estimate(c) + 1e-5f) continue; // a stale entry
        for (const Move& m : moves) {
            const float step = stepCost(grid, c, m);
            if (step < 0) continue;
            const NavCell n{c.x + m.dx, c.z + m.dz};
            const int ni = grid.index(n);
            if (cost[o.index] + step >= cost[ni]) continue;
            cost[ni] = cost[o.index] + step;
            cameFrom[ni] = o.index;
            open.push({cost[ni] + estimate(n), ni});
        }
    }
    if (cost[goal] == unreachable) return {};
    std::vector<NavCell> path;
    // The start keeps -1, since no step can beat its cost of 0, and that ends the trace.
    for (int i = goal; i != -1; i = cameFrom[i]) path.push_back(grid.cellOf(i));
    std::reverse(path.begin(), path.end());
    return path;
}

// All sources inside the grid start at 0, so each cell ends with the cost from its cheapest one.
// An empty list leaves every cell unreachable.
std::vector<float> distancesFrom(const NavGrid& grid, const std::vector<NavCell>& sources) {
    std::vector<float> cost(static_cast<std::size_t>(grid.width()) * grid.depth(), unreachable);
    OpenQueue open;
    for (const NavCell& s : sources) {
        if (!grid.inside(s)) continue;
        cost[grid.index(s)] = 0;
        open.push({0, grid.index(s)});
    }
    while (!open.empty()) {
        const Open o = open.top();
        open.pop();
        // No margin here: the priority is the very cost that was stored, with no estimate added.
        if (o.priority > cost[o.index]) continue;
        const NavCell c = grid.cellOf(o.index);
        for (const Move& m : moves) {
            const float step = stepCost(grid, c, m);
            if (step < 0) continue;
            const int ni = grid.index({c.x + m.dx, c.z + m.dz});
            if (cost[o.index] + step >= cost[ni]) continue;
            cost[ni] = cost[o.index] + step;
            open.push({cost[ni], ni});
        }
    }
    return cost;
}

} // namespace sh
