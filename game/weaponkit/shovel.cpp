/*
 * Drives a swung weapon: update() eases the cameras and the model's pose each frame, then reads
 * the grenade, melee and fire buttons. A swing plays at once, and its ray follows through
 * firedelayed(). Melee attachments and grenade throws run as sequences that raise `retract` while
 * they last, and update() answers by sliding the model to retractPos and clearing `canfire`.
 * onstart() prepares the weapon both at first start and on each "doNormal" message, so it must
 * stand being run repeatedly.
 */
#include "game/weaponkit/shovel.h"

#include "game/weaponkit/attachments.h"
#include "game/weaponkit/weapon_motion.h"

namespace sh {

using namespace weaponmotion;

void shovel::reflect(Reflection<shovel>& r) {
    r.field("normalposition", &shovel::normalposition)
        .field("speed", &shovel::speed)
        .field("player", &shovel::player)
        .field("myAudioSource", &shovel::myAudioSource)
        .field("fireAudioSource", &shovel::fireAudioSource)
        .field("fireSounds", &shovel::fireSounds)
        .field("readySound", &shovel::readySound)
        .field("fireAnims", &shovel::fireAnims)
        .field("normalFOV", &shovel::normalFOV)
        .field("weaponnormalFOV", &shovel::weaponnormalFOV)
        .field("inaccuracy", &shovel::inaccuracy)
        .field("force", &shovel::force)
        .field("damage", &shovel::damage)
        .field("range", &shovel::range)
        .field("readyAnim", &shovel::readyAnim)
        .field("hideAnim", &shovel::hideAnim)
        .field("retractPos", &shovel::retractPos)
        .field("rayfirer", &shovel::rayfirer)
        .field("grenadethrower", &shovel::grenadethrower)
        .field("runXrotation", &shovel::runXrotation)
        .field("runYrotation", &shovel::runYrotation)
        .field("runposition", &shovel::runposition)
        .field("meleeweapon", &shovel::meleeweapon)
        .field("weaponcamera", &shovel::weaponcamera)
        .method("doNormal", &shovel::doNormal)
        .method("doRetract", &shovel::doRetract)
        .method("setMelee", &shovel::setMelee)
        .method("setThrowGrenade", &shovel::setThrowGrenade);
}
SH_REFLECT(shovel);

void shovel::awake() {
    if (rayfirer) weaponfirer = rayfirer->getComponent<RaycastShooter>();
    if (player) playercontrol = player->getComponent<playercontroller>();
    myanimation = getComponent<Animation>();
}

void shovel::start() {
    if (myanimation) myanimation->stop();
    onstart();
}

void shovel::onstart() {
    if (myAudioSource) myAudioSource->stop();
    if (fireAudioSource) fireAudioSource->stop();
    retract = false;
    weaponattachments::putAwayLeftOver(meleeweapon.get(), grenadethrower.get());
    if (myanimation) myanimation->stop();
    // A second try, for a shooter that awake() did not find.
    if (!weaponfirer && rayfirer) weaponfirer = rayfirer->getComponent<RaycastShooter>();
    if (weaponfirer) {
        // The weapon's own numbers overwrite those on the shooter each time it is readied, so
        // edits made directly to the shooter's fields do not last.
        weaponfirer->inaccuracy = inaccuracy;
        weaponfirer->damage = damage;
        weaponfirer->range = range;
        weaponfirer->force = force;
        weaponfirer->projectilecount = 1;
    } else {
        Log::error(name() + ": no RaycastShooter on its rayfirer");
    }
    // Runs until a selector is found, so addAmmo() is called once and not on every later readying.
    if (!inventory) {
        inventory = player ? player->getComponent<WeaponSelector>() : nullptr;
        if (inventory)
            inventory->addAmmo(WeaponSelector::noAmmo); // the slot carries no ammunition: no read-out
        else
            Log::error(name() + ": no WeaponSelector on its player");
    }
    if (inventory) inventory->showCrosshair(false);
    if (myAudioSource) {
        myAudioSource->clip = readySound;
        myAudioSource->loop = false;
        myAudioSource->play();
    }
    if (myanimation && !readyAnim.empty()) myanimation->play(readyAnim);
    canfire = true;
}

void shovel::doNormal() {
    retract = false;
    onstart();
}

// Only plays the hiding clip; the `retract` flag is left as it is, and so is the pose update()
// steers to.
void shovel::doRetract() {
    if (myanimation && !hideAnim.empty()) myanimation->play(hideAnim);
}

void shovel::update() {
    const float dt = Time::deltaTime();
    const float p = speed * dt;
    WeaponSelector* selector = inventory.get();
    // Rewritten each frame, so a count left in the selector by another weapon does not linger.
    if (selector) selector->currentammo = 0;

    easeFieldOfView(Camera::main(), normalFOV, 2 * dt);
    easeFieldOfView(weaponcamera.get(), weaponnormalFOV, 2 * dt);

    Transform& model = transform();
    // While retracted the position changes but wantedrotation keeps its last value, so a weapon
    // pulled back from a run stays turned as it was.
    if (retract) {
        canfire = false;
        slideToward(model, retractPos, 5 * dt);
    } else {
        canfire = true;
        if (playercontrol && playercontrol->running) {
            slideToward(model, runposition, p);
            wantedrotation = Vector3(runXrotation, runYrotation, 0);
        } else {
            wantedrotation = Vector3(0);
            slideToward(model, normalposition, p);
        }
    }
    turnToward(model, wantedrotation, 3 * p);

    const float levelTime = Time::timeSinceLevelLoad();
    // The button is polled while held, so several conditions keep one press from starting many
    // throws: no clip playing on the model, a grenade left, more than a second since the last
    // throw, and no throw still under way. A throw stamped at 10.0 s bars the next until after
    // 11.0 s.
    if (selector && Input::getButton("ThrowGrenade") && !clipsPlaying() && selector->grenade > 0 &&
        levelTime > selector->lastGrenade + 1 && !weaponattachments::throwUnderWay(grenadethrower.get())) {
        selector->lastGrenade = levelTime;
        startSequence(setThrowGrenade());
    }
    // Holding the button is harmless to a strike under way, because setMelee() returns at once
    // while the attachment is active.
    if (Input::getButton("Melee") && !clipsPlaying()) startSequence(setMelee());
    if (heldOrPressedAxis("Fire1") && canfire) fire();
}

void shovel::fire() {
    // The playing clip paces the swings: holding "Fire1" starts the next only when the current
    // one, or the ready clip, has ended.
    if (clipsPlaying()) return;
    if (fireAudioSource && !fireSounds.empty()) {
        fireAudioSource->clip = fireSounds[Random::range(0, static_cast<int>(fireSounds.size()))];
        // Varies the pitch a little so repeated swings do not sound alike; a random value of 0.5
        // gives 0.98 + 0.05 = 1.03.
        fireAudioSource->pitch = 0.98f + 0.1f * Random::value();
        fireAudioSource->play();
    }
    if (myanimation && !fireAnims.empty()) {
        myanimation->clip = fireAnims[Random::range(0, static_cast<int>(fireAnims.size()))];
        myanimation->play();
    }
    startSequence(firedelayed(hitDelay));
}

Sequence shovel::firedelayed(float waitTime) {
    co_await wait(waitTime);
    if (weaponfirer) weaponfirer->fireMelee();
}

// Shows the attachment, lets its "melee" handler strike, and hides it again once its default clip
// has run. An attachment that is already active means a strike is in progress, so a second one is
// refused.
Sequence shovel::setMelee() {
    if (!meleeweapon || meleeweapon->activeInHierarchy()) co_return;
    retract = true;
    Ref<GameObject> attachment = meleeweapon;
    attachment->setActive(true);
    attachment->broadcastMessage("melee", {}, false);
    co_await wait(defaultClipLength(attachment->getComponent<Animation>()));
    retract = false;
    // Checked again because the object may have been destroyed during the wait.
    if (attachment) attachment->setActive(false);
}

// The hand answers "throwstuff" by taking the grenade from the selector itself, so no count is
// changed here. With no hand the length stays 0 and the weapon comes straight back.
Sequence shovel::setThrowGrenade() {
    retract = true;
    Ref<GameObject> hand = grenadethrower;
    float length = 0;
    if (hand) {
        hand->setActive(true);
        hand->broadcastMessage("throwstuff", {}, false);
        length = defaultClipLength(hand->getComponent<Animation>());
    }
    co_await wait(length);
    retract = false;
    weaponattachments::lowerHand(hand.get());
}

} // namespace sh
