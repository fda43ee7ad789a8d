/*
 * Runs the gun in hand: a draw through onstart() resets it, then each update() starts reloads,
 * throws and strikes, moves the model to its pose, and at the end reads the trigger. Control
 * passes through flags. The melee and throw sequences set retract, a reload sets isreloading, and
 * pose() turns retracting and running into canfire and the wanted fields of view before the gun's
 * own fire() may be called. Rounds sit in two counts, currentammo in the magazine and ammo in
 * reserve, and the reserve is shared with the WeaponSelector. awake() must have looked up the
 * components before the first draw.
 */
#include "game/weaponkit/firearm.h"

#include "game/weaponkit/attachments.h"
#include "game/weaponkit/weapon_motion.h"
#include "platform/input.h"
#include "platform/media/particles.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace sh {

using namespace weaponmotion;

void Firearm::reflect(Reflection<Firearm>& r) {
    r.field("normalposition", &Firearm::normalposition)
        .field("aimposition", &Firearm::aimposition)
        .field("retractPos", &Firearm::retractPos)
        .field("aimFOV", &Firearm::aimFOV)
        .field("normalFOV", &Firearm::normalFOV)
        .field("weaponnormalFOV", &Firearm::weaponnormalFOV)
        .field("weaponaimFOV", &Firearm::weaponaimFOV)
        .field("speed", &Firearm::speed)
        .field("myAudioSource", &Firearm::myAudioSource)
        .field("emptySound", &Firearm::emptySound)
        .field("fireSound", &Firearm::fireSound)
        .field("readySound", &Firearm::readySound)
        .field("readyAnim", &Firearm::readyAnim)
        .field("hideAnim", &Firearm::hideAnim)
        .field("ammo", &Firearm::ammo)
        .field("currentammo", &Firearm::currentammo)
        .field("clipSize", &Firearm::clipSize)
        .field("meleeweapon", &Firearm::meleeweapon)
        .field("weaponcamera", &Firearm::weaponcamera)
        .field("recoilCamera", &Firearm::recoilCamera)
        .field("runXrotation", &Firearm::runXrotation)
        .field("runYrotation", &Firearm::runYrotation)
        .field("runposition", &Firearm::runposition)
        .field("grenadethrower", &Firearm::grenadethrower)
        .field("player", &Firearm::player)
        .method("doNormal", &Firearm::doNormal)
        .method("doRetract", &Firearm::doRetract)
        .method("pickAmmo", &Firearm::pickAmmo)
        .method("setMelee", &Firearm::setMelee)
        .method("setThrowGrenade", &Firearm::setThrowGrenade);
}
SH_REFLECT(Firearm);

// A component that isn't found leaves its reference null, and the shared steps test for that
// before each use, so a gun without a recoil camera or a player still runs.
void Firearm::awake() {
    if (castsRays() && rayfirer) weaponfirer = rayfirer->getComponent<RaycastShooter>();
    if (player) playercontrol = player->getComponent<playercontroller>();
    myanimation = getComponent<Animation>();
    if (recoilCamera) cameracontroller = recoilCamera->getComponent<RecoilCamera>();
}

void Firearm::start() {
    // The rounds loaded at the start set the magazine size, replacing the scene's clipSize: a gun
    // starting with 12 refills to at most 12.
    clipSize = currentammo;
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    if (myanimation) myanimation->stop();
    onstart();
}

void Firearm::stopFireSources() {
    if (fireAudioSource) fireAudioSource->stop();
}

