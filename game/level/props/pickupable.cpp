/*
 * Plays a random drop sound at the object's position when it collides. Start looks up the house
 * that owns the clips and schedules the end of a quiet period; until that call comes, collisions
 * are ignored.
 */
#include "game/level/props/pickupable.h"

#include "game/interior/quennels_house.h"
#include "platform/physics.h"

namespace sh {

void Pickupable::start() {
    if (auto* collider = getComponent<Collider>(); collider && collider->isTrigger())
        Log::info("This instance won't make sound because it's a trigger collider");
    bh = findObjectOfType<QuennelsHouse>();
    // Without a house the object still works but stays silent, since the collision handler checks
    // for it.
    if (!bh) Log::error("Quennels house class not found for Pickupable class!");
    warmUp = true;
    invoke("endWarmUp", warmUpSeconds);
}

void Pickupable::endWarmUp() { warmUp = false; }

void Pickupable::onCollisionEnter(const Collision&) {
    if (warmUp || !bh) return;
    // The last two clips of the house are not drop sounds; fewer than three leaves none.
    const auto& sounds = bh->dropSounds;
    // Five clips give three choices, indices 0 to 2; two clips give 0 and the handler returns.
    const int choices = static_cast<int>(sounds.size()) - 2;
    if (choices < 1) return;
    if (const auto& clip = sounds[Random::range(0, choices)])
        AudioSource::playClipAtPoint(clip.value, transform().position());
}

void Pickupable::reflect(Reflection<Pickupable>& r) { r.method("endWarmUp", &Pickupable::endWarmUp); }
SH_REFLECT(Pickupable);

} // namespace sh
