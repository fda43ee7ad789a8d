#pragma once
// The throwing hand every hand-held weapon shows for a grenade: on "throwstuff" it takes one
// grenade from the weapon selector, plays the throw, and `ejectdelay` later the grenade leaves
// the hand, flung forward and a little up.
#include "game/weaponkit/weapon_selector.h"
#include "platform/engine.h"
#include "platform/media/animation.h"
#include "platform/media/audio.h"

#include <string>

namespace sh {

class thrower final : public Behaviour {
public:
    float throwforce = 200;
    float ejectdelay = 1; // past the hand's clip, the grenade goes as the hand is put away
    Template projectile;
    Asset<AudioClip> throwSound;
    Ref<AudioSource> myAudioSource;
    std::string throwAnim;
    Ref<GameObject> player;

    // Working state, not scene data.
    Ref<WeaponSelector> inventory;
    Ref<Animation> myanimation;

    void throwstuff();
    Sequence throwprojectile(float waitTime);
    // The grenade counted off for the throw under way leaves now, if it has not yet: the hand
    // is about to be put away, which would end the throw with the grenade still in it.
    void letGo();

    static void reflect(Reflection<thrower>& r);
    void awake() override;

private:
    bool inHand_ = false; // a grenade has been counted off and not yet thrown
};

} // namespace sh
