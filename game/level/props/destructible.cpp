/*
 * Replaces an object with a fractured copy when a collision is fast enough. The collision handler
 * stores the impact velocity and calls the shatter step, which reads the pose, spawns the copy
 * there, pushes its pieces and destroys the original. A flag lets this happen once, even if more
 * contacts arrive before the object is gone.
 */
#include "game/level/props/destructible.h"

#include "game/level/props/pickupable.h"
#include "platform/media.h"
#include "platform/physics.h"

namespace sh {

void Destructible::awake() { rb = getComponent<Rigidbody>(); }

void Destructible::onCollisionEnter(const Collision& collision) {
    // The limit itself does not break it: 5.5 leaves the object whole, 5.6 shatters it.
    if (shattered || glm::length(collision.relativeVelocity) <= shatterSpeed) return;
    dir = collision.relativeVelocity;
    shatter();
}

void Destructible::shatter() {
    // Without a copy to put in its place the object stays whole rather than vanish.
    if (!fracturedTemplate) {
        Log::error(gameObject().name() + ": Destructible has no fracturedTemplate; it stays whole");
        // Marked as shattered although nothing broke, so the error is logged once and not at each
        // hard hit.
        shattered = true;
        return;
    }
    shattered = true;
    const Transform& pose = rb ? rb->transform() : transform();
    const Vector3 position = pose.position();
    const Quaternion rotation = pose.rotation();

    // Each part may be missing on a hand-made object; shattering goes on without it.
    if (auto* pickup = getComponent<Pickupable>()) pickup->setEnabled(false);
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
    if (auto* filter = getComponent<MeshFilter>()) Object::destroy(filter);

    GameObject* copy = instantiate(fracturedTemplate, position, rotation);
    // The sound plays at a point in the world, because a source on this object would go with it
    // below.
    if (!breakSound.empty())
        if (const auto& clip = breakSound[Random::range(0, static_cast<int>(breakSound.size()))])
            AudioSource::playClipAtPoint(clip.value, position);
    if (copy) {
        for (Rigidbody* piece : copy->getComponentsInChildren<Rigidbody>()) {
            // The stored velocity is reversed and applied at the old object's position, so a piece
            // whose centre lies elsewhere can also start to spin.
            piece->addForceAtPosition(-dir, position, ForceMode::Impulse);
            // With the default times, pieces move for 3 seconds, then lie as plain meshes until
            // the copy is removed at 30.
            Object::destroy(piece, piecesSettleAfter);
            if (auto* hull = piece->getComponent<MeshCollider>()) Object::destroy(hull, piecesSettleAfter);
        }
        Object::destroy(copy, removeShards);
    }
    Object::destroy(&gameObject());
}

void Destructible::reflect(Reflection<Destructible>& r) {
    r.field("fracturedTemplate", &Destructible::fracturedTemplate)
        .field("removeShards", &Destructible::removeShards)
        .field("breakSound", &Destructible::breakSound);
}
SH_REFLECT(Destructible);

} // namespace sh
