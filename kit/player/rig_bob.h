#pragma once
// The procedural pose of a first-person rig node (the weapon root, the head): it reads the
// walker's animator parameters ("speed", "grounded", "jump") and sways its node in a figure
// of eight that quickens and widens with the walking speed, dips it on landing, and lifts it
// in the air. The walker feeds the Animator; this poses the node in lateUpdate, after it.
#include "platform/engine.h"
#include "platform/media/animation.h"

namespace sh {

class RigBob final : public Behaviour {
public:
    float sway = 0.012f;        // metres sideways at walking speed
    float bob = 0.01f;          // metres up and down at walking speed
    float stepsPerUnit = 0.45f; // steps per second for each unit of speed
    float walkSpeed = 4;        // the speed the amplitudes above are given for
    float airLift = 0.02f;      // metres the node rises while airborne
    float landingDip = 0.03f;

    static void reflect(Reflection<RigBob>& r);
    void awake() override;
    void lateUpdate() override;

private:
    Ref<Animator> animator_;
    Vector3 rest_{0};
    float phase_ = 0;
    float air_ = 0; // 0 grounded .. 1 airborne, eased
    float dip_ = 0; // landing dip, decays
    bool wasGrounded_ = true;
};

} // namespace sh
