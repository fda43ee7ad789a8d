#pragma once
// One gun's entry in the weapon shop: its buy button and price while the gun is not owned,
// and (primary guns) its play button once it is. Showing the entry picks its gun for play
// and puts the gun's model on show.
#include "platform/engine.h"

namespace sh {

class WeaponStatus final : public Behaviour {
public:
    bool isPrimary = true;
    int gunID = 0;
    int gunPrice = 0;
    Ref<GameObject> buyBtn;
    Ref<GameObject> playBtn;
    Ref<GameObject> pricePanel;

    void updateGunStatus(int gunID, bool isPrimary);

    void onEnable() override;

    static void reflect(Reflection<WeaponStatus>& r);
};

} // namespace sh
