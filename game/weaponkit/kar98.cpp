/*
 * Runs the rifle's shot and reload as timed sequences sharing currentammo, ammo and the clip
 * lengths. fire() sets off the flash, the round and both kicks, and starts setFire(), which takes
 * the round off the count and then either works the bolt or, on an empty magazine, calls reload().
 * Once reload() finds that loading may begin, it starts setreload() and deactivateShell() side by
 * side.
 */
#include "game/weaponkit/kar98.h"

namespace sh {

void Kar98::reflect(Reflection<Kar98>& r) {
    hitScanFields(r);
    spreadFields(r);
    muzzleFields(r);
    reloadFields(r);
    inheritField(r, "fireAnimSpeed", &Firearm::fireAnimSpeed);
    inheritField(r, "shellPos", &Firearm::shellPos);
    r.field("boltactionSound", &Kar98::boltactionSound)
        .field("toReloadSound", &Kar98::toReloadSound)
        .field("reloadOnceSound", &Kar98::reloadOnceSound)
        .field("reloadLastSound", &Kar98::reloadLastSound)
        .field("boltactionAnim", &Kar98::boltactionAnim)
        .field("toReloadAnim", &Kar98::toReloadAnim)
        .field("reloadOnceAnim", &Kar98::reloadOnceAnim)
        .field("reloadLastAnim", &Kar98::reloadLastAnim)
        .field("clipShell", &Kar98::clipShell);
}
SH_REFLECT(Kar98);

void Kar98::fire() {
    if (clipsPlaying()) return;
    kickModel(-0.05f, -0.01f);
    startSequence(flashthemuzzle());
    if (weaponfirer) weaponfirer->fire();
    kickCamera(); // the view kicks once the shot has gone along the line the player saw
    startSequence(setFire());
    if (currentammo <= 0) reload();
}

void Kar98::reload() {
    // An empty reserve has nothing to load: no clip, no locks.
    if (clipsPlaying() || !canreload || isreloading || ammo <= 0) return;
    const float w = len(reloadAnim);
    startSequence(setreload(w));
    startSequence(deactivateShell(0.3f * w));
}

Sequence Kar98::setFire() {
    soundPitched(fireAudioSource.get(), fireSound, 0.9f + 0.1f * Random::value());
    playClip(fireAnim, fireAnimSpeed);
    --currentammo;
    co_await wait(len(fireAnim));
    // The last shot gets no bolt cycle: the reload takes its place, and the empty branch of
    // setreload() throws the case instead.
    if (currentammo <= 0) {
        reload();
        co_return;
    }
    sound(myAudioSource.get(), boltactionSound);
    playClip(boltactionAnim);
    startSequence(ejectshell(shellejectdelay));
    co_await wait(len(boltactionAnim));
}

Sequence Kar98::setreload(float waitTime) {
    beginReload();
    const int m0 = currentammo;
    if (m0 <= 0) {
        soundFull(myAudioSource.get(), reloadSound);
        playClip(reloadAnim);
        startSequence(ejectshell(shellejectdelay));
        co_await wait(0.5f * waitTime);
        newMagazine();
        co_await wait(0.5f * waitTime);
        restore();
        co_return;
    }
    playClip(toReloadAnim);
    sound(myAudioSource.get(), toReloadSound);
    co_await wait(len(toReloadAnim));
    // A round is counted at 0.4 of its clip, one at a time. With clipSize 5, 3 loaded and 10 in
    // reserve, a pass with reloadOnceAnim gives 4 and 9, then a pass with reloadLastAnim gives 5
    // and 8 and ends the loop.
    for (;;) {
        if (ammo <= 0 || currentammo >= clipSize) break;
        const bool last = currentammo == clipSize - 1;
        const std::string& clip = last ? reloadLastAnim : reloadOnceAnim;
        sound(myAudioSource.get(), last ? reloadLastSound : reloadOnceSound);
        playClip(clip);
        co_await wait(0.4f * len(clip));
        --ammo;
        ++currentammo;
        updateReserve();
        co_await wait(0.6f * len(clip));
        if (last) break;
    }
    restore();
}

Sequence Kar98::deactivateShell(float waitTime) {
    Ref<GameObject> charger = clipShell;
    if (charger) charger->setActive(false);
    co_await wait(waitTime);
    // Tested again because the charger may have been destroyed during the wait.
    if (charger) charger->setActive(true);
}

} // namespace sh
