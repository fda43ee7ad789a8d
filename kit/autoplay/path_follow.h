#pragma once
// Walking a path on the walk grid: where to head this frame. It looks ahead along the path to
// the farthest point it can walk to in a straight line (over walkable cells) within reach,
// so the walker cuts the grid's staircase corners without clipping a wall, and it says when
// the walker has strayed off the path or arrived.
#include "kit/autoplay/nav_grid.h"

#include <vector>

namespace sh {

class PathFollow {
public:
    float lookAhead = 1.6f; // metres along the path at most
    float arrived = 0.15f;  // metres from the end that count as there
    float straying = 1.2f;  // metres off the nearest path point that ask for a new path

    void follow(const NavGrid& grid, const std::vector<NavCell>& cells);
    void clear() { points_.clear(), next_ = 0; }
    bool active() const { return !points_.empty(); }
    const Vector3& end() const { return points_.back(); }
    bool arrivedAt(const Vector3& feet) const;
    bool strayed(const Vector3& feet) const;
    // The point to head for from `feet`; the path's end once it is in straight reach.
    Vector3 steerPoint(const NavGrid& grid, const Vector3& feet);

private:
    std::vector<Vector3> points_;
    std::size_t next_ = 0; // the first point not passed yet
};

} // namespace sh
