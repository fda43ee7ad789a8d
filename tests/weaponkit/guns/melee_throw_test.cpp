// Strikes and throws: the shovel's swing and its delayed blow, the throwing hand, and the
// limits on melee strikes and grenades while a gun is held.
#include "game/weaponkit/akimboshooter.h"
#include "game/weaponkit/kar98.h"
#include "game/weaponkit/mg42_shooter.h"
#include "game/weaponkit/panzershreck.h"
#include "game/weaponkit/shovel.h"
#include "game/weaponkit/thrower.h"
#include "tests/weaponkit/guns/gun_world.h"

namespace sh::testing {
namespace {

class MeleeAndThrows : public GunWorld {
protected:
    // The throwing hand under the player, hidden until a weapon raises it; its default clip
    // (0.5 s) is how long it stays up.
    thrower* addHand() {
        GameObject* hand = GameObject::create("Hand", player);
        auto* clips = hand->addComponent<Animation>();
        clips->playAutomatically = false;
        clips->addClip(AnimationClip("up", 0.5f));
        clips->addClip(AnimationClip("throw", 0.4f));
        clips->clip = "up";
        auto* t = hand->addComponent<thrower>();
        t->throwAnim = "throw";
        // The grenade leaves the hand 0.1 s into the 0.4 s throw clip, so a throw can be
        // interrupted before anything has been released.
        t->ejectdelay = 0.1f;
        t->projectile = Resources::load("Guns/Grenade");
        hand->setActive(false);
        return t;
    }
    // The blade starts hidden, like the hand, and its 0.5 s default clip is the time a strike is
    // expected to keep it up.
    GameObject* addBlade() {
        GameObject* blade = GameObject::create("Blade", player);
        auto* clips = blade->addComponent<Animation>();
        clips->playAutomatically = false;
        clips->addClip(AnimationClip("strike", 0.5f));
        clips->clip = "strike";
        blade->setActive(false);
        return blade;
    }
};

TEST_F(MeleeAndThrows, TheShovelHitsThreeTenthsAfterEachSwingAndSwingsAgainOnlyWhenTheClipEnds) {
    auto* spade = addGun<shovel>(7, {{"swing", 0.5f}});
    spade->fireAnims = {"swing"};
    GameObject* post = GameObject::create("Post");
    post->transform().setPosition({0, 0, 1.5f});
    post->addComponent<BoxCollider>();
    auto* probe = post->addComponent<GunHitProbe>();
    arm(7);
    EXPECT_EQ(selector->currentammo, 0);
    std::vector<double> hitAt;
    hold(KeyCode::F);              // "Fire1": the swing
    for (int i = 0; i < 70; ++i) { // 1.4 s: the third blow lands at 1.3 s
        const int before = probe->hits;
        step();
        // A blow is timed by the frame in which the probe's count rises.
        if (probe->hits > before) hitAt.push_back(i * frameTime);
    }
    ASSERT_EQ(hitAt.size(), 3u) << "swings at about 0, 0.5 and 1.0 s";
    // The delay shifts all blows alike and the 0.5 s clip spaces them, which puts them at about
    // 0.3, 0.8 and 1.3 s. A fourth would land at 1.8 s, after the loop.
    EXPECT_NEAR(hitAt[0], 0.3, 2 * frameTime);
    EXPECT_NEAR(hitAt[1] - hitAt[0], 0.5, 2 * frameTime);
    EXPECT_FLOAT_EQ(probe->taken, 3 * 50);
}

TEST_F(MeleeAndThrows, ThrowingTakesOneGrenadeAndFlingsItForwardAndAQuarterUp) {
    thrower* hand = addHand();
    hand->gameObject().transform().setLocalEulerAngles({0, 90, 0}); // facing +x
    arm(-1);
    struct Case {
        int grenades;
        int left;
        int thrown;
    };
    // Thrown grenades stay in the world between cases and are counted together, so the case that
    // throws none has to come first.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.grenades);
        selector->grenade = c.grenades;
        hand->gameObject().setActive(true);
        hand->throwstuff();
        hand->throwstuff(); // the throw clip is playing: ignored
        // 0.2 s is past the 0.1 s eject delay but still within the throw clip. The further 0.4 s
        // below lets the clip finish before the hand is hidden.
        stepSeconds(0.2);
        EXPECT_EQ(selector->grenade, c.left);
        EXPECT_EQ(countTagged("grenade"), c.thrown);
        stepSeconds(0.4);
        hand->gameObject().setActive(false);
    }
    GameObject* grenade = GameObject::findWithTag("grenade");
    ASSERT_NE(grenade, nullptr);
    // (0, 50, 200) in its own axes for one 0.02 s step on 1 kg: (0, 1, 4) m/s, turned to +x.
    const Vector3 v = grenade->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 4, 0.05f);
    EXPECT_NEAR(v.y, 1, 0.05f);
    EXPECT_NEAR(v.z, 0, 0.05f);
}

