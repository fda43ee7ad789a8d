#pragma once
// The hand-held kit's player body: turns the virtual movement inputs into motion of the
// character capsule (walking, running, crouching, jumping, ladders, gravity), keeps hit points
// with fall damage and regeneration, and drives the health read-out, the pain overlay, the
// movement sounds and the two rig animators. The weapons read `running` to pose themselves and
// clear `canclimb` while they reload.
#include "game/weaponkit/weapon_selector.h"
#include "game/weaponkit/yaw_look.h"
#include "platform/engine.h"
#include "platform/fpkit/player.h"
#include "platform/media/animation.h"
#include "platform/media/audio.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

#include <vector>

namespace sh {

class playercontroller final : public FpPlayer {
public:
    bool respondstoInput = true; // false: no horizontal motion from input
    Ref<Transform> mycamera;     // the look camera; its yaw steers walking, its height follows the stance
    float jumpHeight = 2;        // upward speed at the start of a jump (units/s)
    float jumpinterval = 1.5f;   // seconds after landing (or the last jump) before the next jump
    float regen = 100;           // hit points per second while below the ceiling
    Ref<Text> healthtext;
    std::vector<Asset<AudioClip>> hurtsounds; // at least two: the last one played is never picked next
    Ref<RawImage> painflashtexture;
    Ref<GameObject> recoilCamera; // receives "dorecoil" when the player is hurt
    float gravity = 20;
    float normalspeed = 4;
    float runspeed = 8;
    float crouchspeed = 1;
    float crouchHeight = 1;
    float normalHeight = 2;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float dampTime = 2;
    Vector3 localvelocity{0}; // the capsule's velocity in the body's own axes
    bool climbladder = false; // set by a ladder zone while the player is inside it
    Vector3 ladderposition{0};
    Vector3 ladderforward{0};
    Vector3 climbdirection{0};
    float climbspeed = 2;
    bool canclimb = true; // false while crouched, or while a weapon reloads
    bool running = false; // this frame
    bool canrun = true;
    Ref<AudioSource> myAudioSource;  // movement loops, and the jump sound at a jump start
    Ref<AudioSource> myAudioSource2; // one-shots: jump, landing, pain
    Asset<AudioClip> walkloop;
    Asset<AudioClip> runloop;
    Asset<AudioClip> crouchloop;
    Asset<AudioClip> climbloop;
    Asset<AudioClip> jumpclip;
    Asset<AudioClip> landclip;
    float falldamage = 0;       // damage per second of air time beyond the threshold, halved
    float falltreshold = 2;     // seconds of air time a landing survives unhurt
    Template Deadplayer;        // spawned where the player dies, removed again by a revive
    Ref<GameObject> weaponroot; // carries the weapon rig animator
    Ref<GameObject> head;       // carries the head rig animator
    int mask = 0;               // layers that block standing up

    // Toggles the stance unless something above leaves no room to stand.
    void crouchcheck();
    // A hit: kicks the recoil camera, may cry out, and takes the hit points. Also reached by the
    // "Damage" message the ray-cast shooter sends up the hierarchy of what it hits.
    void Damage(float damage);

    float hitPoints() const override { return hitpoints; }
    void revive() override;
    float maxHitPoints() const { return maxhitpoints; }
    bool isCrouching() const { return crouching; }
    float currentSpeed() const { return speed; }
    float airSeconds() const { return airTime; }
    bool isDead() const { return dead; }

    static void reflect(Reflection<playercontroller>& r);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void heading();
    void climb(float vertical);
    void walk(float horizontal, float vertical);
    void groundedStep();
    void footsteps();
    void die();
    void followStanceWithCamera();
    void feedAnimators(bool grounded);
    void groundTransitions(bool grounded);
    void showHealth();
    void setAnimatorsBool(const char* name, bool value);
    void playLoop(const Asset<AudioClip>& clip);

    Ref<GameObject> reference; // carries only the camera's yaw; its forward is the walking forward
    float nextjump = 1.2f;
    float maxhitpoints = 1000;
    float hitpoints = 1000;
    float speed = 0;
    bool crouching = false;
    float cameranewpositionY = 0;
    Vector3 cameranewposition{0};
    float cameranextposition = 0;
    Vector3 forward = worldForward;
    Vector3 moveDirection{0};
    Vector3 right{0};
    Vector3 addVector{0};
    Vector3 targetDirection{0};
    bool canrun2 = true;
    Vector3 targetVelocity{0};
    float airTime = 0;
    bool prevGrounded = false;
    Ref<Animator> weaponanimator;
    Ref<Animator> headanimator;
    Ref<CharacterController> controller;
    Ref<YawLook> rotatescript;
    Ref<WeaponSelector> inventory;
    float nextcheck = 0;
    bool dead = false;
    Ref<GameObject> corpse;
};

} // namespace sh
