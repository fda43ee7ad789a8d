/*
 * Poses a rig node around its rest position from the animator's speed and grounded values. Each
 * lateUpdate advances a step phase, eases the air lift and fades the landing dip, then sums them
 * into one offset. The rest position is taken once in awake, so offsets never pile up.
 */
#include "kit/player/rig_bob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sh {

void RigBob::reflect(Reflection<RigBob>& r) {
    r.field("sway", &RigBob::sway)
        .field("bob", &RigBob::bob)
        .field("stepsPerUnit", &RigBob::stepsPerUnit)
        .field("walkSpeed", &RigBob::walkSpeed)
        .field("airLift", &RigBob::airLift)
        .field("landingDip", &RigBob::landingDip);
}
SH_REFLECT(RigBob);

void RigBob::awake() {
    animator_ = getComponent<Animator>();
    rest_ = transform().localPosition();
}

void RigBob::lateUpdate() {
    if (!animator_) return;
    const float dt = Time::deltaTime();
    const float speed = std::max(animator_->getFloat("speed"), 0.0f);
    const bool grounded = animator_->getBool("grounded");
    if (grounded && !wasGrounded_) dip_ = landingDip;
    wasGrounded_ = grounded;

    // With walkSpeed 4, a speed of 6 gives 1.5, and 8 or more gives 2.
    const float strength = grounded ? std::min(speed / std::max(walkSpeed, 0.01f), 2.0f) : 0.0f;
    // Wraps at two full steps because the sway uses half the phase; wrapping at one would flip its
    // side.
    phase_ =
        std::fmod(phase_ + dt * speed * stepsPerUnit * 2 * std::numbers::pi_v<float>, 4 * std::numbers::pi_v<float>);
    // The cap at 1 stops a long frame from overshooting the target.
    air_ += ((grounded ? 0.0f : 1.0f) - air_) * std::min(dt * 6, 1.0f);
    dip_ *= std::exp(-dt * 8);

    // One side-to-side sway per two steps; one bob per step.
    const Vector3 offset(std::sin(phase_ * 0.5f) * sway * strength,
                         -std::abs(std::sin(phase_ * 0.5f)) * bob * strength + air_ * airLift - dip_, 0);
    transform().setLocalPosition(rest_ + offset);
}

} // namespace sh
