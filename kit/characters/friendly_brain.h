#pragma once
// A friendly's mind: it strolls between random points near where it was placed, and runs
// away from any shot it hears for a few seconds before calming down where it ended up.
#include "game/weaponkit/noise_events.h"
#include "kit/characters/character_walk.h"

namespace sh {

class CharacterController;

class FriendlyBrain final : public NoiseListener {
public:
    float wanderRadius = 3;
    float walkSpeed = 1;
    float runSpeed = 4;
    float fleeSeconds = 4;

    bool isFleeing() const { return fleeLeft_ > 0; }

    void heardShot(const Vector3& at) override;
    void start() override;
    void update() override;
    static void reflect(Reflection<FriendlyBrain>& r);

private:
    Ref<CharacterController> capsule_;
    CharacterWalk walk_;
    Vector3 home_{0};
    Vector3 danger_{0};
    float fleeLeft_ = 0;
};

} // namespace sh