// Runs on the first draw from start() and on each later one through doNormal(), so everything here
// must bear repeating.
void Firearm::onstart() {
    // A strike or throw cut short when this gun was put away left it retracted.
    retract = false;
    weaponattachments::putAwayLeftOver(meleeweapon.get(), grenadethrower.get());
    if (myAudioSource) myAudioSource->stop();
    stopFireSources();
    // Comes before the figures are copied to the shooter below, so a gun that changes its damage
    // or spread in beforeDraw() has the new values passed on.
    beforeDraw();
    if (castsRays() && !weaponfirer && rayfirer) weaponfirer = rayfirer->getComponent<RaycastShooter>();
    if (castsRays()) {
        if (weaponfirer) {
            weaponfirer->inaccuracy = inaccuracy;
            weaponfirer->damage = damage;
            weaponfirer->range = range;
            weaponfirer->force = force;
            weaponfirer->projectilecount = projectilecount;
        } else {
            Log::error(name() + ": no RaycastShooter on its rayfirer");
        }
    }
    // True only until the selector is found, so the gun's starting ammo is added to the reserve
    // once and not again at every draw.
    if (!inventory) {
        inventory = player ? player->getComponent<WeaponSelector>() : nullptr;
        if (inventory) {
            inventory->addAmmo(ammo);
        } else {
            Log::error(name() + ": no WeaponSelector on its player");
        }
    }
    // The selector's count is the one pickups add to, also while this gun was put away.
    if (inventory && inventory->reserve() >= 0) ammo = inventory->reserve();
    if (inventory) inventory->showCrosshair(false);
    if (myanimation) myanimation->stop();
    if (isreloading) {
        // Put away in the middle of a reload: it starts again from its beginning.
        isreloading = false;
        // The return skips the ready sound and clip, leaving the model's animation to the reload.
        reload();
        return;
    }
    beforeReadyClip();
    soundFull(myAudioSource.get(), readySound);
    playClip(readyAnim);
    canaim = true;
    canfire = true;
}

void Firearm::doRetract() {
    playClip(hideAnim);
    if (retractResetsFieldOfView()) {
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    }
}

void Firearm::update() { frameStep(); }

bool Firearm::fire1Held() const { return heldOrPressedAxis("Fire1"); }

// The order matters: pose() settles canfire and the wanted fields of view for this frame, the
// empty check may then withdraw canfire, and only after that is the trigger read.
void Firearm::frameStep() {
    const float dt = Time::deltaTime();
    WeaponSelector* selector = inventory.get();

    if (manualReload() && Input::getButton("Reload") && currentammo != clipSize && ammo > 0) reload();

    easeFieldOfView(Camera::main(), nextField, 2 * dt);
    easeFieldOfView(weaponcamera.get(), weaponnextfield, 2 * dt);

    // Works on the spread pose() left behind last frame. A still gun with inaccuracy 0.08 and
    // steadySpread 0.005 shoots at 0.005; min() keeps a spread that is already tighter.
    if (castsRays() && weaponfirer) weaponfirer->inaccuracy = steady() ? std::min(inaccuracy, steadySpread) : inaccuracy;
    if (selector) selector->currentammo = currentammo;

    const bool idle = !clipsPlaying();
    const bool gate = !actionsNeedCanfire() || canfire;
    const float levelTime = Time::timeSinceLevelLoad();
    // The time of the last throw is kept on the selector, not on the gun, so the one-second gap
    // holds across a change of weapon.
    if (selector && Input::getButton("ThrowGrenade") && idle && selector->grenade > 0 &&
        levelTime > selector->lastGrenade + 1 && gate && !weaponattachments::throwUnderWay(grenadethrower.get())) {
        selector->lastGrenade = levelTime;
        startSequence(setThrowGrenade());
    }
    if (Input::getButton("Melee") && !clipsPlaying() && gate) startSequence(setMelee());

    pose();
    turnToward(transform(), wantedrotation, 3 * speed * dt);
    afterPose();

    // Has to follow pose(), which sets canfire again on every frame spent neither running nor
    // retracted. With a reserve left, reload() is called on each frame until currentammo rises, so
    // a gun's reload() must cope with calls while one is under way.
    if (currentammo <= 0) {
        if (ammo > 0) {
            reload();
        } else {
            canfire = false;
            canreload = false;
            const bool held = dryClickOnAxis() ? fire1Held() : Input::getButton("Fire1");
            const bool sounding = myAudioSource && myAudioSource->isPlaying();
            // Waiting for the source to fall silent keeps a held trigger from restarting the click
            // every frame.
            if (held && !sounding && myAudioSource) {
                myAudioSource->clip = emptySound;
                myAudioSource->loop = false;
                myAudioSource->play();
            }
            if ((held && sounding) || !held) canreload = true;
        }
    }

    if (!isreloading && canfire) {
        // pose() has just set weaponnextfield, so comparing it with weaponaimFOV tells whether the
        // gun is being aimed.
        if (selector) selector->showCrosshair(crosshairWhileAiming() || weaponnextfield != weaponaimFOV);
        if (fire1Held()) {
            const int before = currentammo;
            fire();
            // fire() may decline to shoot, so a drop in currentammo is what counts as a shot and
            // restarts the wait for steadiness.
            if (currentammo < before) lastShot_ = Time::time();
        }
    } else if (selector) {
        selector->showCrosshair(false);
    }
}

