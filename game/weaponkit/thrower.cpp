/*
 * Throws a grenade in two steps: throwstuff() takes one from the selector and starts the clip,
 * sound and timer, and letGo() spawns it and flings it. The inHand_ flag joins the two, so a
 * grenade counted off is released once, whether by the timer or by an earlier "letGo" message.
 */
#include "game/weaponkit/thrower.h"

#include "platform/physics/rigidbody.h"

namespace sh {

void thrower::reflect(Reflection<thrower>& r) {
    r.field("throwforce", &thrower::throwforce)
        .field("ejectdelay", &thrower::ejectdelay)
        .field("projectile", &thrower::projectile)
        .field("throwSound", &thrower::throwSound)
        .field("myAudioSource", &thrower::myAudioSource)
        .field("throwAnim", &thrower::throwAnim)
        .field("player", &thrower::player)
        .method("throwstuff", &thrower::throwstuff)
        .method("letGo", &thrower::letGo);
}
SH_REFLECT(thrower);

void thrower::awake() { myanimation = getComponent<Animation>(); }

void thrower::throwstuff() {
    if (!player) player = GameObject::find("playerController");
    if (!inventory && player) inventory = player->getComponent<WeaponSelector>();
    if (!inventory) {
        Log::error(name() + ": no WeaponSelector on the player to take a grenade from");
        return;
    }
    // Both refusals come before the count is lowered, so a message during a throw costs no
    // grenade.
    if (myanimation && myanimation->isPlaying()) return;
    if (inventory->grenade <= 0) return;
    --inventory->grenade;
    inHand_ = true;
    startSequence(throwprojectile(ejectdelay));
    if (myAudioSource) {
        myAudioSource->clip = throwSound;
        myAudioSource->pitch = 0.9f + 0.1f * Random::value();
        myAudioSource->loop = false;
        myAudioSource->play();
    }
    if (myanimation && !throwAnim.empty()) myanimation->play(throwAnim);
}

Sequence thrower::throwprojectile(float waitTime) {
    co_await wait(waitTime);
    letGo();
}

void thrower::letGo() {
    // Whichever caller comes second finds the flag cleared and returns.
    if (!inHand_) return;
    inHand_ = false;
    if (!projectile) return;
    const Transform& hand = transform();
    GameObject* grenade = instantiate(projectile, hand.position(), hand.rotation());
    if (!grenade) return;
    // The force is in the grenade's own frame, which matches the hand's: throwforce 200 gives 50
    // up and 200 forward, about 14 degrees above the hand's axis.
    if (auto* body = grenade->getComponent<Rigidbody>()) body->addRelativeForce({0, throwforce * 0.25f, throwforce});
}

} // namespace sh
