/*
 * Keeps one weapon out at a time from a list of slots, along with each slot's ammunition reserve.
 * A request enters through selectWeapon, which runs switchWeapon as a sequence that may span
 * frames: it retracts the old gun, moves currentWeapon and lets show draw the new one. That
 * sequence and update share hidden_ and switching_, so hiding that begins or ends in mid-switch
 * still leaves the target gun put away or drawn. awake has to come before start, or it would put
 * away the gun start has drawn.
 */
#include "game/weaponkit/weapon_selector.h"

#include "platform/media/animation.h"

#include <algorithm>
#include <string>

namespace sh {

void WeaponSelector::reflect(Reflection<WeaponSelector>& r) {
    r.field("weapons", &WeaponSelector::weapons)
        .field("ammo", &WeaponSelector::ammo)
        .field("currentWeapon", &WeaponSelector::currentWeapon)
        .field("firstWeapon", &WeaponSelector::firstWeapon)
        .field("grenade", &WeaponSelector::grenade)
        .field("lastGrenade", &WeaponSelector::lastGrenade)
        .field("canswitch", &WeaponSelector::canswitch)
        .field("hideweapons", &WeaponSelector::hideweapons)
        .field("currentammo", &WeaponSelector::currentammo)
        .field("switchTime", &WeaponSelector::switchTime)
        .field("crosshair", &WeaponSelector::crosshair)
        .field("ammoText", &WeaponSelector::ammoText)
        .field("zoomScope", &WeaponSelector::zoomScope)
        .method("selectWeapon", &WeaponSelector::selectSlot)
        .method("hideWeapons", &WeaponSelector::hideWeapons);
}
SH_REFLECT(WeaponSelector);

bool WeaponSelector::validSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(weapons.size()) && weapons[slot];
}

int WeaponSelector::reserveOf(int slot) const {
    return slot >= 0 && slot < static_cast<int>(ammo.size()) ? ammo[slot] : 0;
}

void WeaponSelector::addAmmo(int amount) {
    fitSlots();
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(ammo.size())) return;
    ammo[currentWeapon] += amount;
}

void WeaponSelector::setAmmo(int amount) {
    fitSlots();
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(ammo.size())) return;
    ammo[currentWeapon] = amount;
}

namespace {

// A gun takes rounds when something on it answers "pickAmmo"; the shovel does not, and its
// slot must refuse pickups even before its first draw has marked it.
bool takesAmmo(const GameObject& weapon) {
    for (const auto& c : weapon.components())
        if (c->type() && c->type()->findMethod("pickAmmo")) return true;
    return false;
}

} // namespace

bool WeaponSelector::pickAmmo(int slot, int amount) {
    fitSlots();
    if (!validSlot(slot) || ammo[slot] == noAmmo || amount <= 0 || !takesAmmo(*weapons[slot])) return false;
    ammo[slot] += amount;
    // The message carries the new total, not the pickup: 30 in reserve and 12 found sends 42.
    if (slot == currentWeapon)
        if (GameObject* held = weaponInHand()) held->sendMessage("pickAmmo", ammo[slot], false);
    return true;
}

void WeaponSelector::showCrosshair(bool show) {
    if (crosshair && crosshair->activeSelf() != show) crosshair->setActive(show);
}

// Null also while the current slot's gun is inactive, so currentWeapon can name a slot with
// nothing in hand.
GameObject* WeaponSelector::weaponInHand() const {
    if (!validSlot(currentWeapon)) return nullptr;
    GameObject* held = weapons[currentWeapon].get();
    return held->activeSelf() ? held : nullptr;
}

std::string WeaponSelector::readout() const {
    const int left = reserve();
    if (left == noAmmo) return "";
    return std::to_string(currentammo) + " / " + std::to_string(left);
}

int WeaponSelector::bulletsToReload() const { return std::max(reserve(), 0); }

void WeaponSelector::selectWeapon(int index, bool grenadeThrow, bool grenadeThrowEnd) {
    startSequence(switchWeapon(index, grenadeThrow, grenadeThrowEnd));
}