bool Firearm::steady() const {
    // Walking pace or faster, however slight the stick, is not still.
    constexpr float stillSpeed = 0.2f;
    // With steadyTime 0.5, a shot at 10.0 s leaves one at 10.3 s unsteady and one at 10.5 s
    // steady. lastShot_ starts far in the past, so the very first round can be steady; a gun
    // without a player controller counts as standing still.
    if (projectilecount != 1 || Time::time() - lastShot_ < steadyTime) return false;
    return !playercontrol || glm::length(playercontrol->localvelocity) < stillSpeed;
}

void Firearm::pose() {
    Transform& model = transform();
    const float p = speed * Time::deltaTime();
    const bool running = playercontrol && playercontrol->running;
    // Retracting outranks running, and running outranks aiming. This branch leaves canaim false,
    // and the sequence that set retract turns it back on when it ends.
    if (retract) {
        canaim = false;
        canfire = false;
        slideToward(model, retractPos, 2 * p);
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    } else if (running) {
        canfire = false;
        slideToward(model, runposition, p);
        wantedrotation = Vector3(runXrotation, runYrotation, 0);
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    } else {
        canfire = true;
        wantedrotation = Vector3(0);
        if (heldOrPressedAxis("Aim") && canaim) {
            if (spreadFollowsAim()) inaccuracy = spreadAim;
            slideToward(model, aimposition, p);
            // recoil is what kickCamera() passes on: 1 while aiming, 5 from the hip. The other two
            // branches leave the last value standing.
            recoil = 1;
            nextField = aimFOV;
            weaponnextfield = weaponaimFOV;
        } else {
            if (spreadFollowsAim()) inaccuracy = spreadNormal;
            slideToward(model, normalposition, p);
            nextField = normalFOV;
            weaponnextfield = weaponnormalFOV;
            recoil = 5;
        }
    }
}

// A missing animation or empty clip name gives 0, so a wait built on it adds no delay.
float Firearm::len(const std::string& clip) const {
    if (!myanimation || clip.empty()) return 0;
    return myanimation->clipLength(clip);
}

void Firearm::playClip(const std::string& clip, float clipSpeed) {
    if (!myanimation || clip.empty()) return;
    myanimation->setSpeed(clip, clipSpeed);
    myanimation->play(clip);
}

void Firearm::sound(AudioSource* source, const Asset<AudioClip>& clip) {
    if (!source) return;
    source->clip = clip;
    source->loop = false;
    source->play();
}

void Firearm::soundPitched(AudioSource* source, const Asset<AudioClip>& clip, float pitch) {
    if (!source) return;
    // The pitch stays on the source afterwards, so a later sound() on the same source plays at it
    // too.
    source->pitch = pitch;
    sound(source, clip);
}

void Firearm::soundFull(AudioSource* source, const Asset<AudioClip>& clip) {
    if (!source) return;
    source->volume = 1;
    sound(source, clip);
}

// Only pushes the model along its local z; nothing here undoes it, because pose() slides the model
// back to its place over the following frames.
void Firearm::kickModel(float from, float to) {
    Transform& model = transform();
    Vector3 at = model.localPosition();
    at.z += Random::range(from, to);
    model.setLocalPosition(at);
}

void Firearm::kickCamera() {
    if (cameracontroller) cameracontroller->kick(recoil);
}

