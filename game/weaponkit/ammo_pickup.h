#pragma once
// A box of rounds lying in the level: the player walking into its trigger takes it, if the
// slot it is for carries ammunition.
#include "platform/engine.h"
#include "platform/media/audio.h"

namespace sh {

class Collider;
class WeaponSelector;

class AmmoPickup final : public Behaviour {
public:
    static constexpr int slotInHand = -1;

    int slot = slotInHand; // weapon slot the rounds are for; -1: whatever gun is in hand
    int amount = 30;
    Asset<AudioClip> pickupSound;

    // True when the selector took the rounds; the pickup is then gone.
    bool giveTo(WeaponSelector& selector);

    static void reflect(Reflection<AmmoPickup>& r);
    void onTriggerEnter(Collider& other) override;

private:
    bool taken_ = false;
};

} // namespace sh
