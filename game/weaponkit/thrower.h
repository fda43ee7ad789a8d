#pragma once
// The throwing hand every hand-held weapon shows for a grenade: on "throwstuff" it takes one
// grenade from the weapon selector, plays the throw, and `ejectdelay` later the grenade leaves
// the hand, flung forward and a little up.
#include "platform/engine.h"
#include "platform/media/animation.h"
#include "platform/media/audio.h"
#include "platform/weaponkit/weapon_selector.h"

#include <string>

namespace sh {

class thrower final : public Behaviour {
public:
    float throwforce = 200;
    float ejectdelay = 1; // must be shorter than the hand's clip, or hiding the hand cancels the throw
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

    static void reflect(Reflection<thrower>& r);
    void awake() override;
};

} // namespace sh
