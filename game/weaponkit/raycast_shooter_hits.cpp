/*
 * Delivers the effects of a hit to an object: a push and a damage message in one call, the
 * breaking of a prop in another.
 */
#include "game/weaponkit/raycast_shooter_hits.h"

#include "game/level/props/breakable_prop.h"
#include "game/weaponkit/raycast_shooter.h"
#include "platform/physics.h"

namespace sh {

bool crushBreakable(GameObject& object) {
    if (object.layer() != Layers::Breakable) return false;
    BreakableProp* prop = BreakableProp::on(object);
    if (!prop) return false;
    prop->Crushing();
    return true;
}

void pushAndDamage(GameObject& object, Rigidbody* body, const Vector3& push, const Vector3& point, float damage) {
    // A kinematic body is not moved by forces, so it is skipped; the damage message goes out
    // either way.
    if (body && !body->isKinematic()) body->addForceAtPosition(push, point);
    object.sendMessageUpwards("Damage", damage, false);
}

} // namespace sh
