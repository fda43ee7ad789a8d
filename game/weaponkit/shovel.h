#pragma once
// The melee weapon of the family: no ammunition and no aiming. "Fire1" swings (a random swing
// clip and sound) and the blow lands 0.3 s later as one short ray of the ray-cast shooter.
#include "game/weaponkit/playercontroller.h"
#include "game/weaponkit/raycast_shooter.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/engine.h"
#include "platform/media/animation.h"
#include "platform/media/audio.h"
#include "platform/media/render.h"

#include <string>
#include <vector>

namespace sh {

class shovel final : public Behaviour {
public:
    static constexpr float hitDelay = 0.3f;

    Vector3 normalposition{0};
    float speed = 2;
    Ref<GameObject> player;
    Ref<AudioSource> myAudioSource;
    Ref<AudioSource> fireAudioSource;
    std::vector<Asset<AudioClip>> fireSounds; // one picked per swing
    Asset<AudioClip> readySound;
    std::vector<std::string> fireAnims; // swing clips of the model's Animation, one picked per swing
    float normalFOV = 65;
    float weaponnormalFOV = 32;
    float inaccuracy = 0.02f;
    float force = 500;
    float damage = 50;
    float range = 2;
    std::string readyAnim;
    std::string hideAnim;
    Vector3 retractPos{0};
    Ref<GameObject> rayfirer;
    Ref<GameObject> grenadethrower;
    float runXrotation = 20;
    float runYrotation = 0;
    Vector3 runposition{0};
    Ref<GameObject> meleeweapon;
    Ref<Camera> weaponcamera;

    // Working state, not scene data.
    bool retract = false;
    bool canfire = true;
    Vector3 wantedrotation{0};
    Ref<RaycastShooter> weaponfirer;
    Ref<WeaponSelector> inventory;
    Ref<playercontroller> playercontrol;
    Ref<Animation> myanimation;

    void onstart();
    void doNormal();
    void doRetract();
    void fire();
    Sequence firedelayed(float waitTime);
    Sequence setMelee();
    Sequence setThrowGrenade();

    static void reflect(Reflection<shovel>& r);
    void awake() override;
    void start() override;
    void update() override;

private:
    bool clipsPlaying() const { return myanimation && myanimation->isPlaying(); }
};

} // namespace sh
