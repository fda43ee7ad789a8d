#pragma once
// The legs both kinds of character walk on: steering a CharacterController across the floor
// with gravity, turning to face the way it goes, and ambling between random points about a
// home. Held by a brain; not a component itself.
#include "platform/engine.h"
#include "platform/physics/character_controller.h"

namespace sh {

class CharacterWalk {
public:
    float turnSpeed = 360; // degrees per second

    // Walks toward `target` at `speed`; returns the flat distance that was left before this step.
    float toward(CharacterController& capsule, const Vector3& target, float speed);
    // Walks along the flat part of `direction` at `speed`.
    void along(CharacterController& capsule, const Vector3& direction, float speed);
    // Stays put (still falling when in the air), turning towards `lookAt`.
    void stand(CharacterController& capsule, const Vector3& lookAt);
    // Strolls to random points within `radius` of `home`, pausing a little at each.
    void wander(CharacterController& capsule, const Vector3& home, float radius, float speed);

    // The last step was stopped short by something at the sides.
    bool blocked() const { return blocked_; }

private:
    void step(CharacterController& capsule, const Vector3& flatVelocity);
    void turnTowards(Transform& t, const Vector3& flatDirection);

    float fallSpeed_ = 0;
    bool blocked_ = false;
    bool hasStroll_ = false;
    Vector3 strollTo_{0};
    float pause_ = 0;
    float strollTime_ = 0;
};

} // namespace sh
