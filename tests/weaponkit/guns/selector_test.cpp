// The weapon selector: slots, the switch routine and its timing, reserves per slot, the
// read-out and ammunition pickups.
#include "game/weaponkit/kar98.h"
#include "game/weaponkit/shovel.h"
#include "game/weaponkit/ammo_pickup.h"
#include "tests/weaponkit/guns/gun_world.h"

namespace sh::testing {
namespace {

// Fixture with a rifle that has ammunition and a shovel that has none, plus a text the selector
// writes to. Each test calls arm(1) itself, so guns and slots can still be changed before the
// first draw.
class Selector : public GunWorld {
protected:
    // Primary gun 1 at slot 1, secondary gun 1 (the shovel) at slot 1 + 6.
    void SetUp() override {
        // The base must run first, since it provides the selector used below.
        GunWorld::SetUp();
        // The 0.4 s "hide" clip sets how long a normal switch away from the rifle takes, and the
        // switch test measures it.
        rifle = addGun<Kar98>(1, {{"fire", 0.2f}, {"hide", 0.4f}});
        rifle->fireAnim = "fire";
        rifle->hideAnim = "hide";
        rifle->ammo = 60;
        spade = addGun<shovel>(7, {{"swing", 0.5f}, {"hide", 0.2f}});
        spade->hideAnim = "hide";
        readout = GameObject::create("Readout")->addComponent<Text>();
        selector->ammoText = readout;
    }
    Kar98* rifle = nullptr;
    shovel* spade = nullptr;
    Text* readout = nullptr;
};

TEST_F(Selector, TheFirstWeaponIsDrawnAndTheOthersPutAway) {
    arm(1);
    EXPECT_TRUE(rifle->gameObject().activeSelf());
    EXPECT_FALSE(spade->gameObject().activeSelf());
    EXPECT_EQ(selector->currentWeapon, 1);
    EXPECT_EQ(rifle->clipSize, 20) << "the magazine the gun was drawn with";
    step();
    // Rounds in the magazine, then the reserve. The read-out is checked after a further step,
    // while the guns are checked straight after arm().
    EXPECT_EQ(readout->text, "20 / 60");
    EXPECT_EQ(selector->bulletsLeft(), 20);
    EXPECT_EQ(selector->bulletsToReload(), 60);
}

TEST_F(Selector, ASwitchWaitsForTheHideClipThenDrawsTheSecondaryAtItsSlot) {
    arm(1);
    // With both flags false this is an ordinary switch, which plays the hide clip first.
    selector->selectWeapon(1 + 6, false, false);
    int framesUntilSwitch = 0;
    // The limit of 100 frames makes a switch that never happens fail the test instead of hanging
    // it.
    while (rifle->gameObject().activeSelf() && framesUntilSwitch < 100) {
        step();
        ++framesUntilSwitch;
    }
    EXPECT_NEAR(framesUntilSwitch * frameTime, 0.4, 2 * frameTime) << "the rifle's hide clip";
    EXPECT_TRUE(spade->gameObject().activeSelf());
    EXPECT_EQ(selector->currentWeapon, 7);
    step();
    EXPECT_EQ(readout->text, "") << "the shovel's slot has no ammunition";
    EXPECT_EQ(selector->bulletsLeft(), 0);
    EXPECT_EQ(selector->bulletsToReload(), 0);

    selector->selectWeapon(1, false, false);
    // Half a second covers the shovel's 0.2 s hide clip.
    stepSeconds(0.5);
    EXPECT_TRUE(rifle->gameObject().activeSelf());
    step();
    // If the second draw added the gun's rounds to the slot again, this would read 120 instead of
    // 60.
    EXPECT_EQ(readout->text, "20 / 60") << "the rifle's rounds counted into its slot once";
}

TEST_F(Selector, SwitchRequestsThatCannotBeMetChangeNothing) {
    arm(1);
    struct Case {
        const char* what;
        int slot;
        bool locked;
        const char* error; // null: none
    };
    // A slot that has no gun is reported as an error. A held lock and a request for the current
    // gun are normal in play and stay silent.
    const Case cases[] = {
        {"a slot without a gun", 3, false, "WeaponSelector: no weapon in slot 3"},
        {"past the last slot", 12, false, "WeaponSelector: no weapon in slot 12"},
        {"while a reload holds the switch", 7, true, nullptr},
        {"the gun already in hand", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selector->canswitch = !c.locked;
        // Created inside the loop, so each row sees only its own messages.
        LogCapture log;
        selector->selectWeapon(c.slot, false, false);
        // Longer than the rifle's 0.4 s hide clip, so a switch started by mistake would be
        // complete by now.
        stepSeconds(1);
        EXPECT_EQ(selector->currentWeapon, 1);
        EXPECT_TRUE(rifle->gameObject().activeSelf());
        if (c.error)
            EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.error});
        else
            EXPECT_TRUE(log.texts(LogLevel::Error).empty());
    }
    selector->canswitch = true;
}

TEST_F(Selector, AnOffHandThrowSwitchesAtOnceAndItsEndGoesBack) {
    arm(1);
    // The second flag skips the hide clip: one step is enough, where the ordinary switch needs 0.4
    // s.
    selector->selectWeapon(7, true, false);
    step();
    EXPECT_EQ(selector->currentWeapon, 7);
    EXPECT_TRUE(spade->gameObject().activeSelf());
    // The third flag ends the throw and returns to the gun held before. The slot passed is the
    // shovel's own, yet the rifle comes back.
    selector->selectWeapon(7, false, true);
    step();
    EXPECT_EQ(selector->currentWeapon, 1);
    EXPECT_TRUE(rifle->gameObject().activeSelf());
}

TEST_F(Selector, PickupsFillTheirSlotAndTheGunInHandHearsIt) {
    arm(1);
    auto pickup = [&](int slot, int amount) {
        auto* p = GameObject::create("Box")->addComponent<AmmoPickup>();
        p->slot = slot;
        p->amount = amount;
        return p;
    };
    // slotInHand stands for whichever slot is drawn, here the rifle's: 60 + 15 = 75.
    EXPECT_TRUE(pickup(AmmoPickup::slotInHand, 15)->giveTo(*selector));
    EXPECT_EQ(selector->reserve(), 75);
    EXPECT_EQ(rifle->ammo, 75) << "\"pickAmmo\" told the rifle";
    EXPECT_FALSE(pickup(7, 15)->giveTo(*selector)) << "the shovel takes no rounds, drawn or not";

    selector->selectWeapon(7, true, false);
    step();
    // The rounds go to the slot while the rifle is inactive, and the rifle takes them over when
    // drawn: 75 + 10 = 85.
    EXPECT_TRUE(pickup(1, 10)->giveTo(*selector)) << "for the rifle while it is put away";
    selector->selectWeapon(1, false, true);
    step(2);
    EXPECT_EQ(rifle->ammo, 85) << "found again at the draw";
    EXPECT_EQ(selector->reserve(), 85);
}

} // namespace
} // namespace sh::testing
