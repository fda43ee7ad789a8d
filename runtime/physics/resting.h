#pragma once
// Whether a body lies still where it is: its weight over what holds it up. Bullet counts a body
// that turns slower than a radian a second as still, so a piece tipping slowly over an edge
// would be put to sleep mid-tip if it were allowed to sleep soon; this is what says it may.
#include <LinearMath/btVector3.h>

#include <vector>

namespace sh {

// How close to touching a contact point must be to hold anything up: a manifold keeps points
// for a while after they part (up to Bullet's 2 cm breaking distance).
constexpr float holdingDistance = 0.001f;
// How far inside its supports a body's centre must be; nearer the rim, a nudge tips it.
constexpr float supportInset = 0.002f;

// True when `centre`, seen along `gravity`, lies inside the outline of the touching `points` by
// at least supportInset. Fewer than three points, or all in a line, hold nothing up. Without
// gravity nothing tips, so anything is held.
bool heldUp(const btVector3& centre, const std::vector<btVector3>& points, const btVector3& gravity);

} // namespace sh
