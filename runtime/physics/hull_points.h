#pragma once
// The few points a convex mesh collider keeps: the corners of the mesh's hull, with points
// closer than half a millimetre welded and at most hullPointCap kept, chosen so the hull they
// span stays within a fraction of a millimetre of the whole mesh wherever it can.
#include <LinearMath/btVector3.h>

#include <vector>

namespace sh {

constexpr int hullPointCap = 128;

// Points of `points` (already scaled), never moved: the smaller hull lies inside the mesh's.
// Fewer than four points, or points on a line or a plane, come back as their own small hull.
std::vector<btVector3> hullPoints(const std::vector<btVector3>& points);

} // namespace sh
