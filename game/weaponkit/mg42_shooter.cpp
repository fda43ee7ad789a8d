/*
 * Fires a round whenever no clip is playing, so the shot clip sets the rate, and keeps the belt on
 * the model in step with currentammo. afterPose() picks which belt rounds show and leaves the next
 * one to go in nextbullet, which fire() then hides. An emptied belt leads fire() to call reload().
 */
#include "game/weaponkit/mg42_shooter.h"

namespace sh {

// The spread fields that the rifle registers are left out, as spreadFollowsAim() is false here.
// nextbullet is left out too: afterPose() works it out from the ammo count.
void MG42Shooter::reflect(Reflection<MG42Shooter>& r) {
    hitScanFields(r);
    muzzleFields(r);
    reloadFields(r);
    inheritField(r, "fireAnimSpeed", &Firearm::fireAnimSpeed);
    inheritField(r, "shellPos", &Firearm::shellPos);
    r.field("bullet1", &MG42Shooter::bullet1)
        .field("bullet2", &MG42Shooter::bullet2)
        .field("bullet3", &MG42Shooter::bullet3)
        .field("bullet4", &MG42Shooter::bullet4)
        .field("bullet5", &MG42Shooter::bullet5)
        .field("reload2Anim", &MG42Shooter::reload2Anim);
}
SH_REFLECT(MG42Shooter);

void MG42Shooter::fire() {
    if (clipsPlaying()) {
        if (nextbullet) nextbullet->setActive(true);
        return;
    }
    if (nextbullet) nextbullet->setActive(false);
    kickModel(-0.05f, 0.05f);
    startSequence(flashthemuzzle());
    if (weaponfirer) weaponfirer->fire();
    kickCamera(); // after the round, which goes where the player aimed
    soundPitched(fireAudioSource.get(), fireSound, 0.9f + 0.2f * Random::value());
    playClip(fireAnim, fireAnimSpeed);
    --currentammo;
    startSequence(ejectshell(shellejectdelay));
    if (currentammo <= 0) reload();
}

void MG42Shooter::reload() {
    if (clipsPlaying() || !canreload || isreloading || ammo <= 0) return;
    // One to three rounds left use reload2Anim; an empty belt, or four and more, use reloadAnim.
    // The chosen clip's length also times the sequence, so both must come from the same choice.
    const std::string& clip = currentammo >= 1 && currentammo <= 3 ? reload2Anim : reloadAnim;
    startSequence(setreload(len(clip)));
    soundFull(myAudioSource.get(), reloadSound);
    playClip(clip);
}

Sequence MG42Shooter::setreload(float waitTime) { co_await magazineReload(waitTime, 0.35f, 0.65f); }

void MG42Shooter::afterPose() {
    GameObject* belt[5] = {bullet1.get(), bullet2.get(), bullet3.get(), bullet4.get(), bullet5.get()};
    auto show = [&](int count) { // the first `count` rounds shown, the rest hidden
        for (int i = 0; i < 5; ++i)
            if (belt[i]) belt[i]->setActive(i < count);
    };
    if (currentammo >= 5) {
        show(5);
        nextbullet = nullptr;
    } else if (currentammo == 4) {
        // The round the last shot took stays as the table left it.
    } else if (currentammo >= 1) {
        // With 2 rounds left, show(3) leaves bullet1 to bullet3 visible and nextbullet is belt[2],
        // which is bullet3. The next shot hides it, and at 1 round show(2) keeps it hidden.
        show(currentammo + 1);
        nextbullet = belt[currentammo];
    } else {
        show(0);
        nextbullet = belt[0];
    }
}

} // namespace sh
