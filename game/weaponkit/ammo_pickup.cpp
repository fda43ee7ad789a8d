/*
 * Offers its rounds to the WeaponSelector found on or above whatever enters the trigger, and
 * removes itself once they are accepted.
 */
#include "game/weaponkit/ammo_pickup.h"

#include "game/weaponkit/weapon_selector.h"
#include "platform/physics.h"

namespace sh {

void AmmoPickup::reflect(Reflection<AmmoPickup>& r) {
    r.field("slot", &AmmoPickup::slot)
        .field("amount", &AmmoPickup::amount)
        .field("pickupSound", &AmmoPickup::pickupSound);
}
SH_REFLECT(AmmoPickup);

bool AmmoPickup::giveTo(WeaponSelector& selector) {
    if (taken_) return false;
    const int target = slot == slotInHand ? selector.currentWeapon : slot;
    // A refusal leaves the pickup in place and taken_ unset, so a later entry can try again.
    if (!selector.pickAmmo(target, amount)) return false;
    // Blocks a second trigger entry from giving the same rounds again.
    taken_ = true;
    if (pickupSound) AudioSource::playClipAtPoint(pickupSound.value, transform().position());
    Object::destroy(&gameObject());
    return true;
}

void AmmoPickup::onTriggerEnter(Collider& other) {
    if (auto* selector = other.gameObject().getComponentInParent<WeaponSelector>()) giveTo(*selector);
}

} // namespace sh
