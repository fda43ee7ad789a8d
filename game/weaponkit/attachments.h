#pragma once
// The melee attachment and the throwing hand are shared by every hand-held weapon and shown
// only while a strike or a throw sequence runs. A weapon put away in the middle of one ends the
// sequence and leaves the attachment up; a later draw puts it away again, or no weapon could
// strike or throw any more.
#include "game/weaponkit/thrower.h"
#include "platform/engine.h"

namespace sh::weaponattachments {

// Puts the throwing hand away. A grenade it has counted off goes first: hiding the hand ends
// its throw, and the grenade must not vanish with it.
inline void lowerHand(GameObject* grenadethrower) {
    if (!grenadethrower || !grenadethrower->activeSelf()) return;
    if (auto* hand = grenadethrower->getComponent<thrower>()) hand->letGo();
    grenadethrower->setActive(false);
}

inline void putAwayLeftOver(GameObject* meleeweapon, GameObject* grenadethrower) {
    if (meleeweapon && meleeweapon->activeSelf()) meleeweapon->setActive(false);
    lowerHand(grenadethrower);
}

// A throw is under way while the hand is up: a new one would end it by hiding the hand.
inline bool throwUnderWay(const GameObject* grenadethrower) {
    return grenadethrower && grenadethrower->activeInHierarchy();
}

} // namespace sh::weaponattachments
