#pragma once
// Where the walker has been, on the walk grid, and where to go when nothing is in sight: the
// reachable cell farthest by walking from every place it has stood, so it looks into the
// rooms it has not been to yet.
#include "kit/autoplay/nav_grid.h"

#include <cstdint>
#include <vector>

namespace sh {

class Explorer {
public:
    float reach = 1.0f; // metres round the walker counted as been to

    void visit(const NavGrid& grid, const Vector3& feet);
    bool been(const NavGrid& grid, NavCell c) const;
    // The index of that cell, or -1 when every reachable cell has been visited. `walking` is
    // the distance field from the walker.
    int farthest(const NavGrid& grid, const std::vector<float>& walking) const;

private:
    std::vector<std::uint8_t> been_;
};

} // namespace sh