// onstart() reads the reserve back from the selector, so a change to ammo that isn't passed on
// here would be lost at the next draw.
void Firearm::updateReserve() {
    if (inventory) inventory->setAmmo(ammo);
}

// Each call needs a later restore(), or the player stays unable to climb or switch weapons.
void Firearm::beginReload() {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    isreloading = true;
    canaim = false;
}

void Firearm::restore() {
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

void Firearm::newMagazine() {
    // With clipSize 20 and 7 in reserve, the magazine gets 7 and the reserve drops to 0. The max()
    // calls below keep a negative reserve from loading negative rounds.
    const int taken = std::min(clipSize, ammo);
    currentammo = std::max(taken, 0);
    ammo -= std::max(taken, 0);
    updateReserve();
}

// swapAt and rest are fractions of waitTime: with 2 s, 0.6 and 0.4, the rounds arrive at 1.2 s and
// the locks come off at 2 s. Until the swap the old count stands.
Sequence Firearm::magazineReload(float waitTime, float swapAt, float rest) {
    beginReload();
    co_await wait(swapAt * waitTime);
    newMagazine();
    co_await wait(rest * waitTime);
    restore();
}

void Firearm::flash(GameObject* flashNode, GameObject* smoke) {
    if (smoke)
        if (auto* emitter = smoke->getComponent<ParticleSystem>()) emitter->emit(1);
    if (flashNode) {
        // A random roll about the barrel's z axis makes repeated shots show the same flash at
        // different angles.
        flashNode->transform().setLocalEulerAngles({0, 0, Random::range(0.0f, 360.0f)});
        flashNode->setActive(true);
    }
}

Sequence Firearm::flashthemuzzle() {
    flash(muzzle.get(), muzzlesmoke.get());
    co_await wait(0.05f);
    // Tested again because the muzzle object may have been destroyed during the wait.
    if (muzzle) muzzle->setActive(false);
}

void Firearm::spawnCase(GameObject* at) {
    if (!shell || !at) return;
    const Transform& t = at->transform();
    GameObject* made = instantiate(shell, t.position(), t.rotation());
    if (!made) return;
    if (auto* body = made->getComponent<Rigidbody>()) {
        // Force and spin are relative to the case's own axes, so it flies out the same way
        // whichever way the gun faces.
        body->addRelativeForce({30, 80, 0});
        body->addRelativeTorque({500, 20, 800});
    }
}

Sequence Firearm::ejectshell(float waitTime) {
    co_await wait(waitTime);
    spawnCase(shellPos.get());
}

Sequence Firearm::setMelee() {
    // An attachment that is already active means a strike is under way, and a second one would end
    // it early by switching the object off.
    if (!meleeweapon || meleeweapon->activeInHierarchy()) co_return;
    retract = true;
    if (actionsNeedCanfire()) canfire = false;
    // A local reference, so the object put away after the wait is the one brought out, even if the
    // field changes meanwhile.
    Ref<GameObject> attachment = meleeweapon;
    attachment->setActive(true);
    attachment->broadcastMessage("melee", {}, false);
    const Animation* clips = attachment->getComponent<Animation>();
    co_await wait(defaultClipLength(clips));
    retract = false;
    canaim = true;
    if (actionsNeedCanfire()) canfire = true;
    if (attachment) attachment->setActive(false);
}

Sequence Firearm::setThrowGrenade() {
    retract = true;
    if (actionsNeedCanfire()) canfire = false;
    Ref<GameObject> hand = grenadethrower;
    // Stays 0 without a hand object, so the gun retracts only for an empty wait and then comes
    // back.
    float length = 0;
    if (hand) {
        hand->setActive(true);
        hand->broadcastMessage("throwstuff", {}, false);
        const Animation* clips = hand->getComponent<Animation>();
        length = defaultClipLength(clips);
    }
    co_await wait(length);
    retract = false;
    canaim = true;
    if (actionsNeedCanfire()) canfire = true;
    weaponattachments::lowerHand(hand.get());
}

} // namespace sh
