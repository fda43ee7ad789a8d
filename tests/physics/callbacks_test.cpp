// Enter and exit callbacks: once each, for collisions and triggers, on the collider's object
// and on its body's; and safe when a callback tears things down.
#include "tests/physics/physics_fixture.h"

namespace sh::testing {
namespace {

// Turns collision and trigger callbacks into a list of strings, so a test can compare what
// happened, and in what order, with an exact expected list. A test adds a Recorder to an object,
// steps the world and then reads `events`. The two flags make the enter callback destroy the other
// object or switch its collider off in the middle of a step, and must be set before the contact
// happens.
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;
    bool destroyOther = false;
    bool disableOther = false;
    void onCollisionEnter(const Collision& c) override {
        events.push_back("enter " + c.gameObject->name());
        if (destroyOther) Object::destroy(c.gameObject);
        if (disableOther) c.collider->setEnabled(false);
    }
    void onCollisionExit(const Collision& c) override { events.push_back("exit " + c.gameObject->name()); }
    void onTriggerEnter(Collider& other) override { events.push_back("trigger enter " + other.name()); }
    void onTriggerExit(Collider& other) override { events.push_back("trigger exit " + other.name()); }
};

using Callbacks = PhysicsTest;

TEST_F(Callbacks, BounceGivesOneEnterAndOneExit) {
    GameObject* f = floor();
    GameObject* b = sphere({0, 1, 0}, 0.25f);
    auto* ballLog = b->addComponent<Recorder>();
    auto* floorLog = f->addComponent<Recorder>();
    // The ball's underside starts 0.75 above the floor, so one second is enough to land and rest.
    stepSeconds(1);
    // At 8 m/s upwards the ball is still in the air after half a second, so it cannot land again
    // and add a second enter.
    b->getComponent<Rigidbody>()->setVelocity({0, 8, 0});
    stepSeconds(0.5);
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Floor", "exit Floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

// The only collider sits on the child and the Rigidbody on its parent, so one contact has to be
// delivered to two objects.
TEST_F(Callbacks, CompoundChildAndBodyObjectBothHear) {
    floor();
    GameObject* body = GameObject::create("Body");
    body->transform().setPosition({0, 2, 0});
    body->addComponent<Rigidbody>();
    auto* bodyLog = body->addComponent<Recorder>();
    GameObject* foot = GameObject::create("Foot", body);
    foot->transform().setLocalPosition({0, -0.5f, 0});
    foot->addComponent<SphereCollider>()->setRadius(0.25f);
    auto* footLog = foot->addComponent<Recorder>();
    stepSeconds(2);
    EXPECT_EQ(bodyLog->events, std::vector<std::string>{"enter Floor"});
    EXPECT_EQ(footLog->events, std::vector<std::string>{"enter Floor"});
}

TEST_F(Callbacks, TriggerReportsEnterAndExitAndPushesNothing) {
    GameObject* zone = box({0, 0, 0}, Vector3(2), false, "Zone");
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<Recorder>();
    GameObject* b = sphere({-3, 0, 0}, 0.2f);
    auto* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});
    // The zone spans x -1 to 1. The ball touches it after 1.8 / 5 = 0.36 s and leaves after 4.2 /
    // 5 = 0.84 s, so both events fall within 1.2 s.
    stepSeconds(1.2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
}

TEST_F(Callbacks, TearingDownInsideACallbackIsSafe) {
    struct Case {
        const char* what;
        bool destroy;
        bool disable;
    };
    const Case cases[] = {{"destroy the other object", true, false}, {"switch its collider off", false, true}};
    for (const Case& c : cases) {
        GameObject* f = floor(0, "Ground");
        auto* groundLog = f->addComponent<Recorder>();
        groundLog->destroyOther = c.destroy;
        groundLog->disableOther = c.disable;
        GameObject* b = box({0, 1, 0}, Vector3(0.5f), true, "Crate");
        auto* crateLog = b->addComponent<Recorder>();
        // The Ref tells whether the crate still exists. In the destroy case `b` and `crateLog`
        // must not be used after the steps, so only the other branch reads them.
        Ref<GameObject> crate = b;
        stepSeconds(1.5);
        EXPECT_EQ(groundLog->events, std::vector<std::string>{"enter Crate"}) << c.what;
        if (c.destroy) {
            EXPECT_FALSE(crate) << c.what;
        } else {
            // It fell through the floor it no longer touches, without an exit.
            EXPECT_EQ(crateLog->events, std::vector<std::string>{"enter Ground"}) << c.what;
            EXPECT_LT(b->transform().position().y, 0) << c.what;
            Object::destroy(b);
        }
        Object::destroy(f);
        step();
    }
}

} // namespace
} // namespace sh::testing
