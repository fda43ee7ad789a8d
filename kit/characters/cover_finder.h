#pragma once
// Where to hide from a threat without a navigation mesh: rays fanned out around the character
// find the obstacles near it, and a spot just off an obstacle's face counts as cover when the
// line from there to the threat is blocked. The nearest such spot wins.
#include "platform/math.h"

#include <optional>

namespace sh {

struct CoverQuery {
    Vector3 from{0};   // the character's feet
    Vector3 threat{0}; // the point to hide from (the player's chest)
    float searchRadius = 8;
    float clearance = 0.5f; // how far off the obstacle's face to stand: at least the capsule's radius
    float height = 1.2f;    // of the rays above the feet, and of the eyes that must be hidden
    int mask = ~0;          // what counts as an obstacle
    int rays = 16;
};

// The chosen spot, at the height of `from`; none when nothing near gives cover.
std::optional<Vector3> findCover(const CoverQuery& q);

} // namespace sh
