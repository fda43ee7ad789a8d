#pragma once
// The middle of what a shot at a collider must hit: a shape's own centre, else a hand above the
// origin props stand on (convex pieces have no centre of their own to ask).
#include "platform/physics.h"

namespace sh {

Vector3 aimPointOf(const Collider& c);

} // namespace sh
