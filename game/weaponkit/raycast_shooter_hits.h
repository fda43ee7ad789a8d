#pragma once
// What a bullet, a blade or a blast does to the object it reaches, shared by the ray-cast
// shooter and the explosions so a prop breaks the same way whatever broke it.
#include "platform/engine.h"

namespace sh {

class Rigidbody;

// On the breakable layer: calls Crushing() on the object's breakable prop (the first in hit
// order when it carries several). True when one was there.
bool crushBreakable(GameObject& object);

// Pushes `body` (if any) by `push` at `point` and sends "Damage" with `damage` up the
// object's hierarchy, where nobody has to answer it.
void pushAndDamage(GameObject& object, Rigidbody* body, const Vector3& push, const Vector3& point, float damage);

} // namespace sh
