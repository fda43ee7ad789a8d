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

void PlayerLoadout::switchTo(int slot) {
    if (selector_->switching() || slot == selector_->currentWeapon) return;
    selector_->selectWeapon(slot, false, false);
}

void PlayerLoadout::update() {
    if (!selector_) return;
    if (Input::getButtonDown("NextWeapon") || Input::getButtonDown("PreviousWeapon"))
        switchTo(selector_->currentWeapon == primarySlot() ? secondarySlot() : primarySlot());
    else if (Input::getKeyDown(KeyCode::Alpha1))
        switchTo(primarySlot());
    else if (Input::getKeyDown(KeyCode::Alpha2))
        switchTo(secondarySlot());
    countThrows();
}

void PlayerLoadout::countThrows() {
    const int now = selector_->grenade;
    // A throw while the touch button is held is counted by the touch layout on release.
    const bool touchThrow = input_ && input_->grenadeHeld;
    if (now < grenades_ && !touchThrow) PrefsManager::setGrenadesAmount(now - grenades_);
    grenades_ = now;
}

} // namespace sh
