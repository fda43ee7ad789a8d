/*
 * Fires two pistols alternately, with fireleft deciding which side's sound, animation, flash and
 * case port a shot uses. fire() starts the visual sequences, sends the round, flips the side and
 * takes one round off currentammo, calling reload() when none is left. The flash and the case run
 * as sequences that outlast the shot, so each holds on to its own side's node.
 */
#include "game/weaponkit/akimboshooter.h"

namespace sh {

void akimboshooter::reflect(Reflection<akimboshooter>& r) {
    hitScanFields(r);
    spreadFields(r);
    reloadFields(r);
    inheritField(r, "fireAnimSpeed", &Firearm::fireAnimSpeed);
    r.field("fireAudioSource1", &akimboshooter::fireAudioSource1)
        .field("fireAudioSource2", &akimboshooter::fireAudioSource2)
        .field("fireAnim1", &akimboshooter::fireAnim1)
        .field("fireAnim2", &akimboshooter::fireAnim2)
        .field("shellPos1", &akimboshooter::shellPos1)
        .field("shellPos2", &akimboshooter::shellPos2)
        .field("muzzleLeft", &akimboshooter::muzzleLeft)
        .field("muzzlesmokeleft", &akimboshooter::muzzlesmokeleft)
        .field("muzzleRight", &akimboshooter::muzzleRight)
        .field("muzzlesmokeright", &akimboshooter::muzzlesmokeright);
}
SH_REFLECT(akimboshooter);

void akimboshooter::stopFireSources() {
    if (fireAudioSource1) fireAudioSource1->stop();
    if (fireAudioSource2) fireAudioSource2->stop();
}

void akimboshooter::fire() {
    // A playing clip blocks the shot, so the length of the clips limits the rate of fire.
    if (clipsPlaying()) return;
    const bool left = !fireleft;
    kickModel(-0.05f, -0.01f);
    // Both sequences choose their side from fireleft, so they must start before it is flipped
    // below.
    startSequence(ejectshell(shellejectdelay));
    startSequence(flashthemuzzle());
    if (weaponfirer) weaponfirer->fire();
    kickCamera(); // after the round, which goes where the player aimed
    soundPitched((left ? fireAudioSource1 : fireAudioSource2).get(), fireSound, 0.9f + 0.1f * Random::value());
    playClip(left ? fireAnim1 : fireAnim2, fireAnimSpeed);
    fireleft = !fireleft;
    --currentammo;
    if (currentammo <= 0) reload();
}

void akimboshooter::reload() {
    // No reload starts during a clip or another reload, when canreload is off, or when ammo has
    // run out.
    if (clipsPlaying() || !canreload || isreloading || ammo <= 0) return;
    // The clip's own length is passed as the wait, so replacing the animation changes the reload
    // time with it.
    startSequence(setreload(len(reloadAnim)));
    soundFull(myAudioSource.get(), reloadSound);
    playClip(reloadAnim);
}

Sequence akimboshooter::setreload(float waitTime) { co_await magazineReload(waitTime, 0.5f, 0.5f); }

Sequence akimboshooter::flashthemuzzle() {
    // Kept for after the wait, when fireleft already points to the other pistol and would switch
    // off the wrong flash. The node may be gone by then, hence the second check.
    Ref<GameObject> flashNode = fireleft ? muzzleRight : muzzleLeft;
    flash(flashNode.get(), (fireleft ? muzzlesmokeright : muzzlesmokeleft).get());
    co_await wait(0.05f);
    if (flashNode) flashNode->setActive(false);
}

Sequence akimboshooter::ejectshell(float waitTime) {
    // The side is taken when the shot goes, not when the case leaves: by then the shot has
    // already handed the turn to the other pistol.
    Ref<GameObject> port = fireleft ? shellPos2 : shellPos1;
    co_await wait(waitTime);
    spawnCase(port.get());
}

} // namespace sh
