// Impact doors: the push swing and its return, the lean band, the lock-out, the far side and
// the widest swing, who may push, and a real body walking into a door.
#include "game/level/doors/door_controller.h"
#include "tests/physics/physics_fixture.h"

#include <cmath>

namespace sh::testing {
namespace {

// Which way the door faces, in degrees about up: 0 at rest, negative swung toward -x.
float yaw(const GameObject& o) {
    Vector3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class ImpactDoors : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        door = GameObject::create("Door");
        controller = door->addComponent<DoorController>();
        player = GameObject::create("Player");
        player->setTag("Player");
        body = player->addComponent<Rigidbody>();
        body->setUseGravity(false);
    }
    // A touch whose normal points from the pusher into the door; `relative` and `own` are the
    // speeds the collision and the pusher's body report.
    void push(const Vector3& normal, float relative, float own, GameObject* by = nullptr, bool withBody = true) {
        GameObject* pusher = by ? by : player;
        Rigidbody* rb = withBody ? pusher->getComponent<Rigidbody>() : nullptr;
        if (rb) rb->setVelocity({own, 0, 0});
        Collision c;
        c.gameObject = pusher;
        c.rigidbody = rb;
        c.relativeVelocity = {relative, 0, 0};
        c.contacts.push_back({Vector3(0), glm::normalize(normal), 0, nullptr, nullptr});
        controller->onCollisionEnter(c);
    }

