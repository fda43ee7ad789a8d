/*
 * Reads the state of the gun in hand afresh on each call, and in lateUpdate uses it to swap
 * between the scope picture and the weapon camera.
 */
#include "kit/player/player_aim.h"

#include "game/weaponkit/firearm.h"
#include "platform/ui/image.h"

namespace sh {

void PlayerAim::reflect(Reflection<PlayerAim>& r) { r.field("weaponCamera", &PlayerAim::weaponCamera); }
SH_REFLECT(PlayerAim);

void PlayerAim::awake() { selector_ = getComponent<WeaponSelector>(); }

Firearm* PlayerAim::gunInHand() const {
    GameObject* held = selector_ ? selector_->weaponInHand() : nullptr;
    return held ? held->getComponent<Firearm>() : nullptr;
}

bool PlayerAim::reloading() const {
    const Firearm* gun = gunInHand();
    return gun && gun->isreloading;
}

bool PlayerAim::aiming() const {
    const Firearm* gun = gunInHand();
    // The comparison is exact: a weaponnextfield merely close to weaponaimFOV does not count as
    // aiming.
    return gun && !gun->isreloading && !gun->retract && gun->weaponnextfield == gun->weaponaimFOV;
}

void PlayerAim::lateUpdate() {
    Image* scope = selector_ ? selector_->zoomScope.get() : nullptr;
    if (!scope) return;
    // The level hands the scope picture only to guns that have a scope.
    const bool show = aiming() && scope->sprite.get() != nullptr;
    if (scope->gameObject().activeSelf() != show) scope->gameObject().setActive(show);
    // The camera must be the opposite of the scope, so equal flags mean it is in the wrong state
    // and needs switching.
    if (weaponCamera && weaponCamera->enabled() == show) weaponCamera->setEnabled(!show);
}

} // namespace sh
