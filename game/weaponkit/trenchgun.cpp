/*
 * Sequences a pump shotgun on top of Firearm. fire() starts setfire(), which sends the pellets,
 * lowers the count and works the pump if a shell remains. reload() picks one of two thin sequences
 * that share loadShells() and differ in timing and in how they finish. Flags raised at the start
 * of a reload hold off aiming, weapon switching and climbing until restore() at its end.
 */
#include "game/weaponkit/trenchgun.h"

namespace sh {

void trenchgun::reflect(Reflection<trenchgun>& r) {
    hitScanFields(r);
    spreadFields(r);
    muzzleFields(r);
    inheritField(r, "shellPos", &Firearm::shellPos);
    r.field("pumpSound", &trenchgun::pumpSound)
        .field("reloadonceSound", &trenchgun::reloadonceSound)
        .field("reloadlast2Sound", &trenchgun::reloadlast2Sound)
        .field("toreloadAnim", &trenchgun::toreloadAnim)
        .field("reloadonceAnim", &trenchgun::reloadonceAnim)
        .field("reloadlastAnim", &trenchgun::reloadlastAnim)
        .field("reloadlast2Anim", &trenchgun::reloadlast2Anim)
        .field("pumpAnim", &trenchgun::pumpAnim)
        .field("handshell", &trenchgun::handshell);
}
SH_REFLECT(trenchgun);

void trenchgun::fire() {
    if (clipsPlaying()) return;
    kickModel(-0.05f, -0.01f);
    startSequence(setfire()); // the pellets go at once
    kickCamera();             // and the view kicks after them
    if (currentammo <= 0) reload();
}

void trenchgun::reload() {
    if (clipsPlaying() || !canreload || isreloading || ammo <= 0) return;
    // The choice is made from the count before any shell goes in, because afterwards an empty
    // start could no longer be told apart.
    startSequence(currentammo > 0 ? setreload() : setreload2());
}

Sequence trenchgun::setfire() {
    // The count before this shot, kept because currentammo changes during the waits. With 2 loaded
    // the pump runs and 1 is left; with 1 loaded it does not.
    const int n = currentammo;
    if (n <= 0) reload();
    startSequence(flashthemuzzle());
    if (weaponfirer) weaponfirer->fire();
    soundPitched(fireAudioSource.get(), fireSound, 0.9f + 0.1f * Random::value());
    playClip(fireAnim);
    --currentammo;
    co_await wait(len(fireAnim));
    // The last shell's case stays in until the reload from empty pumps it out.
    if (n < 2) co_return;
    sound(myAudioSource.get(), pumpSound);
    playClip(pumpAnim);
    startSequence(ejectshell(shellejectdelay));
    co_await wait(len(pumpAnim));
}

Sequence trenchgun::setreload() { co_await loadShells(0.3f, 0.7f, false); }

// The two shares add up to one whole clip in either variant; for a 1 s clip the shell counts at
// 0.4 s here and at 0.3 s in setreload().
Sequence trenchgun::setreload2() { co_await loadShells(0.4f, 0.6f, true); }

Sequence trenchgun::loadShells(float inAt, float restAfter, bool fromEmpty) {
    isreloading = true;
    canaim = false;
    if (inventory) inventory->canswitch = false;
    if (playercontrol) playercontrol->canclimb = false;
    playClip(toreloadAnim);
    co_await wait(len(toreloadAnim));
    // One shell per pass, until the gun is full or the reserve runs out. The shell in the hand
    // shows only until it is counted as loaded.
    while (currentammo < clipSize && ammo > 0) {
        playClip(reloadonceAnim);
        sound(myAudioSource.get(), reloadonceSound);
        if (handshell) handshell->setActive(true);
        co_await wait(inAt * len(reloadonceAnim));
        if (handshell) handshell->setActive(false);
        --ammo;
        ++currentammo;
        updateReserve();
        co_await wait(restAfter * len(reloadonceAnim));
        if (handshell) handshell->setActive(false);
    }
    // Starting from empty, the closing clip also throws out the case that setfire() left behind;
    // otherwise there is none to eject.
    if (fromEmpty) {
        sound(myAudioSource.get(), reloadlast2Sound);
        playClip(reloadlast2Anim);
        startSequence(ejectshell(shellejectdelay + 0.1f));
        co_await wait(len(reloadlast2Anim));
    } else {
        playClip(reloadlastAnim);
        co_await wait(len(reloadlastAnim));
    }
    restore();
}

} // namespace sh
