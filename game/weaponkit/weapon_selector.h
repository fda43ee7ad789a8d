#pragma once
// The player's weapon selector: the weapon nodes by slot (primary gun n at slot n, secondary
// gun n at slot n + 6), one reserve count per slot, the grenades, and the HUD bits the weapon
// in hand keeps current (magazine count, read-out, crosshair). It is the level's weapon holder
// too. Weapons hear from it by message: "doRetract" before it hides them, "doNormal" after it
// shows them again, "pickAmmo" with the slot's new reserve after a pickup.
#include "platform/engine.h"
#include "platform/fpkit/weapon_holder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <vector>

namespace sh {

class WeaponSelector final : public FpWeaponHolder {
public:
    // A slot whose reserve is this carries no ammunition (the shovel): its read-out is empty.
    static constexpr int noAmmo = -1;

    std::vector<Ref<GameObject>> weapons; // by slot; empty entries are slots without a gun
    std::vector<int> ammo;                // reserve by slot; grown to the weapons' count
    int currentWeapon = 0;
    int firstWeapon = 1;
    int grenade = 0;
    float lastGrenade = -10; // level time of the last grenade started
    bool canswitch = true;
    bool hideweapons = false; // set by the walker while it climbs: the weapon in hand is put away
    int currentammo = 0;      // magazine count of the weapon in hand, written by that weapon
    float switchTime = 1;     // longest wait for the hide clip before the switch happens anyway
    Ref<GameObject> crosshair;
    Ref<Text> ammoText;
    Ref<Image> zoomScope;

    // Reserve of the current slot.
    void addAmmo(int amount);
    void setAmmo(int amount);
    int reserve() const { return reserveOf(currentWeapon); }
    int reserveOf(int slot) const;
    // A pickup of `amount` rounds for `slot`. False when the slot has no gun or its gun takes
    // no ammunition; a gun in hand is told its new reserve, a holstered one finds it at its draw.
    bool pickAmmo(int slot, int amount);
    void showCrosshair(bool show);
    bool switching() const { return switching_; }
    GameObject* weaponInHand() const;
    // The read-out text for the slot in hand: "12 / 80", or "" for a slot without ammunition.
    std::string readout() const;

    // The level's view.
    int firstWeaponIndex() const override { return firstWeapon; }
    void setFirstWeaponIndex(int index) override { firstWeapon = index; }
    Image* zoomScopeImage() const override { return zoomScope.get(); }
    void selectWeapon(int index, bool grenadeThrow, bool grenadeThrowEnd) override;
    int weaponInHandIndex() const override { return currentWeapon; }
    int bulletsLeft() const override { return currentammo; }
    int bulletsToReload() const override;

    // The switch: the weapon in hand hears "doRetract" and gets until its hide clip ends (at
    // most `switchTime`) before it is hidden; then the new one is shown and hears "doNormal".
    // An off-hand throw (`grenadeThrow`) switches at once and remembers the gun in hand, and
    // the end of one (`grenadeThrowEnd`) goes straight back to it.
    Sequence switchWeapon(int index, bool grenadeThrow, bool grenadeThrowEnd);
    // A plain switch, for messages and buttons ("selectWeapon" with the slot).
    void selectSlot(int index) { selectWeapon(index, false, false); }
    // The walker's "hideWeapons" message while it climbs a ladder.
    void hideWeapons(bool hide) { hideweapons = hide; }

    static void reflect(Reflection<WeaponSelector>& r);
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    bool validSlot(int slot) const;
    void fitSlots(); // one reserve and one drawn mark per slot, whenever slots were added
    void show(int slot);
    std::vector<bool> drawn_; // slots whose weapon has been shown at least once
    int beforeThrow_ = -1;
    bool switching_ = false;
    bool hidden_ = false;
};

} // namespace sh
