#pragma once
// The character controller's movement: collide-and-slide on capsule sweeps, with step-up,
// ground snapping and a slope limit. Sweeps stop `skin` short of what they hit, so the next
// sweep never starts inside anything.
#include "platform/physics.h"

#include <btBulletDynamicsCommon.h>

namespace sh {

class CharacterMotor {
public:
    CharacterMotor(btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& capsule, int layerMask,
                   const CharacterController& settings);

    // From the capsule's centre `position` by `motion`; returns the new centre.
    Vector3 move(const Vector3& position, const Vector3& motion, bool wasGrounded, CollisionFlags& flags);

private:
    struct Hit {
        bool hit = false;
        float distance = 0;
        Vector3 normal{0};
        Vector3 point{0};
    };
    Hit sweep(const Vector3& from, const Vector3& delta) const;
    bool walkable(const Vector3& normal) const { return normal.y >= minGroundY_; }
    // Whether the surface under a contact can be stood on. A capsule resting on a step's
    // edge has a steep contact normal although the step's top is flat: look at the surface.
    bool supports(const Hit& h) const;
    Vector3 slide(Vector3 position, const Vector3& motion, bool vertical, CollisionFlags& flags, bool& landed) const;
    Vector3 horizontal(const Vector3& position, const Vector3& motion, bool wasGrounded, CollisionFlags& flags,
                       bool& grounded) const;

    btCollisionWorld& world_;
    const btCollisionObject& self_;
    const btConvexShape& capsule_;
    int layerMask_;
    float skin_, stepOffset_, halfHeight_, minGroundY_;
};

} // namespace sh
