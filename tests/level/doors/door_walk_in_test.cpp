// The impact door template met by real bodies in the physics world: the player's walking
// capsule, and a ball rolled at it, each swing it open in half a second and see it swing back
// over three; something else rolled at it leaves it shut.
#include "game/level/doors/door_controller.h"
#include "tests/physics/physics_fixture.h"

#include <cmath>
#include <functional>

namespace sh::testing {
namespace {

// Moves its capsule each frame by a set walking velocity plus gravity, the way the game's
// walker drives its CharacterController.
class DoorWalker final : public Behaviour {
public:
    Vector3 velocity{0};

    void update() override {
        auto* cc = getComponent<CharacterController>();
        float dt = Time::deltaTime();
        fall_ = cc->isGrounded() ? -1.0f : fall_ - 9.81f * dt;
        cc->move(Vector3(velocity.x, fall_, velocity.z) * dt);
    }
    static void reflect(Reflection<DoorWalker>&) {}

private:
    float fall_ = 0;
};

// Which way the door faces, in degrees about up: 0 at rest, negative swung toward -x.
float yaw(const GameObject& o) {
    Vector3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class DoorWalkIn : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        floor();
        // At rest the leaf hangs from its hinge at the origin toward -z, across the path.
        door = instantiate(Resources::load("Template/Doors/ImpactDoor"), Vector3(0), Quaternion(1, 0, 0, 0));
        ASSERT_NE(door, nullptr);
    }
    // Steps until the door hears its first touch; the frame count, or -1 after `frames`.
    int untilTouched(LogCapture& log, int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            if (!log.texts(LogLevel::Debug).empty()) return i;
        }
        return -1;
    }

    GameObject* door = nullptr;
};

// A capsule walking along x at 1.5 m/s toward the leaf from `side` (-1: the -x side).
GameObject* walker(const char* tag, float side = -1) {
    GameObject* o = GameObject::create("Walker");
    o->setTag(tag);
    o->transform().setPosition({1.6f * side, 0.05f, -0.55f});
    auto* cc = o->addComponent<CharacterController>();
    cc->setRadius(0.3f);
    cc->setHeight(1.8f);
    cc->setCenter({0, 0.9f, 0});
    o->addComponent<DoorWalker>()->velocity = {-1.5f * side, 0, 0};
    return o;
}

GameObject* ball(const char* tag) {
    GameObject* o = GameObject::create("Ball");
    o->setTag(tag);
    o->transform().setPosition({-1.6f, 0.25f, -0.55f});
    o->addComponent<SphereCollider>()->setRadius(0.25f);
    auto* rb = o->addComponent<Rigidbody>();
    rb->setMass(5);
    rb->setVelocity({3, 0, 0});
    return o;
}

TEST_F(DoorWalkIn, ThePlayersBodySwingsItOpenAndItReturns) {
    struct Case {
        const char* what;
        std::function<GameObject*(const char*)> make;
        float open; // yaw when fully open: away from the pusher
    };
    const Case cases[] = {
        {"walking capsule", [](const char* tag) { return walker(tag); }, -90},
        {"capsule from the far side", [](const char* tag) { return walker(tag, 1); }, 90},
        {"rolling ball", ball, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        door->transform().setRotation(Quaternion(1, 0, 0, 0));
        GameObject* pusher = c.make("Player");
        LogCapture log;
        ASSERT_GE(untilTouched(log, 100), 0) << "the door never heard the " << c.what;
        // Whatever the body, the door reads it as a moving push, not a lean.
        const auto lines = log.texts(LogLevel::Debug);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "---------------");
        EXPECT_GT(std::stof(lines[3].substr(4)), 0.1f) << lines[1] << " " << lines[2];

        stepSeconds(0.26);
        EXPECT_GT(yaw(*door) / c.open, 0.33f);
        stepSeconds(0.26);
        EXPECT_NEAR(yaw(*door), c.open, 0.05f); // open half a second after the touch
        Object::destroy(pusher);
        stepSeconds(1.5);
        EXPECT_NEAR(yaw(*door), c.open / 2, 3); // halfway back
        stepSeconds(1.6);
        EXPECT_NEAR(yaw(*door), 0, 1e-3f); // three seconds back, and it stays
        stepSeconds(1);
        EXPECT_NEAR(yaw(*door), 0, 1e-3f);
    }
}

TEST_F(DoorWalkIn, AnythingButThePlayerLeavesItShut) {
    for (auto make : {+[](const char* tag) { return walker(tag); }, ball}) {
        GameObject* pusher = make("Untagged");
        LogCapture log;
        ASSERT_GE(untilTouched(log, 100), 0);
        stepSeconds(1);
        EXPECT_EQ(yaw(*door), 0);
        Object::destroy(pusher);
        step();
    }
}

} // namespace

SH_REFLECT(DoorWalker);

} // namespace sh::testing
