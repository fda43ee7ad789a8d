#pragma once
// The floor the bot can walk on, as a grid of square cells over the level's static colliders.
// A cell is walkable when a ray finds floor under it and a capsule a little thinner than the
// player's fits above it. Impact-door leaves count as open floor (walking into one swings it
// away); tap doors, props, characters and loose bodies are left out of it: the first stays a
// wall, the others come and go. Built from physics queries, once per level.
#include "platform/math.h"

#include <cstdint>
#include <vector>

namespace sh {

struct NavCell {
    int x = 0, z = 0;
    bool operator==(const NavCell&) const = default;
};

class NavGrid {
public:
    float cellSize = 0.2f;
    float capsuleRadius = 0.3f; // the player's is 0.35; the walker slides the rest
    float capsuleHeight = 1.9f;

    // Samples the floor at `floorY` over the static colliders that stand on it. False when
    // there is no floor to sample (nothing static near that height).
    bool build(float floorY);
    // The static colliders on the floor are not those it was built from (a wave brought or
    // took some): cheaper than building again.
    bool sceneryChanged() const;
    bool built() const { return !walkable_.empty(); }
    float floorY() const { return floorY_; }
    int width() const { return width_; }
    int depth() const { return depth_; }
    int walkableCount() const;

    bool inside(NavCell c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
    bool walkable(NavCell c) const { return inside(c) && walkable_[index(c)]; }
    // Cells (king's moves) to the nearest blocked cell, at most `clearanceCap`.
    int clearance(NavCell c) const { return inside(c) ? clearance_[index(c)] : 0; }
    static constexpr int clearanceCap = 4;
    int index(NavCell c) const { return c.z * width_ + c.x; }
    NavCell cellOf(int index) const { return {index % width_, index / width_}; }

    NavCell cellAt(const Vector3& p) const;
    Vector3 centre(NavCell c) const; // on the floor
    // The walkable cell nearest `c` within `rings` cells of it; `c` itself if none is.
    NavCell nearestWalkable(NavCell c, int rings = 5) const;
    // Every cell the straight line between the two points crosses is walkable.
    bool straightWalk(const Vector3& from, const Vector3& to) const;

    // For tests and odd levels: set the cells by hand (true = walkable), row by row along z.
    void assign(float originX, float originZ, float floorY, int width, int depth, std::vector<std::uint8_t> cells);

private:
    void computeClearance();

    float originX_ = 0, originZ_ = 0, floorY_ = 0;
    double stamp_ = 0;
    int width_ = 0, depth_ = 0;
    std::vector<std::uint8_t> walkable_;
    std::vector<std::uint8_t> clearance_;
};

} // namespace sh
