// Climbing: a ladder zone hands the walker its line and facing; the walker climbs along it.
#include "game/weaponkit/weapon_selector.h"
#include "game/weaponkit/yaw_look.h"
#include "game/weaponkit/ladder_zone.h"
#include "tests/weaponkit/walker/walker_world.h"

namespace sh::testing {
namespace {

class Ladder : public WalkerWorld {
protected:
    // A ladder 6 units tall whose rungs run up through (0, y, 1.7); climbers face +z.
    LadderZone* ladder() {
        GameObject* o = GameObject::create("Ladder");
        o->transform().setPosition({0, 3, 2});
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({1.2f, 6, 1.2f});
        box->setTrigger(true);
        auto* zone = o->addComponent<LadderZone>();
        zone->footPoint = {0, 0, -0.3f};
        return zone;
    }
    // A player hanging inside the zone, off the floor, a little off the rungs.
    void hangOn() {
        spawnPlayer({0.3f, 1, 1.4f}, [this](GameObject& o) {
            look = o.addComponent<PlayerYawLook>();
            selector = o.addComponent<WeaponSelector>();
        });
        step();
        ASSERT_TRUE(walker->climbladder);
    }
    PlayerYawLook* look = nullptr;
    WeaponSelector* selector = nullptr;
};

TEST_F(Ladder, ClimbsAlongTheLadderAndIsDrawnOntoIt) {
    ladder();
    hangOn();
    float from = feet().y;
    hold(KeyCode::W);
    stepSeconds(1);
    EXPECT_NEAR(feet().y - from, 2.0f, 0.25f); // climbspeed, no gravity
    EXPECT_NEAR(feet().x, 0.0f, 0.06f);
    EXPECT_NEAR(feet().z, 1.7f, 0.06f);
    EXPECT_TRUE(look->climbing);
    EXPECT_NEAR(look->ladderForward.z, 1.0f, 1e-4f);
    EXPECT_TRUE(selector->hideweapons);
}

TEST_F(Ladder, HangsStillWithoutVerticalInput) {
    ladder();
    hangOn();
    float from = feet().y;
    stepSeconds(1);
    EXPECT_NEAR(feet().y, from, 0.05f);
    EXPECT_FALSE(grounded());
}

TEST_F(Ladder, LeavingTheZoneOrAReloadEndsTheClimb) {
    LadderZone* zone = ladder();
    hangOn();
    hold(KeyCode::W);
    stepSeconds(4); // past the top of the zone
    EXPECT_FALSE(walker->climbladder);
    EXPECT_FALSE(look->climbing);
    EXPECT_FALSE(selector->hideweapons);
    hold(KeyCode::W, false);
    Object::destroy(player);
    step();

    hangOn();
    walker->canclimb = false; // what a reload does
    float from = feet().y;
    stepSeconds(0.3);
    EXPECT_LT(feet().y, from - 0.3f) << "falls instead";

    zone->gameObject().setActive(false);
    EXPECT_FALSE(walker->climbladder);
}

} // namespace
} // namespace sh::testing
