/*
 * Runs the shop by switching entries on and off. A gun button hides the entries and models of its
 * kind, then activates one entry; that entry's onEnable saves its gun as selected, stores itself
 * in selectedWeapon or selectedSecondary and shows its model. The purchase steps read those two
 * fields: OnClickBuy opens a confirmation or the not-enough-cash notice and blocks the main
 * canvas, and the answer to either unblocks it. awake has to come before start, because it sets
 * the instance that entries report to and clears what start then shows.
 */
#include "game/menus/weapon_selection.h"

#include "game/menus/main_ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"

namespace sh {

namespace {

// An unassigned reference is skipped, so a scene may leave such an object out.
void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}
void tint(const Ref<Text>& label, const Color& colour) {
    if (label) label->color = colour;
}
// Gives null for an index outside the list: with 3 items, 0 to 2 are looked up, while -1 and 3
// give null.
template <class T>
T* at(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
// Activation does more than display: it runs the entry's WeaponStatus::onEnable, which records the
// gun as selected.
void showEntry(const std::vector<Ref<GameObject>>& entries, int index) {
    if (GameObject* entry = at(entries, index)) entry->setActive(true);
}

} // namespace

Ref<WeaponSelection> WeaponSelection::instance;

void WeaponSelection::awake() {
    instance = this;
    show(primaryGunsPanel, true);
    show(secondaryGunsPanel, false);
    show(grenadesPanel, false);
    tint(primaryCategoryText, selectedCategory);
    tint(secondaryCategorytext, nonSelectedCategory);
    tint(grenadesCategorytext, nonSelectedCategory);
    show(primaryGuns3DParent, true);
    show(secondaryGuns3DParent, false);
    // Entries begin hidden so that start activates just the saved ones.
    for (const Ref<GameObject>& entry : primaryGuns) show(entry, false);
    for (const Ref<Image>& image : primaryBtnImage)
        if (image) image->sprite = nonSelected;
    for (const Ref<GameObject>& entry : secondaryGuns) show(entry, false);
    for (const Ref<Image>& image : secondaryBtnImage)
        if (image) image->sprite = nonSelected;
}

// Shows the saved primary and secondary guns and fetches their WeaponStatus directly, so both
// purchase fields are filled without relying on the entries' onEnable.
void WeaponSelection::start() {
    // Read before the entry is shown, because showing it saves the entry's own gunID over the
    // stored choice.
    const int p = PrefsManager::getSelectedGun();
    showEntry(primaryGuns, p);
    if (Image* image = at(primaryBtnImage, p)) image->sprite = selected;
    if (GameObject* entry = at(primaryGuns, p)) {
        selectedWeapon = entry->getComponent<WeaponStatus>();
        if (selectedWeapon) selectedWeapon->updateGunStatus(p, true);
    }
    const int s = PrefsManager::getSelectedSecondary();
    showEntry(secondaryGuns, s);
    if (Image* image = at(secondaryBtnImage, s)) image->sprite = selected;
    if (GameObject* entry = at(secondaryGuns, s)) {
        selectedSecondary = entry->getComponent<WeaponStatus>();
        if (selectedSecondary) selectedSecondary->updateGunStatus(s, false);
    }
    if (grenadeAmountText) grenadeAmountText->text = std::to_string(PrefsManager::getGrenadesAmount());
    // The shop always opens on gun button 1, whatever was chosen before.
    OnClickGunButton(1);
}

// Reads the saved cash each frame, so purchases need not refresh this label; the grenade label is
// instead rewritten after each purchase.
void WeaponSelection::update() {
    if (totalCash) totalCash->text = std::to_string(PrefsManager::getTotalCash());
}

// gunIndex is a position in the lists, while the value saved is the gunID of the entry found
// there. An index outside the lists leaves every entry hidden and no button marked, and the
// earlier choice stays saved.
void WeaponSelection::OnClickGunButton(int gunIndex) {
    // All entries go off first, including the one about to be shown, so that activating it runs
    // its onEnable again.
    for (std::size_t i = 0; i < primaryGuns.size(); ++i) {
        show(primaryGuns[i], false);
        // The model list may be shorter than the entry list; at gives null past its end.
        if (GameObject* model = at(primaryGuns3D, static_cast<int>(i))) model->setActive(false);
    }
    for (const Ref<Image>& image : primaryBtnImage)
        if (image) {
            image->sprite = nonSelected;
            // White takes away the red tint of the button pressed before, which changing the
            // sprite would not do.
            image->color = Color{1, 1, 1, 1};
        }
    if (Image* image = at(primaryBtnImage, gunIndex)) {
        image->sprite = selected;
        image->color = Color{1, 0, 0, 1};
    }
    showEntry(primaryGuns, gunIndex);
}

// Follows the same sequence as the primary guns and ends in the secondary entry's onEnable; here
// the sprite alone marks the button, without a tint.
void WeaponSelection::OnClickSecondaryGunButton(int gunIndex) {
    for (std::size_t i = 0; i < secondaryGuns.size(); ++i) {
        show(secondaryGuns[i], false);
        if (GameObject* model = at(secondaryGuns3D, static_cast<int>(i))) model->setActive(false);
    }
    for (const Ref<Image>& image : secondaryBtnImage)
        if (image) image->sprite = nonSelected;
    if (Image* image = at(secondaryBtnImage, gunIndex)) image->sprite = selected;
    showEntry(secondaryGuns, gunIndex);
}

// Switches all three categories off and then one on. The text has to match "Primary", "Secondary"
// or "Grenades" exactly; anything else leaves every panel hidden. Grenades have no model parent,
// so both gun parents stay off for them.
void WeaponSelection::onClickGunsCatoguryButton(std::string category) {
    tint(primaryCategoryText, nonSelectedCategory);
    tint(secondaryCategorytext, nonSelectedCategory);
    tint(grenadesCategorytext, nonSelectedCategory);
    show(primaryGunsPanel, false);
    show(secondaryGunsPanel, false);
    show(grenadesPanel, false);
    show(primaryGuns3DParent, false);
    show(secondaryGuns3DParent, false);
    if (category == "Primary") {
        show(primaryGunsPanel, true);
        tint(primaryCategoryText, selectedCategory);
        show(primaryGuns3DParent, true);
    } else if (category == "Secondary") {
        show(secondaryGunsPanel, true);
        tint(secondaryCategorytext, selectedCategory);
        show(secondaryGuns3DParent, true);
    } else if (category == "Grenades") {
        show(grenadesPanel, true);
        tint(grenadesCategorytext, selectedCategory);
    }
}

// Each path that opens a popup with true needs a closing path with false, or the main canvas stays
// blocked.
void WeaponSelection::setModal(bool open) {
    if (mainCanvas) mainCanvas->interactable = !open;
}

// Only asks: nothing is paid until OnClickYes. With no entry selected it returns before blocking
// the canvas.
void WeaponSelection::OnClickBuy(bool isPrimary) {
    const WeaponStatus* entry = isPrimary ? selectedWeapon.get() : selectedSecondary.get();
    if (!entry) return;
    // Cash equal to the price is enough: at price 500, 500 opens the confirmation and 499 opens
    // the notice.
    if (PrefsManager::getTotalCash() < entry->gunPrice)
        show(notEnoughCash, true);
    else
        show(isPrimary ? primaryBuyPopUp : secondaryBuyPopUp, true);
    setModal(true);
}

// The price comes from the selected entry and the gun to unlock from the saved choice;
// WeaponStatus::onEnable sets the two together. The popup closes and the canvas is unblocked even
// when there is no entry.
void WeaponSelection::OnClickYes(bool isPrimary) {
    if (isPrimary) {
        if (WeaponStatus* entry = selectedWeapon.get()) {
            PrefsManager::setTotalCash(-entry->gunPrice);
            const int gun = PrefsManager::getSelectedGun();
            PrefsManager::setGunStatus(gun, PrefsManager::unLocked);
            // Has to follow the saving of the new status, which it reads back to swap the buy
            // button for the play button.
            entry->updateGunStatus(gun, true);
        }
        show(primaryBuyPopUp, false);
    } else {
        if (WeaponStatus* entry = selectedSecondary.get()) {
            PrefsManager::setTotalCash(-entry->gunPrice);
            const int gun = PrefsManager::getSelectedSecondary();
            PrefsManager::setSecondaryStatus(gun, PrefsManager::unLocked);
            entry->updateGunStatus(gun, false);
        }
        show(secondaryBuyPopUp, false);
    }
    setModal(false);
}

// Nothing has been paid at this point, so closing the popup is all there is to undo.
void WeaponSelection::OnClickNo(bool isPrimary) {
    show(isPrimary ? primaryBuyPopUp : secondaryBuyPopUp, false);
    setModal(false);
}

void WeaponSelection::OnClickNotEnoughCashOK() {
    show(notEnoughCash, false);
    setModal(false);
}

// The notice closes and the canvas is unblocked first, whether or not there is a menu to open the
// store.
void WeaponSelection::OnClickNotEnoughStore() {
    show(notEnoughCash, false);
    setModal(false);
    if (MainUIController* menu = MainUIController::Instance()) menu->OnClickStore();
}

// Buys without a confirmation, so the canvas is blocked only when the notice appears.
void WeaponSelection::OnClickBuyGrenade() {
    if (PrefsManager::getTotalCash() < grenadePrice) {
        show(notEnoughCash, true);
        setModal(true);
        return;
    }
    // Both calls pass a change, not a new total: a price of 100 goes in as -100 and the grenade as
    // 1. The label then reads the total back.
    PrefsManager::setTotalCash(-grenadePrice);
    PrefsManager::setGrenadesAmount(1);
    if (grenadeAmountText) grenadeAmountText->text = std::to_string(PrefsManager::getGrenadesAmount());
}

void WeaponSelection::sounds() {
    // The match is exact: any value other than "True" plays no click.
    if (Settings::getString("Sounds") != "True") return;
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(clicksound.value);
}

void WeaponSelection::reflect(Reflection<WeaponSelection>& r) {
    r.field("primaryCategoryText", &WeaponSelection::primaryCategoryText)
        .field("primaryGunsPanel", &WeaponSelection::primaryGunsPanel)
        .field("primaryGuns3DParent", &WeaponSelection::primaryGuns3DParent)
        .field("primaryGuns", &WeaponSelection::primaryGuns)
        .field("primaryGuns3D", &WeaponSelection::primaryGuns3D)
        .field("primaryBtnImage", &WeaponSelection::primaryBtnImage)
        .field("secondaryCategorytext", &WeaponSelection::secondaryCategorytext)
        .field("secondaryGunsPanel", &WeaponSelection::secondaryGunsPanel)
        .field("secondaryGuns3DParent", &WeaponSelection::secondaryGuns3DParent)
        .field("secondaryGuns", &WeaponSelection::secondaryGuns)
        .field("secondaryGuns3D", &WeaponSelection::secondaryGuns3D)
        .field("secondaryBtnImage", &WeaponSelection::secondaryBtnImage)
        .field("grenadesCategorytext", &WeaponSelection::grenadesCategorytext)
        .field("grenadesPanel", &WeaponSelection::grenadesPanel)
        .field("grenadeAmountText", &WeaponSelection::grenadeAmountText)
        .field("grenadePrice", &WeaponSelection::grenadePrice)
        .field("totalCash", &WeaponSelection::totalCash)
        .field("mainCanvas", &WeaponSelection::mainCanvas)
        .field("primaryBuyPopUp", &WeaponSelection::primaryBuyPopUp)
        .field("secondaryBuyPopUp", &WeaponSelection::secondaryBuyPopUp)
        .field("notEnoughCash", &WeaponSelection::notEnoughCash)
        .field("clicksound", &WeaponSelection::clicksound)
        .field("selected", &WeaponSelection::selected)
        .field("nonSelected", &WeaponSelection::nonSelected)
        .field("selectedCategory", &WeaponSelection::selectedCategory)
        .field("nonSelectedCategory", &WeaponSelection::nonSelectedCategory)
        .method("onClickGunsCatoguryButton", &WeaponSelection::onClickGunsCatoguryButton)
        .method("OnClickGunButton", &WeaponSelection::OnClickGunButton)
        .method("OnClickSecondaryGunButton", &WeaponSelection::OnClickSecondaryGunButton)
        .method("OnClickBuy", &WeaponSelection::OnClickBuy)
        .method("OnClickYes", &WeaponSelection::OnClickYes)
        .method("OnClickNo", &WeaponSelection::OnClickNo)
        .method("OnClickNotEnoughCashOK", &WeaponSelection::OnClickNotEnoughCashOK)
        .method("OnClickNotEnoughStore", &WeaponSelection::OnClickNotEnoughStore)
        .method("OnClickBuyGrenade", &WeaponSelection::OnClickBuyGrenade)
        .method("sounds", &WeaponSelection::sounds);
}
SH_REFLECT(WeaponSelection);

} // namespace sh