    GameObject* door = nullptr;
    DoorController* controller = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(ImpactDoors, WalkInSwingsOpenInHalfASecondAndBackInThree) {
    push({1, 0, 0}, 3, 0.5f);
    stepSeconds(0.26);
    EXPECT_LT(yaw(*door), -30);
    EXPECT_GT(yaw(*door), -60);
    stepSeconds(0.26);
    EXPECT_NEAR(yaw(*door), -90, 0.05f); // 0.5 s after the frame that took the push
    stepSeconds(0.04 + 1.5);
    EXPECT_NEAR(yaw(*door), -45, 2);
    stepSeconds(1.2);
    EXPECT_LT(yaw(*door), -5); // three seconds back, not less
    stepSeconds(0.32);
    EXPECT_NEAR(yaw(*door), 0, 1e-3f);
    // At rest it stays at rest.
    stepSeconds(4);
    EXPECT_NEAR(yaw(*door), 0, 1e-3f);
}

TEST_F(ImpactDoors, HardlyMovingImpactsSwingInThreeSecondsAndReturnInFive) {
    struct Case {
        float relative, own;
        bool lean;
    };
    const Case cases[] = {{0.5f, 0.5f, true},   {0.599f, 0.5f, true}, {0.401f, 0.5f, true},
                          {0.62f, 0.5f, false}, {0.38f, 0.5f, false}, {3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative - c.own);
        door->transform().setRotation({1, 0, 0, 0});
        stepSeconds(6); // any earlier swing and lock-out are over
        ASSERT_NEAR(yaw(*door), 0, 1e-3f);
        push({1, 0, 0}, c.relative, c.own);
        stepSeconds(0.52);
        if (c.lean)
            EXPECT_NEAR(yaw(*door), -90 * 0.48f / 3, 1);
        else
            EXPECT_NEAR(yaw(*door), -90, 0.05f);
        stepSeconds(9);
    }

    push({1, 0, 0}, 0.5f, 0.5f);
    stepSeconds(3.04);
    EXPECT_NEAR(yaw(*door), -90, 0.05f);
    stepSeconds(0.04 + 2.5);
    EXPECT_NEAR(yaw(*door), -45, 2);
    stepSeconds(2.4);
    EXPECT_LT(yaw(*door), -1);
    stepSeconds(0.2);
    EXPECT_NEAR(yaw(*door), 0, 1e-3f);
}

TEST_F(ImpactDoors, ASecondPushWithinASecondIsIgnored) {
    push({1, 0, 0}, 3, 0);
    stepSeconds(0.5);
    push({-1, 0, 0}, 3, 0); // from the far side, too soon
    stepSeconds(0.04);
    EXPECT_NEAR(yaw(*door), -90, 0.05f);
    stepSeconds(0.5);
    push({-1, 0, 0}, 3, 0); // the lock-out is over: the new target replaces the return
    stepSeconds(0.58);
    EXPECT_NEAR(yaw(*door), 90, 0.05f);
}

TEST_F(ImpactDoors, FarSideSwingsTheOtherWayAndNoSwingPassesNinetyDegrees) {
    struct Case {
        Vector3 normal;
        float expected;
    };
    const Case cases[] = {
        {{-1, 0, 0}, 90}, {{1, 0, 0}, -90},  {{1, 0, 1}, -90},
        {{-1, 0, 1}, 90}, {{1, 0, -1}, -45}, {{1, -0.5f, 0}, -90}, // a push from below still turns the door level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        door->transform().setRotation({1, 0, 0, 0});
        stepSeconds(6);
        push(c.normal, 3, 0);
        stepSeconds(0.54);
        EXPECT_NEAR(yaw(*door), c.expected, 0.05f);
        EXPECT_NEAR(door->transform().up().y, 1, 1e-5f);
        stepSeconds(4);
    }
}

TEST_F(ImpactDoors, OnlyThePlayerPushesAndABodilessPusherDoesNotFail) {
    GameObject* crate = GameObject::create("Crate");
    crate->addComponent<Rigidbody>()->setUseGravity(false);
    LogCapture log;
    push({1, 0, 0}, 3, 0.5f, crate);
    EXPECT_EQ(log.texts(LogLevel::Debug),
              (std::vector<std::string>{"---------------", "1--> 3", "2--> 0.5", "3-->2.5"}));
    stepSeconds(1.5);
    EXPECT_EQ(yaw(*door), 0);

    // The player's part without a body of its own (a static collider, say) still pushes.
    log.clear();
    push({1, 0, 0}, 3, 0, nullptr, false);
    EXPECT_EQ(log.texts(LogLevel::Debug), (std::vector<std::string>{"---------------", "1--> 3", "2--> 0", "3-->3"}));
    stepSeconds(0.56);
    EXPECT_NEAR(yaw(*door), -90, 0.05f);
}

TEST_F(ImpactDoors, RestsWhereItWasPlacedUntilTheFirstImpact) {
    GameObject* turned = GameObject::create("Turned");
    turned->transform().setEulerAngles({0, 30, 0});
    turned->addComponent<DoorController>();
    stepSeconds(1);
    EXPECT_NEAR(yaw(*turned), 30, 1e-3f);
}

// A real body thrown at a real door: the impact speed comes from the physics world.
TEST_F(ImpactDoors, ABodyRunningIntoTheDoorPushesItAway) {
    GameObject* hinged = GameObject::create("Hinged");
    hinged->transform().setPosition({0, 1, 0});
    auto* panel = hinged->addComponent<BoxCollider>();
    panel->setSize({0.1f, 2, 1});
    panel->setCenter({0, 0, -0.5f}); // the leaf hangs behind its hinge
    hinged->addComponent<DoorController>();

    GameObject* runner = box({-1, 1, -0.5f}, Vector3(0.4f), true, "Runner");
    runner->setTag("Player");
    auto* rb = runner->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({4, 0, 0});
    LogCapture log;
    for (int i = 0; i < 50 && log.texts(LogLevel::Debug).empty(); ++i) step();
    auto lines = log.texts(LogLevel::Debug);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "---------------");
    EXPECT_EQ(lines[1], "1--> 4");
    // The contact came in this frame's physics step and the swing began in its update.
    stepSeconds(0.5);
    EXPECT_NEAR(yaw(*hinged), -90, 0.05f); // a moving push: open in half a second
}

} // namespace
} // namespace sh::testing
