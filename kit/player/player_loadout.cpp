#include "kit/player/player_loadout.h"

#include "game/progress/prefs_manager.h"
#include "platform/input.h"

namespace sh {

void PlayerLoadout::reflect(Reflection<PlayerLoadout>&) {}
SH_REFLECT(PlayerLoadout);

// Secondary guns sit after the six primary slots.
int PlayerLoadout::primarySlot() { return PrefsManager::getSelectedGun(); }
int PlayerLoadout::secondarySlot() { return PrefsManager::getSelectedSecondary() + 6; }

void PlayerLoadout::awake() {
    selector_ = getComponent<WeaponSelector>();
    input_ = getComponent<FpInputBlock>();
    if (!selector_) Log::error(name() + ": PlayerLoadout needs a WeaponSelector on its object");
}

void PlayerLoadout::start() {
    if (!selector_) return;
    selector_->grenade = PrefsManager::getGrenadesAmount();
    grenades_ = selector_->grenade;
}

void PlayerLoadout::followWanted() {
    if (wanted_ < 0 || selector_->switching()) return;
    if (wanted_ == selector_->currentWeapon) {
        wanted_ = -1;
        return;
    }
    // A reload keeps the gun in hand until it is done; the switch waits for it.
    if (!selector_->canswitch) return;
    selector_->selectWeapon(wanted_, false, false);
    // A request the selector turned down (no gun in that slot) is not retried every frame.
    if (!selector_->switching()) wanted_ = -1;
}

void PlayerLoadout::update() {
    if (!selector_) return;
    const int holding = wanted_ >= 0 ? wanted_ : selector_->currentWeapon;
    if (Input::getButtonDown("NextWeapon") || Input::getButtonDown("PreviousWeapon"))
        want(holding == primarySlot() ? secondarySlot() : primarySlot());
    else if (Input::getKeyDown(KeyCode::Alpha1))
        want(primarySlot());
    else if (Input::getKeyDown(KeyCode::Alpha2))
        want(secondarySlot());
    followWanted();
    countThrows();
}

void PlayerLoadout::countThrows() {
    const int now = selector_->grenade;
    // A throw while the touch button is held is counted by the touch layout on release; a block
    // switched off (a controller plays) counts for nothing.
    const bool touchThrow = input_ && input_->isActiveAndEnabled() && input_->grenadeHeld;
    if (now < grenades_ && !touchThrow) PrefsManager::setGrenadesAmount(now - grenades_);
    grenades_ = now;
}

} // namespace sh
