#pragma once
// The physics runtime's door into the components' private state.
#include "platform/physics.h"

namespace sh {

struct PhysicsAccess {
    // What a Rigidbody holds while it has no body in a simulation yet.
    static Vector3& heldVelocity(Rigidbody& r) { return r.velocity_; }
    static Vector3& heldAngularVelocity(Rigidbody& r) { return r.angularVelocity_; }
};

} // namespace sh
