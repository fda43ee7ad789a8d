// Shots: the clips set the rate of fire, what follows the last round, dry clicks, aiming,
// the muzzle flash, the belt display and the pistols' turns.
#include "game/weaponkit/akimboshooter.h"
#include "game/weaponkit/kar98.h"
#include "game/weaponkit/mg42_shooter.h"
#include "game/weaponkit/trenchgun.h"
#include "tests/weaponkit/guns/gun_world.h"

namespace sh::testing {
namespace {

class Firing : public GunWorld {
protected:
    // A bolt rifle in slot 1. Its shot and bolt clips take 0.2 s each, so a full cycle is 0.4 s,
    // the figure the rate of fire test expects.
    Kar98* kar98() {
        auto* g = addGun<Kar98>(
            1, {{"fire", 0.2f}, {"bolt", 0.2f}, {"reload", 0.6f}, {"toReload", 0.2f}, {"once", 0.3f}, {"last", 0.4f}});
        g->fireAnim = "fire";
        g->boltactionAnim = "bolt";
        g->reloadAnim = "reload";
        g->toReloadAnim = "toReload";
        g->reloadOnceAnim = "once";
        g->reloadLastAnim = "last";
        g->shell = Resources::load("Guns/Shell");
        g->shellPos = GameObject::create("Port", &g->gameObject());
        return g;
    }
    // A machine gun in slot 4 with no bolt clip, so its 0.1 s shot clip alone sets the pace.
    MG42Shooter* mg42() {
        auto* g = addGun<MG42Shooter>(4, {{"fire", 0.1f}, {"reload", 0.6f}, {"reload2", 0.6f}});
        g->fireAnim = "fire";
        g->reloadAnim = "reload";
        g->reload2Anim = "reload2";
        return g;
    }
    // Seconds between the shots of `gun` while "Fire1" is held for `seconds`.
    std::vector<double> shotGaps(Firearm* gun, double seconds) {
        // A shot shows as a drop in currentammo across one step, so its time is known only to the
        // frame. The result has one gap fewer than there were shots, and is empty for fewer than
        // two.
        std::vector<double> at;
        int before = gun->currentammo;
        hold(KeyCode::F);
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) {
            step();
            if (gun->currentammo < before) at.push_back(i * frameTime);
            // The count is refreshed every frame, not only after a shot, so a reload that raises
            // it does not hide the next drop.
            before = gun->currentammo;
        }
        hold(KeyCode::F, false);
        std::vector<double> gaps;
        for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
        return gaps;
    }
};

TEST_F(Firing, TheShotAndBoltClipsSetTheRateOfFire) {
    struct Case {
        const char* what;
        bool machineGun;
        float clipSeconds; // shot clip, plus the bolt clip for the rifle
    };
    for (const Case& c : {Case{"rifle: shot then bolt", false, 0.4f}, Case{"machine gun: shot clip", true, 0.1f}}) {
        SCOPED_TRACE(c.what);
        // The fixture has already set up a world for this test, so that one is torn down first.
        // Each case then gets a fresh world, with no gun or ammo from the last.
        TearDown();
        SetUp();
        Firearm* gun = c.machineGun ? static_cast<Firearm*>(mg42()) : kar98();
        // A hundred rounds outlast the two seconds of fire, about 5 shots for the rifle and 20 for
        // the machine gun, so no reload stretches a gap.
        gun->currentammo = 100;
        arm(c.machineGun ? 4 : 1);
        const std::vector<double> gaps = shotGaps(gun, 2);
        ASSERT_GE(gaps.size(), 3u);
        for (double gap : gaps) {
            EXPECT_GE(gap, c.clipSeconds - 1e-6);
            // Shots can only fall on frames, so a gap may run up to two frames over the clip, but
            // must not be shorter than it.
            EXPECT_LE(gap, c.clipSeconds + 2 * frameTime + 1e-6);
        }
    }
}

TEST_F(Firing, TheLastRoundGetsNoBoltOrPumpAndTheReloadEjectsTheCase) {
    struct Case {
        const char* what;
        bool shotgun;
        std::vector<std::string> clips;
        double caseAfterClosing; // seconds from the closing clip's start to the case; < 0: before it
    };
    // Neither list has a bolt or pump clip between the shot and the reload. The trenchgun closes
    // with last2, not last, when it was shot empty.
    const Case cases[] = {
        {"Kar98: straight into the charger reload", false, {"fire", "reload"}, -1},
        {"trenchgun: the closing pump throws the last shell out",
         true,
         {"fire", "toReload", "once", "once", "last2"},
         0.1 + 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Firearm* gun = nullptr;
        if (c.shotgun) {
            auto* g = addGun<trenchgun>(
                3,
                {{"fire", 0.2f}, {"pump", 0.2f}, {"toReload", 0.2f}, {"once", 0.3f}, {"last", 0.4f}, {"last2", 0.4f}});
            g->fireAnim = "fire";
            g->pumpAnim = "pump";
            g->toreloadAnim = "toReload";
            g->reloadonceAnim = "once";
            g->reloadlastAnim = "last";
            g->reloadlast2Anim = "last2";
            g->shell = Resources::load("Guns/Shell");
            g->shellPos = GameObject::create("Port", &g->gameObject());
            gun = g;
        } else {
            gun = kar98();
        }
        // The gun is drawn with two rounds and then cut to one, so the tap below fires the last
        // round. The reload is expected to bring it back to two.
        gun->currentammo = 2;
        gun->shellejectdelay = 0.1f;
        arm(c.shotgun ? 3 : 1);
        gun->currentammo = 1;
        tap(KeyCode::F);
        Animation* clips = clipsOf(gun);
        ClipLog log{clips};
        // The step inside tap() has already started the shot clip, so it is logged here, before
        // the loop takes its first step.
        log.sample();
        double closingAt = -1, caseAt = -1;
        for (int i = 0; i < 150; ++i) {
            const std::size_t known = log.started.size();
            step();
            log.sample();
            // The log growing during this step means a clip has just begun. Both times are taken
            // from the same loop counter, so their difference does not depend on when the loop
            // started.
            if (log.started.size() > known && log.started.back() == "last2") closingAt = i * frameTime;
            if (caseAt < 0 && countTagged("case") > 0) caseAt = i * frameTime;
        }
        EXPECT_EQ(log.started, c.clips);
        EXPECT_EQ(countTagged("case"), 1) << "one case, from the reload";
        EXPECT_EQ(gun->currentammo, 2);
        // The Kar98 never starts last2, so closingAt stays -1 and only the trenchgun's timing is
        // compared.
        if (c.caseAfterClosing >= 0) {
            ASSERT_GE(closingAt, 0);
            EXPECT_NEAR(caseAt - closingAt, c.caseAfterClosing, 2 * frameTime);
        }
    }
}

TEST_F(Firing, HoldingFireDryOnlyClicksWhenTheSourceFallsSilent) {
    Kar98* gun = kar98();
    gun->ammo = 0;
    // The clip is silent but has a real length, so the source counts as playing for 0.1 s and the
    // clicks can be told apart.
    gun->emptySound.value = silence(0.1f);
    arm(1);
    gun->currentammo = 0;
    int clicks = 0;
    bool sounding = false;
    hold(KeyCode::F);
    for (int i = 0; i < 50; ++i) {
        step();
        const bool now = gun->myAudioSource->isPlaying();
        // Only the change from silent to playing counts. With 0.02 s frames a click takes about
        // five playing frames and one silent one, so 50 frames hold about eight.
        if (now && !sounding) ++clicks;
        sounding = now;
    }
    // One click per 0.1 s clip, the next one once it has ended: about eight in a second.
    EXPECT_GE(clicks, 6);
    EXPECT_LE(clicks, 10);
    EXPECT_FALSE(gun->isreloading) << "nothing to load";
    EXPECT_EQ(countTagged("case"), 0) << "no shot went";
}

TEST_F(Firing, AimingNarrowsTheViewCutsTheKickAndHidesTheCrosshairButNotForThePistols) {
    for (bool pistols : {false, true}) {
        SCOPED_TRACE(pistols ? "pistols" : "rifle");
        TearDown();
        SetUp();
        GameObject* eye = GameObject::create("Eye");
        eye->setTag("MainCamera");
        Camera* main = eye->addComponent<Camera>();
        main->fieldOfView = 65;
        Camera* weaponCamera = GameObject::create("WeaponEye")->addComponent<Camera>();
        weaponCamera->fieldOfView = 32;
        selector->crosshair = GameObject::create("Crosshair");
        Firearm* gun = pistols ? static_cast<Firearm*>(addGun<akimboshooter>(6, {})) : kar98();
        gun->weaponcamera = weaponCamera;
        arm(pistols ? 6 : 1);
        hold(KeyCode::A);
        // The view eases towards its target, so four seconds are allowed for it to come within a
        // tenth of a degree, and as long again for the way back.
        stepSeconds(4);
        EXPECT_NEAR(main->fieldOfView, 45, 0.1f);
        EXPECT_NEAR(weaponCamera->fieldOfView, 20, 0.1f);
        EXPECT_EQ(gun->recoil, 1);
        // The expected state is the pistols flag itself: the crosshair stays up for the pistols
        // and goes for the rifle.
        EXPECT_EQ(selector->crosshair->activeSelf(), pistols);
        hold(KeyCode::A, false);
        stepSeconds(4);
        EXPECT_NEAR(main->fieldOfView, 65, 0.1f);
        EXPECT_EQ(gun->recoil, 5);
        EXPECT_TRUE(selector->crosshair->activeSelf());
    }
}

TEST_F(Firing, TheMuzzleFlashShowsForAFewHundredthsPerShot) {
    Kar98* gun = kar98();
    GameObject* flash = GameObject::create("Flash", &gun->gameObject());
    flash->setActive(false);
    gun->muzzle = flash;
    arm(1);
    tap(KeyCode::F);
    // The step inside tap() may already have raised the flash, so that frame is counted before the
    // loop.
    int shown = flash->activeSelf() ? 1 : 0;
    for (int i = 0; i < 20; ++i) {
        step();
        shown += flash->activeSelf();
    }
    // The 0.05 s is no whole number of 0.02 s frames, so two frames (0.04 s) or three (0.06 s)
    // both pass.
    EXPECT_NEAR(shown * frameTime, 0.05, frameTime + 1e-6);
    EXPECT_EQ(gun->currentammo, 19);
}

TEST_F(Firing, TheBeltShowsItsLastFiveRounds) {
    struct Case {
        int rounds;
        const char* shown; // '1' per belt round still on the model, bullet1 first
    };
    // From four rounds down to one, the belt shows one more than the count: 3 leaves four and 1
    // leaves two. At 0 the last two vanish together.
    const Case cases[] = {{20, "11111"}, {4, "11111"}, {3, "11110"}, {2, "11100"}, {1, "11000"}, {0, "00000"}};
    MG42Shooter* gun = mg42();
    // Pointers to the gun's own five fields let one loop fill them and another read them back in
    // belt order.
    Ref<GameObject>* belt[5] = {&gun->bullet1, &gun->bullet2, &gun->bullet3, &gun->bullet4, &gun->bullet5};
    for (int i = 0; i < 5; ++i) *belt[i] = GameObject::create("Round" + std::to_string(i + 1), &gun->gameObject());
    gun->ammo = 0; // no reload at 0
    arm(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        gun->currentammo = c.rounds;
        step();
        std::string shown;
        for (auto* round : belt) shown += (*round)->activeSelf() ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(Firing, ThePistolsTakeTurnsLeftFirstAndEachThrowsItsOwnCase) {
    auto* gun = addGun<akimboshooter>(6, {{"left", 0.1f}, {"right", 0.1f}});
    gun->fireAnim1 = "left";
    gun->fireAnim2 = "right";
    gun->shell = Resources::load("Guns/Shell");
    gun->shellejectdelay = 0.05f;
    gun->shellPos1 = GameObject::create("LeftPort", &gun->gameObject());
    // The ports sit 0.3 to either side of the gun's centre, so the sign of a case's x tells which
    // pistol threw it.
    gun->shellPos1->transform().setLocalPosition({-0.3f, 0, 0});
    gun->shellPos2 = GameObject::create("RightPort", &gun->gameObject());
    gun->shellPos2->transform().setLocalPosition({0.3f, 0, 0});
    gun->fireAudioSource1 = quietSource(&gun->gameObject());
    gun->fireAudioSource2 = quietSource(&gun->gameObject());
    arm(6);
    hold(KeyCode::F);
    // 0.22 s is 11 frames, enough for the 0.1 s left clip to end and the right one to start.
    std::vector<std::string> ran = runLogging(clipsOf(gun), 0.22);
    hold(KeyCode::F, false);
    ASSERT_GE(ran.size(), 2u);
    EXPECT_EQ(ran[0], "left");
    EXPECT_EQ(ran[1], "right");
    // The second case leaves 0.05 s after its shot, so this wait lets it appear even though the
    // trigger is already released.
    stepSeconds(0.2);
    // The checks below take the first entry as the older case, so they depend on the search
    // returning objects in the order they were made.
    std::vector<GameObject*> cases = GameObject::findGameObjectsWithTag("case");
    ASSERT_GE(cases.size(), 2u);
    // Cases fly off at once; the first two frames' positions still tell the sides apart.
    EXPECT_LT(cases[0]->transform().position().x, 0) << "first case from the left pistol";
    EXPECT_GT(cases[1]->transform().position().x, 0) << "second from the right";
}

} // namespace
} // namespace sh::testing
