/*
 * Flies a rocket by casting a ray over each frame's step and moving only when the way is clear. A
 * hit, the lifetime timer or an "explode" message all lead to goOff(), which detonates once and
 * destroys the node.
 */
#include "game/weaponkit/rocket.h"

#include "game/weaponkit/explosion.h"
#include "platform/physics.h"

namespace sh {

void Rocket::reflect(Reflection<Rocket>& r) {
    r.field("speed", &Rocket::speed)
        .field("lifetime", &Rocket::lifetime)
        .field("radius", &Rocket::radius)
        .field("power", &Rocket::power)
        .field("damage", &Rocket::damage)
        .field("mask", &Rocket::mask)
        .field("effect", &Rocket::effect)
        .method("explode", &Rocket::explode);
}
SH_REFLECT(Rocket);

void Rocket::start() { invoke("explode", lifetime); }

void Rocket::update() {
    if (exploded_) return;
    Transform& t = transform();
    // At speed 30 and a 0.02 s frame, the ray and the move are both 0.6 units long.
    const float step = speed * Time::deltaTime();
    if (step <= 0) return;
    RaycastHit hit;
    if (Physics::raycast(t.position(), t.forward(), hit, step, mask)) {
        goOff(hit.point);
        return;
    }
    t.setPosition(t.position() + t.forward() * step);
}

void Rocket::explode() {
    if (!exploded_) goOff(transform().position());
}

void Rocket::goOff(const Vector3& at) {
    // Set before the blast, so an explode() arriving during it, or an update() before the node is
    // gone, does nothing.
    exploded_ = true;
    cancelInvoke();
    Explosion::detonate(at, transform().rotation(), effect, radius, power, damage, mask);
    Object::destroy(&gameObject());
}

} // namespace sh
