#pragma once
// What the player carries into a level: the stored primary and secondary guns (the shop's
// choice) and the stored grenades. The switch-gun input ("NextWeapon" / "PreviousWeapon", the
// touch layout's switch button, keys 1 and 2) moves between those two guns only, and is never
// lost: asked for while a reload holds the gun in hand, the switch happens as the reload ends,
// and every further press flips the gun wanted again. A grenade
// thrown from the keyboard or a controller is taken off the store here; the touch layout's
// grenade button counts its own throws.
#include "game/weaponkit/input_block.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/engine.h"

namespace sh {

class PlayerLoadout final : public Behaviour {
public:
    // Weapon slots of the two carried guns.
    static int primarySlot();
    static int secondarySlot();

    static void reflect(Reflection<PlayerLoadout>& r);
    void awake() override;
    void start() override;
    void update() override;

private:
    void want(int slot) { wanted_ = slot; }
    void followWanted();
    void countThrows();

    Ref<WeaponSelector> selector_;
    Ref<FpInputBlock> input_;
    int grenades_ = 0;
    int wanted_ = -1; // the slot the player asked for and does not hold yet; -1: none
};

} // namespace sh
