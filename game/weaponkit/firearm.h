#pragma once
// What the six firearms share: the scene fields of the family, the draw, the per-frame step
// (poses, fields of view, read-out, crosshair, dry clicks, grenade and melee starts), the
// melee and throw sequences, the muzzle flash and the spent case. Each gun adds its shot and
// its reload.
#include "game/weaponkit/playercontroller.h"
#include "game/weaponkit/raycast_shooter.h"
#include "game/weaponkit/recoil_camera.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/engine.h"
#include "platform/media/animation.h"
#include "platform/media/audio.h"
#include "platform/media/render.h"

#include <string>

namespace sh {

class Firearm : public Behaviour {
public:
    // Scene data. Clip fields name clips of the model's own Animation.
    Vector3 normalposition{0};
    Vector3 aimposition{0};
    Vector3 retractPos{0};
    float aimFOV = 45;
    float normalFOV = 65;
    float weaponnormalFOV = 32;
    float weaponaimFOV = 20;
    float speed = 1;
    Ref<AudioSource> myAudioSource;
    Ref<AudioSource> fireAudioSource;
    Asset<AudioClip> emptySound;
    Asset<AudioClip> fireSound;
    Asset<AudioClip> readySound;
    Asset<AudioClip> reloadSound;
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    // A single-ray gun held still, with its last shot `steadyTime` behind it, puts its next round
    // within `steadySpread` of the crosshair: a still player hits a cup across a room. Bursts
    // and shots on the move scatter by the full spread.
    float steadySpread = 0.005f;
    float steadyTime = 0.5f;
    float force = 500;
    float damage = 50;
    float range = 100;
    std::string fireAnim;
    float fireAnimSpeed = 1.1f;
    std::string reloadAnim;
    std::string readyAnim;
    std::string hideAnim;
    Template shell;
    Ref<GameObject> shellPos;
    float shellejectdelay = 0;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    Ref<GameObject> muzzle;
    Ref<GameObject> muzzlesmoke;
    Ref<GameObject> meleeweapon;
    Ref<Camera> weaponcamera;
    Ref<GameObject> recoilCamera;
    float runXrotation = 20;
    float runYrotation = 0;
    Vector3 runposition{0};
    Ref<GameObject> grenadethrower;
    Ref<GameObject> rayfirer;
    Ref<GameObject> player;

    // Working state, not scene data.
    float recoil = 0;
    float nextField = 0;
    float weaponnextfield = 0;
    Vector3 wantedrotation{0};
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool retract = false;
    bool isreloading = false;
    Ref<RaycastShooter> weaponfirer;
    Ref<playercontroller> playercontrol;
    Ref<WeaponSelector> inventory;
    Ref<RecoilCamera> cameracontroller;
    Ref<Animation> myanimation;

    void onstart();
    void doNormal() { onstart(); }
    void doRetract();
    void pickAmmo(int inventoryAmmo) { ammo = inventoryAmmo; }
    virtual void fire() = 0;
    virtual void reload() = 0;

    Sequence flashthemuzzle();
    Sequence ejectshell(float waitTime);
    Sequence setMelee();
    Sequence setThrowGrenade();

    static void reflect(Reflection<Firearm>& r);
    void awake() override;
    void start() override;
    void update() override;

protected:
    // How the members differ inside the shared steps.
    virtual bool castsRays() const { return true; }
    virtual bool manualReload() const { return true; }
    virtual bool spreadFollowsAim() const { return true; }
    virtual bool actionsNeedCanfire() const { return false; } // grenade and melee; their sequences toggle canfire
    virtual bool dryClickOnAxis() const { return true; }
    virtual bool crosshairWhileAiming() const { return false; }
    virtual bool retractResetsFieldOfView() const { return false; }
    virtual void stopFireSources();
    virtual void beforeDraw() {}
    virtual void beforeReadyClip() {}
    virtual void afterPose() {}

    bool clipsPlaying() const { return myanimation && myanimation->isPlaying(); }
    float len(const std::string& clip) const;
    void playClip(const std::string& clip, float clipSpeed = 1);
    static void sound(AudioSource* source, const Asset<AudioClip>& clip);
    static void soundPitched(AudioSource* source, const Asset<AudioClip>& clip, float pitch);
    static void soundFull(AudioSource* source, const Asset<AudioClip>& clip); // looping off, volume 1
    void kickModel(float from, float to);
    void kickCamera();
    void spawnCase(GameObject* at);
    void flash(GameObject* flashNode, GameObject* smoke);
    // The reserve of the slot in hand follows this gun's.
    void updateReserve();
    // Reload bookkeeping shared by every sequence: locks on at the start, off at the end.
    void beginReload();
    void restore();
    // A fresh magazine: the smaller of a full one and the reserve, taken from the reserve.
    // Rounds left in the old magazine are dropped with it.
    void newMagazine();
    // The magazine swap of the belt gun, the pistols and the launcher: the new magazine is in
    // at `swapAt` of the reload clip of length `waitTime`, the gun is free again `rest` later.
    Sequence magazineReload(float waitTime, float swapAt, float rest);

private:
    void frameStep();
    void pose();
    bool fire1Held() const;
    bool steady() const;
    double lastShot_ = -1e9; // game time of this gun's last round
};

// Registers a field the family keeps on Firearm under a member's own type name.
template <class T, class F>
void inheritField(Reflection<T>& r, const char* name, F Firearm::*member) {
    r.field(name, static_cast<F T::*>(member));
}

// The scene fields the members share, in the groups they come in. Each member registers the
// groups it uses, so a field a member does not read is not one its scene can set.

// A hit-scan gun: its rays, their force and damage, and the spent case it throws out.
template <class T>
void hitScanFields(Reflection<T>& r) {
    inheritField(r, "projectilecount", &Firearm::projectilecount);
    inheritField(r, "inaccuracy", &Firearm::inaccuracy);
    inheritField(r, "force", &Firearm::force);
    inheritField(r, "damage", &Firearm::damage);
    inheritField(r, "range", &Firearm::range);
    inheritField(r, "shell", &Firearm::shell);
    inheritField(r, "shellejectdelay", &Firearm::shellejectdelay);
    inheritField(r, "rayfirer", &Firearm::rayfirer);
    inheritField(r, "steadySpread", &Firearm::steadySpread);
    inheritField(r, "steadyTime", &Firearm::steadyTime);
}

// A spread that narrows while aiming.
template <class T>
void spreadFields(Reflection<T>& r) {
    inheritField(r, "spreadNormal", &Firearm::spreadNormal);
    inheritField(r, "spreadAim", &Firearm::spreadAim);
}

// One barrel: its shot sound, shot clip, flash and smoke.
template <class T>
void muzzleFields(Reflection<T>& r) {
    inheritField(r, "fireAudioSource", &Firearm::fireAudioSource);
    inheritField(r, "fireAnim", &Firearm::fireAnim);
    inheritField(r, "muzzle", &Firearm::muzzle);
    inheritField(r, "muzzlesmoke", &Firearm::muzzlesmoke);
}

// A reload that is one clip with one sound.
template <class T>
void reloadFields(Reflection<T>& r) {
    inheritField(r, "reloadSound", &Firearm::reloadSound);
    inheritField(r, "reloadAnim", &Firearm::reloadAnim);
}

} // namespace sh