// The lists only grow here, so existing counts and marks survive; a new slot starts with no rounds
// and undrawn.
void WeaponSelector::fitSlots() {
    if (ammo.size() < weapons.size()) ammo.resize(weapons.size(), 0);
    if (drawn_.size() < weapons.size()) drawn_.resize(weapons.size(), false);
}

void WeaponSelector::awake() {
    // Every gun starts put away: a gun drawn before its slot is current would count its
    // rounds into the wrong slot.
    for (const Ref<GameObject>& w : weapons)
        if (w) w->setActive(false);
    fitSlots();
}

void WeaponSelector::start() {
    int first = firstWeapon;
    if (!validSlot(first)) {
        Log::error("WeaponSelector: no weapon in slot " + std::to_string(first) + "; taking the first there is");
        first = -1;
        for (int s = 0; s < static_cast<int>(weapons.size()) && first < 0; ++s)
            if (weapons[s]) first = s;
        if (first < 0) return;
    }
    currentWeapon = first;
    show(first);
}

void WeaponSelector::show(int slot) {
    fitSlots();
    GameObject* w = weapons[slot].get();
    w->setActive(true);
    // A gun's first draw is its own start; later ones are announced.
    if (drawn_[slot]) w->sendMessage("doNormal", {}, false);
    drawn_[slot] = true;
}

void WeaponSelector::update() {
    if (hideweapons && !hidden_) {
        hidden_ = true;
        if (GameObject* held = weaponInHand()) {
            held->sendMessage("doRetract", {}, false);
            held->setActive(false);
        }
    } else if (!hideweapons && hidden_) {
        hidden_ = false;
        // A switch under way shows its own target when it ends, since hidden_ is already false by
        // then.
        if (!switching_ && validSlot(currentWeapon)) show(currentWeapon);
    }
}

void WeaponSelector::lateUpdate() {
    if (ammoText) ammoText->text = readout();
}

// Left true, the flag would make switchWeapon drop each later request at its first check.
void WeaponSelector::onDisable() {
    // The object going away ended any switch under way.
    switching_ = false;
}

Sequence WeaponSelector::switchWeapon(int index, bool grenadeThrow, bool grenadeThrowEnd) {
    // A request made during a switch is dropped, not queued.
    if (switching_) co_return;
    int target = index;
    if (grenadeThrowEnd) {
        // After a throw from slot 3 the gun in slot 3 returns whatever index was passed; index
        // serves only when no valid slot was remembered.
        if (validSlot(beforeThrow_)) target = beforeThrow_;
        beforeThrow_ = -1;
    }
    if (!validSlot(target)) {
        Log::error("WeaponSelector: no weapon in slot " + std::to_string(target));
        co_return;
    }
    if (!canswitch) co_return;
    // Choosing the current slot gets past this when its gun is inactive but not hidden by
    // hideweapons, and so draws it again.
    if (target == currentWeapon && (weaponInHand() || hidden_)) co_return;
    if (grenadeThrow) beforeThrow_ = currentWeapon;

    switching_ = true;
    if (GameObject* held = weaponInHand()) {
        Ref<GameObject> old = held;
        held->sendMessage("doRetract", {}, false);
        if (!grenadeThrow && !grenadeThrowEnd) {
            Ref<Animation> clips = held->getComponent<Animation>();
            float waited = 0;
            // With switchTime 1 and frames of 0.25 s, a longer clip is cut off after four waits; a
            // gun without an Animation does not wait.
            while (clips && clips->isPlaying() && waited < switchTime) {
                co_await nextFrame();
                waited += Time::deltaTime();
            }
        }
        if (old) old->setActive(false);
    }
    // Cleared before the check below, so leaving early does not block later switches.
    switching_ = false;
    if (!validSlot(target)) co_return; // the gun went while the old one was put away
    // Set before show, so that the gun's first draw counts its rounds into its own slot.
    currentWeapon = target;
    // While hidden, just the slot changes; update draws the gun once hideweapons clears.
    if (!hidden_) show(target);
}

} // namespace sh
