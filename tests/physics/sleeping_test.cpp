// Bodies that may sleep sooner than the rest: a thrown shard still lands on the floor and stays
// on it, sleeps once it has lain still for its own time and not before, and wakes when
// something falls on it.
#include "tests/physics/physics_fixture.h"

#include <string>

namespace sh::testing {
namespace {

// A wedge of a broken plate, about 10 by 3 by 6 cm, as a convex hull.
std::vector<Vector3> wedge() {
    return {{-0.05f, -0.015f, -0.03f},  {0.05f, -0.015f, -0.03f}, {0.04f, -0.015f, 0.03f}, {-0.03f, -0.015f, 0.025f},
            {-0.045f, 0.015f, -0.025f}, {0.03f, 0.01f, -0.03f},   {0.0f, 0.015f, 0.02f}};
}

class Sleeping : public PhysicsTest {
protected:
    Rigidbody* shard(const Vector3& at, float stillBeforeSleep) {
        GameObject* o = GameObject::create("Shard");
        o->transform().setPosition(at);
        auto* hull = o->addComponent<MeshCollider>();
        hull->setConvex(true);
        hull->setMesh(wedge(), {});
        auto* body = o->addComponent<Rigidbody>();
        body->setMass(0.5f);
        body->setCollisionDetection(CollisionDetectionMode::Continuous);
        body->setStillBeforeSleep(stillBeforeSleep);
        return body;
    }
    Rigidbody* smallBox(const Vector3& at, float stillBeforeSleep) {
        auto* body = box(at, Vector3(0.1f))->getComponent<Rigidbody>();
        body->setStillBeforeSleep(stillBeforeSleep);
        return body;
    }
};

TEST_F(Sleeping, ThrownPiecesLandOnTheFloorAndSleepAfterTheirOwnStillTime) {
    floor();
    struct Case {
        std::string name;
        bool hull;
        float stillBeforeSleep;
        bool asleepAfterTwoSeconds; // landed after about half a second, then bounced and slid
    };
    const std::vector<Case> cases{
        {"shard, quick to sleep", true, 0.5f, true},
        {"shard, as furniture", true, Rigidbody::defaultStillBeforeSleep, false},
        {"small box, quick to sleep", false, 0.5f, true},
        {"small box, as furniture", false, Rigidbody::defaultStillBeforeSleep, false},
    };
    std::vector<Rigidbody*> bodies;
    float x = -3;
    for (const Case& c : cases) {
        Rigidbody* b = c.hull ? shard({x += 1.5f, 1.5f, 0}, c.stillBeforeSleep)
                              : smallBox({x += 1.5f, 1.5f, 0}, c.stillBeforeSleep);
        // Thrown off a break: sideways, spinning.
        b->setVelocity({2, 1, 0.5f});
        b->setAngularVelocity({3, 5, -4});
        bodies.push_back(b);
    }
    stepSeconds(2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bodies[i]->isSleeping(), cases[i].asleepAfterTwoSeconds);
    }
    stepSeconds(4);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(bodies[i]->isSleeping());
        // On the floor, not in it: the middle of a piece lies above the floor by under its size.
        const float y = bodies[i]->transform().position().y;
        EXPECT_GT(y, 0.005f);
        EXPECT_LT(y, 0.06f);
    }
}

TEST_F(Sleeping, ASleepingPieceWakesWhenSomethingFallsOnIt) {
    floor();
    struct Case {
        std::string name;
        bool hull;
    };
    for (const Case& c : std::vector<Case>{{"shard", true}, {"small box", false}}) {
        SCOPED_TRACE(c.name);
        Rigidbody* piece = c.hull ? shard({0, 0.05f, 0}, 0.5f) : smallBox({0, 0.05f, 0}, 0.5f);
        stepSeconds(2);
        ASSERT_TRUE(piece->isSleeping());
        const Vector3 before = piece->transform().position();

        GameObject* ball = sphere({0.02f, 0.6f, 0}, 0.08f);
        ball->getComponent<Rigidbody>()->setMass(2);
        stepSeconds(0.4);
        EXPECT_GT(glm::length(piece->transform().position() - before), 0.002f) << "the ball left it where it lay";
        EXPECT_GT(piece->transform().position().y, -0.01f) << "pushed through the floor";

        Object::destroy(ball);
        Object::destroy(&piece->gameObject());
        stepSeconds(0.1);
    }
}

} // namespace
} // namespace sh::testing
