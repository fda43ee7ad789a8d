/*
 * Starts a fuse in start() and, when it runs out or explode() is called sooner, blasts once and
 * destroys its own object.
 */
#include "game/weaponkit/grenade.h"

#include "game/weaponkit/explosion.h"

namespace sh {

void Grenade::reflect(Reflection<Grenade>& r) {
    r.field("delay", &Grenade::delay)
        .field("radius", &Grenade::radius)
        .field("power", &Grenade::power)
        .field("damage", &Grenade::damage)
        .field("mask", &Grenade::mask)
        .field("effect", &Grenade::effect)
        .method("explode", &Grenade::explode);
}
SH_REFLECT(Grenade);

void Grenade::start() { invoke("explode", delay); }

void Grenade::explode() {
    // The flag makes a second call harmless, such as one arriving before the object is gone.
    if (exploded_) return;
    exploded_ = true;
    cancelInvoke();
    Explosion::detonate(transform().position(), Quaternion{1, 0, 0, 0}, effect, radius, power, damage, mask);
    Object::destroy(&gameObject());
}

} // namespace sh
