#pragma once
// The player's aiming state as the HUD and the touch controls see it: whether the gun in
// hand reloads or aims. While a scoped gun aims, the scope picture fills the screen and the
// gun itself is not drawn over it.
#include "game/weaponkit/aim.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/media/render.h"

namespace sh {

class Firearm;

class PlayerAim final : public FpAim {
public:
    Ref<Camera> weaponCamera; // switched off while the scope shows

    bool reloading() const override;
    bool aiming() const;

    static void reflect(Reflection<PlayerAim>& r);
    void awake() override;
    void lateUpdate() override;

private:
    Firearm* gunInHand() const;
    Ref<WeaponSelector> selector_;
};

} // namespace sh