TEST_F(MeleeAndThrows, HoldingThrowStartsAGrenadeAtMostOncePerSecondAndNeverFiresMeanwhile) {
    auto* rifle = addGun<Kar98>(1, {{"fire", 0.2f}});
    rifle->fireAnim = "fire";
    rifle->grenadethrower = &addHand()->gameObject();
    arm(1);
    // Five grenades are more than the time allows, so the one second limit decides the count and
    // not the supply.
    selector->grenade = 5;
    hold(KeyCode::G);
    hold(KeyCode::F);
    int shotsWhileRetracted = 0;
    // 125 frames are 2.5 s, which leaves room for throws at 0, 1 and 2 s but not for one at 3 s.
    for (int i = 0; i < 125; ++i) {
        const int before = rifle->currentammo;
        // The flag is read before the step, because the same step could clear it and then fire.
        // Only a shot in a frame that began retracted counts against the gun.
        const bool retracted = rifle->retract;
        step();
        if (retracted && rifle->currentammo < before) ++shotsWhileRetracted;
    }
    EXPECT_EQ(selector->grenade, 2) << "thrown at about 0, 1 and 2 s";
    EXPECT_EQ(countTagged("grenade"), 3);
    EXPECT_EQ(shotsWhileRetracted, 0);
}

TEST_F(MeleeAndThrows, AStrikeRunsItsFullClipAndHoldingMeleeMeanwhileDoesNotProlongIt) {
    auto* rifle = addGun<Kar98>(1, {});
    GameObject* blade = addBlade();
    rifle->meleeweapon = blade;
    arm(1);
    hold(KeyCode::V);
    int upFrames = 0;
    for (int i = 0; i < 40; ++i) {
        // Frame 20 is 0.4 s in, before the 0.5 s strike ends, so the held key cannot start a
        // second strike.
        if (i == 20) hold(KeyCode::V, false); // held through most of the strike
        step();
        if (blade->activeSelf()) ++upFrames;
        if (blade->activeSelf()) {
            EXPECT_TRUE(rifle->retract);
            EXPECT_FALSE(rifle->canaim);
        }
    }
    EXPECT_NEAR(upFrames * frameTime, 0.5, 2 * frameTime) << "one strike, however often it is pressed meanwhile";
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_FALSE(rifle->retract);
    EXPECT_TRUE(rifle->canaim);
}

TEST_F(MeleeAndThrows, AStrikeOrThrowCutShortByASwitchLeavesTheGunFreeToFireAndStrikeOnItsNextDraw) {
    Firearm* guns[] = {addGun<Kar98>(1, {}), addGun<MG42Shooter>(4, {}), addGun<panzershreck>(5, {}),
                       addGun<akimboshooter>(6, {})};
    auto* spade = addGun<shovel>(7, {});
    GameObject* blade = addBlade();
    GameObject* hand = &addHand()->gameObject();
    // All the weapons share one blade and one hand, so a part left raised by one of them would
    // still show after switching to another.
    for (Firearm* gun : guns) gun->meleeweapon = blade, gun->grenadethrower = hand;
    spade->meleeweapon = blade;
    spade->grenadethrower = hand;
    arm(1);
    selector->grenade = 10;
    struct Case {
        int slot;
        KeyCode action; // the strike, or the throw
        GameObject* raised;
    };
    for (const Case c : {Case{1, KeyCode::V, blade}, Case{4, KeyCode::V, blade}, Case{5, KeyCode::G, hand},
                         Case{6, KeyCode::V, blade}, Case{4, KeyCode::G, hand}}) {
        SCOPED_TRACE(c.slot);
        Firearm* gun = selector->weapons[c.slot]->getComponent<Firearm>();
        selector->selectWeapon(c.slot, false, false);
        // This gives the switch time to finish and also outlasts the one second limit between
        // throws.
        stepSeconds(1.1);
        ASSERT_EQ(selector->currentWeapon, c.slot);
        tap(c.action);
        // With the step inside tap() the action is about 0.04 s old, so a throw is cut off before
        // its 0.1 s eject delay has passed.
        step();
        ASSERT_TRUE(c.raised->activeSelf()) << "under way";
        selector->selectWeapon(7, false, false); // put away mid-way
        stepSeconds(0.2);
        selector->selectWeapon(c.slot, false, false);
        stepSeconds(0.2);
        // Only about 0.44 s have gone by since the action began, less than the 0.5 s clips of the
        // blade and the hand. They must be down because of the switch, not because their clips ran
        // out.
        EXPECT_FALSE(gun->retract);
        EXPECT_FALSE(blade->activeSelf());
        EXPECT_FALSE(hand->activeSelf());
        const int loaded = gun->currentammo;
        hold(KeyCode::F);
        stepSeconds(0.1);
        hold(KeyCode::F, false);
        EXPECT_LT(gun->currentammo, loaded) << "fires again";
        stepSeconds(0.5);
        tap(KeyCode::V);
        EXPECT_TRUE(blade->activeSelf()) << "strikes again";
        // The strike takes 0.5 s, so the blade is down again before the next case begins.
        stepSeconds(0.6);
        // The sum runs over all the cases so far: each grenade taken from the ten must exist as an
        // object, including when its throw was interrupted.
        EXPECT_EQ(10 - selector->grenade, countTagged("grenade")) << "a grenade counted off has left the hand";
    }
}

} // namespace
} // namespace sh::testing
