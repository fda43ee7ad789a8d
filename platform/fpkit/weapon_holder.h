#pragma once
// The player's weapon holder: which weapon it starts with, the scope picture shown while
// aiming, switching weapons, and the rounds of the weapon in hand.
#include "platform/engine.h"
#include "platform/ui/image.h"

namespace sh {

class FpWeaponHolder : public Behaviour {
public:
    // Weapon slots: primary gun n sits at slot n, secondary gun n at slot n + 6.
    virtual int firstWeaponIndex() const = 0;
    virtual void setFirstWeaponIndex(int index) = 0;
    // The UI image that shows the scope while aiming a scoped gun; may be absent.
    virtual Image* zoomScopeImage() const = 0;
    // Starts the timed weapon switch to `index`. The two flags mark an off-hand grenade throw
    // and the end of one; a plain switch passes both false.
    virtual void selectWeapon(int index, bool grenadeThrow, bool grenadeThrowEnd) = 0;
    // The slot of the weapon in hand; it changes when a switch completes.
    virtual int weaponInHandIndex() const = 0;
    // Rounds of the weapon in hand: in the magazine, and in reserve for reloading.
    virtual int bulletsLeft() const = 0;
    virtual int bulletsToReload() const = 0;
};

} // namespace sh
