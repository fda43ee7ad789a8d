#include "kit/characters/friendly_brain.h"

#include "platform/physics.h"

#include <cmath>

namespace sh {

void FriendlyBrain::reflect(Reflection<FriendlyBrain>& r) {
    r.field("wanderRadius", &FriendlyBrain::wanderRadius)
        .field("walkSpeed", &FriendlyBrain::walkSpeed)
        .field("runSpeed", &FriendlyBrain::runSpeed)
        .field("fleeSeconds", &FriendlyBrain::fleeSeconds);
}
SH_REFLECT(FriendlyBrain);

void FriendlyBrain::start() {
    capsule_ = getComponent<CharacterController>();
    if (!capsule_) Log::error("FriendlyBrain on \"" + name() + "\" needs a CharacterController to move");
    home_ = transform().position();
}

void FriendlyBrain::heardShot(const Vector3& at) {
    danger_ = at;
    fleeLeft_ = fleeSeconds;
}

void FriendlyBrain::update() {
    CharacterController* capsule = capsule_.get();
    if (!capsule) return;
    if (fleeLeft_ <= 0) {
        walk_.wander(*capsule, home_, wanderRadius, walkSpeed);
        return;
    }
    fleeLeft_ -= Time::deltaTime();
    Vector3 away = transform().position() - danger_;
    away.y = 0;
    // Shot right beside us: any way is away, so keep the way we face.
    if (glm::length(away) < 1e-3f) away = transform().forward();
    // Run straight away; the capsule slides along walls it meets on the way.
    walk_.along(*capsule, away, runSpeed);
    // Calm down where the run ended, not back where the shot was.
    if (fleeLeft_ <= 0) home_ = transform().position();
}

} // namespace sh
