/*
 * Makes activation the act of choosing: enabling an entry saves its gun as the selected one,
 * refreshes its buttons from the saved ownership and registers it with the shop as the entry that
 * purchases act on. Gun buttons in the shop hide the other entries and models beforehand, since
 * this side only switches models on.
 */
#include "game/menus/weapon_status.h"

#include "game/menus/weapon_selection.h"
#include "game/progress/prefs_manager.h"

namespace sh {

namespace {
void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}
void showAt(const std::vector<Ref<GameObject>>& list, int index) {
    // A gunID without a model, such as 3 in a list of 3, shows nothing.
    if (index >= 0 && index < static_cast<int>(list.size())) show(list[index], true);
}
} // namespace

void WeaponStatus::onEnable() {
    if (isPrimary)
        PrefsManager::setSelectedGun(gunID);
    else
        PrefsManager::setSelectedSecondary(gunID);
    updateGunStatus(gunID, isPrimary);
    WeaponSelection* shop = WeaponSelection::instance.get();
    // The shop sets its instance in awake; an entry enabled before that has still saved its choice
    // and skips only the shop's part.
    if (!shop) return;
    if (isPrimary) {
        shop->selectedWeapon = this;
        showAt(shop->primaryGuns3D, gunID);
    } else {
        shop->selectedSecondary = this;
        showAt(shop->secondaryGuns3D, gunID);
    }
}

void WeaponStatus::updateGunStatus(int id, bool primary) {
    if (primary) {
        const bool owned = PrefsManager::getGunStatus(id) == PrefsManager::unLocked;
        show(buyBtn, !owned);
        show(pricePanel, !owned);
        show(playBtn, owned);
    } else {
        const bool owned = PrefsManager::getSecondaryStatus(id) == PrefsManager::unLocked;
        show(buyBtn, !owned);
        show(pricePanel, !owned);
    }
}

void WeaponStatus::reflect(Reflection<WeaponStatus>& r) {
    r.field("isPrimary", &WeaponStatus::isPrimary)
        .field("gunID", &WeaponStatus::gunID)
        .field("gunPrice", &WeaponStatus::gunPrice)
        .field("buyBtn", &WeaponStatus::buyBtn)
        .field("playBtn", &WeaponStatus::playBtn)
        .field("pricePanel", &WeaponStatus::pricePanel);
}
SH_REFLECT(WeaponStatus);

} // namespace sh
