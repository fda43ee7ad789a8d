/*
 * Tries box, sphere, then capsule, carrying the local centre into world space; the fallback adds
 * 0.08 along world up, whatever the collider's rotation or scale.
 */
#include "kit/autoplay/aim_point.h"

namespace sh {

Vector3 aimPointOf(const Collider& c) {
    const Transform& t = c.transform();
    if (auto* box = componentAs<BoxCollider>(&c)) return t.transformPoint(box->center());
    if (auto* sphere = componentAs<SphereCollider>(&c)) return t.transformPoint(sphere->center());
    if (auto* capsule = componentAs<CapsuleCollider>(&c)) return t.transformPoint(capsule->center());
    return t.position() + Vector3(0, 0.08f, 0);
}

} // namespace sh
