#include "game/weaponkit/explosion.h"

#include "game/weaponkit/explosion_shake.h"
#include "game/weaponkit/raycast_shooter_hits.h"
#include "platform/physics.h"

#include <algorithm>
#include <set>

namespace sh {

void Explosion::reflect(Reflection<Explosion>& r) {
    r.field("radius", &Explosion::radius)
        .field("power", &Explosion::power)
        .field("damage", &Explosion::damage)
        .field("mask", &Explosion::mask)
        .field("lifetime", &Explosion::lifetime);
}
SH_REFLECT(Explosion);

void Explosion::start() {
    blast(transform().position(), radius, power, damage, mask);
    ExplosionShake::nearBlast(transform().position(), radius);
    if (lifetime > 0) Object::destroy(&gameObject(), lifetime);
}

void Explosion::detonate(const Vector3& at, const Quaternion& facing, const Template& effect, float radius, float power,
                         float damage, int mask) {
    blast(at, radius, power, damage, mask);
    ExplosionShake::nearBlast(at, radius);
    // The flash, fireball, smoke and sound are gone once they have played (the smoke lasts
    // longest, up to three seconds).
    if (effect)
        if (GameObject* made = instantiate(effect, at, facing)) Object::destroy(made, 4);
}

namespace {

// The nearest object up from `part` that moves as a character, or `part` itself.
GameObject& characterOf(GameObject& part) {
    for (GameObject* o = &part; o; o = o->parent())
        if (o->getComponent<CharacterController>()) return *o;
    return part;
}

} // namespace

int Explosion::blast(const Vector3& centre, float radius, float power, float damage, int mask) {
    if (radius <= 0) return 0;
    // Refs, not pointers: a prop's Crushing() may switch colliders off or make chunks while we
    // go through the list.
    std::vector<Ref<Collider>> reached;
    for (Collider* c : Physics::overlapSphere(centre, radius, mask)) reached.emplace_back(c);

    // A body made of several colliders, or a prop with several, is reached once.
    std::set<const Object*> done;
    int count = 0;
    for (const Ref<Collider>& ref : reached) {
        Collider* c = ref.get();
        if (!c) continue;
        GameObject& object = c->gameObject();
        Rigidbody* body = c->attachedRigidbody();
        // A character is its capsule and its head box: one blast reaches it once, at the
        // capsule, so a blast never counts as a head shot.
        GameObject& target = body ? object : characterOf(object);
        const Object* key = body ? static_cast<const Object*>(body) : static_cast<const Object*>(&target);
        if (!done.insert(key).second) continue;
        ++count;
        const Vector3 at = body ? body->transform().position() : target.transform().position();
        Vector3 away = at - centre;
        const float distance = glm::length(away);
        away = distance > 1e-4f ? away / distance : worldUp;
        const float falloff = std::clamp(1 - distance / radius, 0.0f, 1.0f);
        pushAndDamage(target, body, away * (power * falloff), at, damage * falloff);
        crushBreakable(object);
    }
    return count;
}

} // namespace sh
