/*
 * Keeps a list of walkers inside the trigger and writes the climbing state straight into them,
 * again on each update() as they move. Leaving the trigger or disabling the ladder clears
 * climbladder; whether a marked walker really climbs is decided in its own update().
 */
#include "game/weaponkit/ladder_zone.h"

#include "platform/physics/collider.h"

#include <algorithm>

namespace sh {

void LadderZone::reflect(Reflection<LadderZone>& r) { r.field("footPoint", &LadderZone::footPoint); }
SH_REFLECT(LadderZone);

// Projects the feet onto the ladder line, which needs a unit-length up. With the foot point at (0,
// 0, 0), up (0, 1, 0) and feet at (0.5, 3, 0), the dot product is 3 and the result (0, 3, 0).
Vector3 LadderZone::pullPoint(const Vector3& feet) const {
    Vector3 origin = transform().transformPoint(footPoint);
    Vector3 up = transform().up();
    return origin + up * glm::dot(feet - origin, up);
}

void LadderZone::hold(playercontroller& walker) const {
    walker.climbladder = true;
    walker.climbdirection = transform().up();
    walker.ladderforward = transform().forward();
    walker.ladderposition = pullPoint(walker.transform().position());
}

void LadderZone::update() {
    // Dead handles go first, since the loop below dereferences without a test.
    std::erase_if(inside_, [](const Ref<playercontroller>& w) { return !w; });
    for (const Ref<playercontroller>& w : inside_) hold(*w);
}

void LadderZone::onTriggerEnter(Collider& other) {
    auto* walker = other.getComponentInParent<playercontroller>();
    if (!walker) return;
    Ref<playercontroller> ref(walker);
    // Several colliders of one walker can each enter; the search keeps it listed once.
    if (std::find(inside_.begin(), inside_.end(), ref) == inside_.end()) inside_.push_back(ref);
    hold(*walker);
}

void LadderZone::onTriggerExit(Collider& other) {
    auto* walker = other.getComponentInParent<playercontroller>();
    if (!walker) return;
    std::erase(inside_, Ref<playercontroller>(walker));
    walker->climbladder = false;
}

void LadderZone::onDisable() {
    // A ladder switched off (or its wave ended) must not leave the player stuck climbing.
    for (const Ref<playercontroller>& w : inside_)
        if (w) w->climbladder = false;
    inside_.clear();
}

} // namespace sh
