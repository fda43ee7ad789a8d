/*
 * Applies the effects of a hit: breaking props on the breakable layer, and pushing a body while
 * sending damage up the hierarchy.
 */
#include "kit/weapons/raycast_shooter_hits.h"

#include "game/level/props/corridor_lamp.h"
#include "game/level/props/desk_lamp.h"
#include "game/level/props/destruction.h"
#include "game/level/props/metal_barrel.h"
#include "platform/physics.h"
#include "platform/weaponkit/raycast_shooter.h"

namespace sh {

// True only when something was crushed. The first component found wins, so an object carrying two
// of these types has just one crushed.
bool crushBreakable(GameObject& object) {
    if (object.layer() != RaycastShooter::breakableLayer) return false;
    if (auto* p = object.getComponent<destruction>()) {
        p->Crushing();
        return true;
    }
    if (auto* p = object.getComponent<MetalBarrel>()) {
        p->Crushing();
        return true;
    }
    if (auto* p = object.getComponent<CorridorLamp>()) {
        p->Crushing();
        return true;
    }
    if (auto* p = object.getComponent<DeskLamp>()) {
        p->Crushing();
        return true;
    }
    return false;
}

// The push needs a non-kinematic body, but the damage message goes out even when body is null.
void pushAndDamage(GameObject& object, Rigidbody* body, const Vector3& push, const Vector3& point, float damage) {
    if (body && !body->isKinematic()) body->addForceAtPosition(push, point);
    object.sendMessageUpwards("Damage", damage, false);
}

} // namespace sh
