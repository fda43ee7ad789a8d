// Bodies fall, rest, report their impact speed, follow nested Transforms, join compounds and
// come and go with their components.
#include "tests/physics/physics_fixture.h"

namespace sh::testing {
namespace {

class ImpactProbe : public Behaviour {
public:
    std::vector<Vector3> impacts;
    void onCollisionEnter(const Collision& c) override { impacts.push_back(c.relativeVelocity); }
};

using Bodies = PhysicsTest;

TEST_F(Bodies, DroppedBoxComesToRestOnTheFloor) {
    floor();
    GameObject* b = box({0, 3, 0});
    stepSeconds(4);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(b->getComponent<Rigidbody>()->velocity()), 0.05f);
    EXPECT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
}

// The solver has already stopped the body when contacts are read; the reported speed must
// be the one it arrived with.
TEST_F(Bodies, ImpactVelocityIsTheSpeedBeforeTheStep) {
    floor();
    GameObject* b = box({0, 1.5f, 0}, Vector3(0.5f));
    auto* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, -6, 0});
    auto* probe = b->addComponent<ImpactProbe>();
    stepSeconds(0.5);
    ASSERT_EQ(probe->impacts.size(), 1u);
    EXPECT_NEAR(glm::length(probe->impacts[0]), 6.0f, 6.0f * 0.02f);
    EXPECT_LT(probe->impacts[0].y, 0);
}

TEST_F(Bodies, FallingUnderGravityMatchesFreeFall) {
    GameObject* b = sphere({0, 10, 0}, 0.1f);
    stepSeconds(1);
    EXPECT_NEAR(b->getComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(Bodies, NothingMovesAtTimeScaleZero) {
    GameObject* b = sphere({0, 10, 0}, 0.1f);
    Time::setTimeScale(0);
    step(20);
    EXPECT_EQ(b->transform().position().y, 10.0f);
    Time::setTimeScale(1);
}

TEST_F(Bodies, NestedBodyWritesItsWorldPose) {
    floor();
    GameObject* parent = GameObject::create("Holder");
    parent->transform().setPosition({5, 2, 0});
    parent->transform().setLocalScale(Vector3(2));
    GameObject* b = box({5, 3, 0}, Vector3(1), true, "Nested");
    b->transform().setParent(&parent->transform());
    stepSeconds(4);
    // The parent scales the box to 2 units, so it rests with its centre 1 above the floor.
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(b->transform().position().x, 5.0f, 0.01f);
    EXPECT_EQ(parent->transform().position(), Vector3(5, 2, 0));
}

TEST_F(Bodies, ChildCollidersJoinTheBodyAbove) {
    floor();
    GameObject* body = GameObject::create("Body");
    body->transform().setPosition({0, 3, 0});
    body->addComponent<Rigidbody>();
    GameObject* leg = GameObject::create("Leg", body);
    leg->transform().setLocalPosition({0, -1, 0});
    auto* legBox = leg->addComponent<BoxCollider>();
    legBox->setSize({1, 1, 1});
    stepSeconds(4);
    // Only the leg collides: the body rests with the leg's bottom on the floor.
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.03f);
    EXPECT_EQ(legBox->attachedRigidbody(), body->getComponent<Rigidbody>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({3, 0.5f, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, legBox);
    EXPECT_EQ(hit.rigidbody, body->getComponent<Rigidbody>());
}

TEST_F(Bodies, RemovingTheRigidbodyLeavesAStaticCollider) {
    floor();
    GameObject* b = box({0, 3, 0});
    step(10);
    Object::destroy(b->getComponent<Rigidbody>());
    step();
    float y = b->transform().position().y;
    stepSeconds(1);
    EXPECT_EQ(b->transform().position().y, y);
    EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, b);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(Bodies, DeactivatedObjectLeavesAndReturns) {
    floor();
    GameObject* b = box({0, 3, 0});
    b->setActive(false);
    stepSeconds(0.5);
    EXPECT_EQ(b->transform().position().y, 3.0f);
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 8.5f));
    b->setActive(true);
    stepSeconds(3);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, ForceModesScaleByMassOrNot) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // mass 2, push 4 for one 0.02 s step
    };
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        GameObject* b = sphere({0, 0, 0}, 0.2f);
        auto* rb = b->getComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(2);
        rb->addForce({4, 0, 0}, c.mode);
        step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << int(c.mode);
        Object::destroy(b);
        step();
    }
}

// A 5 cm chunk at 60 m/s moves 1.2 m per step; a 10 cm wall would be skipped without sweeping.
TEST_F(Bodies, ContinuousChunkStopsAtAThinWall) {
    box({0, 0, 0}, {0.1f, 4, 4}, false, "Wall");
    GameObject* chunk = box({-2, 0, 0.3f}, Vector3(0.05f), true, "Chunk");
    auto* rb = chunk->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setCollisionDetection(CollisionDetectionMode::Continuous);
    rb->setVelocity({60, 0, 0});
    stepSeconds(0.2);
    EXPECT_LT(chunk->transform().position().x, 0.0f);
}

} // namespace
} // namespace sh::testing
