/*
 * Turns shots and melee blows into physics rays and applies the result of each hit. fire(),
 * fireOne() and the melee entries all end in cast(), which scatters one ray, pushes and damages
 * the target, leaves a mark and then breaks a breakable prop. The Kind passed down only affects
 * which mark markFor() picks. The tuning fields are read at the moment of the cast, so a weapon
 * may rewrite them between shots.
 */
#include "game/weaponkit/raycast_shooter.h"

#include "game/weaponkit/noise_events.h"
#include "game/weaponkit/raycast_shooter_hits.h"
#include "platform/media/animation.h"
#include "platform/physics.h"

#include <cmath>

namespace sh {

void RaycastShooter::reflect(Reflection<RaycastShooter>& r) {
    r.field("inaccuracy", &RaycastShooter::inaccuracy)
        .field("shotLoudness", &RaycastShooter::shotLoudness)
        .field("damage", &RaycastShooter::damage)
        .field("range", &RaycastShooter::range)
        .field("force", &RaycastShooter::force)
        .field("projectilecount", &RaycastShooter::projectilecount)
        .field("mask", &RaycastShooter::mask)
        .field("markLifetime", &RaycastShooter::markLifetime)
        .field("concreteMark", &RaycastShooter::concreteMark)
        .field("metalMark", &RaycastShooter::metalMark)
        .field("woodMark", &RaycastShooter::woodMark)
        .field("waterMark", &RaycastShooter::waterMark)
        .field("glassMark", &RaycastShooter::glassMark)
        .field("fleshMark", &RaycastShooter::fleshMark)
        .field("untaggedMark", &RaycastShooter::untaggedMark)
        .field("bloodMark", &RaycastShooter::bloodMark)
        .field("meleeMark", &RaycastShooter::meleeMark)
        .field("meleeDelay", &RaycastShooter::meleeDelay)
        .method("melee", &RaycastShooter::melee)
        .method("fire", &RaycastShooter::fireMessage)
        .method("fireOne", &RaycastShooter::fireOneMessage)
        .method("fireMelee", &RaycastShooter::fireMeleeMessage);
}
SH_REFLECT(RaycastShooter);

// Only this entry reports noise, once per call however many rays follow and even if they all miss;
// fireOne() and fireMelee() cast without it.
int RaycastShooter::fire() {
    // Characters in earshot notice the player: enemies turn to fight, friendlies run.
    NoiseEvents::reportShot(transform().position(), shotLoudness);
    int hits = 0;
    for (int i = 0; i < projectilecount; ++i) hits += cast(Kind::Shot);
    return hits;
}

int RaycastShooter::fireOne() { return cast(Kind::Shot); }

int RaycastShooter::fireMelee() { return cast(Kind::Melee); }

void RaycastShooter::melee() {
    if (auto* clips = getComponent<Animation>(); clips && !clips->clip.empty()) clips->play();
    startSequence(meleeStrike(meleeDelay));
}

Sequence RaycastShooter::meleeStrike(float waitTime) {
    co_await wait(waitTime);
    fireMelee();
}

bool RaycastShooter::cast(Kind kind) {
    const Transform& t = transform();
    // Each ray draws its own two offsets. With inaccuracy 0.02, a ray that has gone 100 units
    // forward is at most 2 units off along each axis.
    const Vector3 direction = glm::normalize(t.forward() + t.up() * Random::range(-inaccuracy, inaccuracy) +
                                             t.right() * Random::range(-inaccuracy, inaccuracy));
    RaycastHit hit;
    if (!Physics::raycast(t.position(), direction, hit, range, mask)) return false;
    GameObject& target = *hit.gameObject;
    pushAndDamage(target, hit.rigidbody, direction * force, hit.point, damage);
    // The mark reads the target's tag and becomes its child, so it is made before crushBreakable()
    // hands the object to its prop.
    mark(hit, kind);
    crushBreakable(target);
    return true;
}

const Template* RaycastShooter::markFor(const std::string& tag, Kind kind) const {
    // Tested before the kind, so a "nodecal" surface stays unmarked by blades as well as bullets.
    if (tag == "nodecal") return nullptr;
    if (kind == Kind::Melee) return tag == "flesh" ? &bloodMark : &meleeMark;
    if (tag == "concrete") return &concreteMark;
    if (tag == "metal") return &metalMark;
    if (tag == "wood") return &woodMark;
    if (tag == "water") return &waterMark;
    if (tag == "glass") return &glassMark;
    if (tag == "flesh") return &fleshMark;
    return &untaggedMark;
}

void RaycastShooter::mark(const RaycastHit& hit, Kind kind) const {
    const Template* what = markFor(hit.gameObject->tag(), kind);
    if (!what || !*what) return;
    // The mark faces out of the surface (its +z along the normal) and rides on what it marks.
    const Vector3 n = glm::length(hit.normal) > 0 ? glm::normalize(hit.normal) : -transform().forward();
    // The half-angle form (1 + d, cross) gives the turn from +z to n: for n = (1, 0, 0), d is 0
    // and the result is a quarter turn about y. When n is opposite to +z both parts vanish and
    // cannot be normalized, so a half turn about y is used instead; when n is already +z the
    // identity stays.
    const float d = glm::dot(worldForward, n);
    Quaternion facing{1, 0, 0, 0};
    if (d < -0.9999f)
        facing = Quaternion(0, 0, 1, 0);
    else if (d < 0.9999f)
        facing = glm::normalize(Quaternion(1 + d, glm::cross(worldForward, n)));
    // Lifted slightly off the surface so that the two do not lie in the same plane and flicker.
    GameObject* made = instantiate(*what, hit.point + n * 0.005f, facing, hit.gameObject);
    if (made && markLifetime > 0) Object::destroy(made, markLifetime);
}

} // namespace sh
