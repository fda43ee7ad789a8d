#pragma once
// The few points a convex mesh collider keeps: corners of the mesh's hull, with points that
// share a half-millimetre cell welded into one, and at most hullPointCap of them, chosen so the
// hull they span stays within a millimetre of the whole mesh wherever the cap allows (a
// fractured prop's shard keeps a few dozen; a 15 cm ball stays within 2 mm, a 25 cm one
// within about 3).
#include <LinearMath/btVector3.h>

#include <vector>

namespace sh {

constexpr int hullPointCap = 128;

// Points of `points` (already scaled), never moved: the smaller hull lies inside the mesh's.
// Fewer than four points, or points on a line or a plane, come back as their own small hull.
std::vector<btVector3> hullPoints(const std::vector<btVector3>& points);

} // namespace sh
