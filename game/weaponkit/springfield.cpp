/*
 * Sequences a bolt-action rifle on top of Firearm. fire() sends the shot and leaves the sound, the
 * round count and the bolt cycle to setFire(); setreload() feeds single rounds between an opening
 * and a closing clip. Both entries refuse to start while a clip is playing, so the animations set
 * the pace of the gun.
 */
#include "game/weaponkit/springfield.h"

namespace sh {

void springfield::reflect(Reflection<springfield>& r) {
    hitScanFields(r);
    spreadFields(r);
    muzzleFields(r);
    inheritField(r, "fireAnimSpeed", &Firearm::fireAnimSpeed);
    inheritField(r, "shellPos", &Firearm::shellPos);
    r.field("boltactionSound", &springfield::boltactionSound)
        .field("toReloadSound", &springfield::toReloadSound)
        .field("reloadOnceSound", &springfield::reloadOnceSound)
        .field("reloadLastSound", &springfield::reloadLastSound)
        .field("boltactionAnim", &springfield::boltactionAnim)
        .field("toReloadAnim", &springfield::toReloadAnim)
        .field("reloadOnceAnim", &springfield::reloadOnceAnim)
        .field("reloadLastAnim", &springfield::reloadLastAnim);
}
SH_REFLECT(springfield);

void springfield::fire() {
    if (clipsPlaying()) return;
    kickModel(-0.05f, -0.01f);
    startSequence(flashthemuzzle());
    if (weaponfirer) weaponfirer->fire();
    kickCamera(); // the view kicks once the shot has gone along the line the player saw
    startSequence(setFire());
    if (currentammo <= 0) reload();
}

void springfield::reload() {
    if (clipsPlaying() || !canreload || isreloading || ammo <= 0) return;
    startSequence(setreload());
}

Sequence springfield::setFire() {
    soundPitched(fireAudioSource.get(), fireSound, 0.9f + 0.1f * Random::value());
    playClip(fireAnim, fireAnimSpeed);
    --currentammo;
    co_await wait(len(fireAnim));
    // An empty magazine skips the bolt cycle, and its case stays in for setreload() to eject. The
    // wait above lets the firing clip run first, since reload() refuses while one plays.
    if (currentammo <= 0) {
        reload();
        co_return;
    }
    sound(myAudioSource.get(), boltactionSound);
    playClip(boltactionAnim);
    startSequence(ejectshell(shellejectdelay));
    co_await wait(len(boltactionAnim));
}

Sequence springfield::setreload() {
    beginReload();
    // The last shot left its case in the chamber: the opening bolt throws it out.
    if (currentammo == 0) startSequence(ejectshell(shellejectdelay));
    playClip(toReloadAnim);
    sound(myAudioSource.get(), toReloadSound);
    co_await wait(len(toReloadAnim));
    // Stops at a full magazine or an empty reserve: with clipSize 5, 3 rounds loaded and 1 in
    // reserve, one pass runs and the rifle ends at 4.
    while (currentammo < clipSize && ammo > 0) {
        playClip(reloadOnceAnim);
        sound(myAudioSource.get(), reloadOnceSound);
        // The round is counted 0.4 of the way through the clip and the rest is waited out
        // afterwards, so a 1 s clip moves the round at 0.4 s and the next pass begins at 1 s.
        co_await wait(0.4f * len(reloadOnceAnim));
        --ammo;
        ++currentammo;
        updateReserve();
        co_await wait(0.6f * len(reloadOnceAnim));
    }
    sound(myAudioSource.get(), reloadLastSound);
    playClip(reloadLastAnim);
    co_await wait(len(reloadLastAnim));
    restore();
}

} // namespace sh
