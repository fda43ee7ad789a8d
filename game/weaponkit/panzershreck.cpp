/*
 * Launches a spawned projectile instead of casting rays, then takes a round off the count and
 * calls reload() when none is left. reload() pairs the timed sequence with the sound and clip.
 */
#include "game/weaponkit/panzershreck.h"

namespace sh {

void panzershreck::reflect(Reflection<panzershreck>& r) {
    muzzleFields(r);
    reloadFields(r);
    inheritField(r, "fireAnimSpeed", &Firearm::fireAnimSpeed);
    r.field("projectile", &panzershreck::projectile).field("projectilePos", &panzershreck::projectilePos);
}
SH_REFLECT(panzershreck);

void panzershreck::fire() {
    if (clipsPlaying()) return;
    startSequence(flashthemuzzle());
    kickModel(-0.05f, -0.01f);
    // Both the template and the launch point are needed to spawn. Without either, the shot still
    // flashes, kicks and costs a round.
    if (projectile && projectilePos) {
        const Transform& at = projectilePos->transform();
        instantiate(projectile, at.position(), at.rotation());
    }
    kickCamera(); // the rocket leaves along the line the player saw; then the view kicks
    soundPitched(fireAudioSource.get(), fireSound, 0.9f + 0.1f * Random::value());
    playClip(fireAnim, fireAnimSpeed);
    --currentammo;
    if (currentammo <= 0) reload();
}

void panzershreck::reload() {
    if (clipsPlaying() || !canreload || isreloading || ammo <= 0) return;
    startSequence(setreload(len(reloadAnim)));
    soundFull(myAudioSource.get(), reloadSound);
    playClip(reloadAnim);
}

// The shares add up to 1, so together they span the whole reload clip.
Sequence panzershreck::setreload(float waitTime) { co_await magazineReload(waitTime, 0.4f, 0.6f); }

} // namespace sh
