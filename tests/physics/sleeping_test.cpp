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
        bool asleepSoon; // landed after about half a second, then bounced and slid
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
    stepSeconds(2.6);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bodies[i]->isSleeping(), cases[i].asleepSoon);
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

// A piece lying across a pedestal's edge with its weight about over the edge tips slowly at
// first, turning slower than the speeds under which a body counts as lying still. It may sleep
// only where it would stay: woken, it must not go on tipping. (The pedestal's top is flat to
// 4 cm short of its side: its collision margin rounds the edge.)
TEST_F(Sleeping, APieceIsPutToSleepOnlyWhereItWouldStay) {
    GameObject* pedestal = GameObject::create("Pedestal");
    pedestal->transform().setPosition({-0.25f, 0.5f, 0}); // top at y = 1, side along x = 0
    pedestal->addComponent<BoxCollider>()->setSize({0.5f, 1, 0.5f});
    floor();
    // The flat base of a broken vase, 30 by 2 by 10 cm.
    const std::vector<Vector3> slab{{-0.15f, -0.01f, -0.05f}, {0.15f, -0.01f, -0.05f}, {0.15f, -0.01f, 0.05f},
                                    {-0.15f, -0.01f, 0.05f},  {-0.15f, 0.01f, -0.05f}, {0.15f, 0.01f, -0.05f},
                                    {0.15f, 0.01f, 0.05f},    {-0.15f, 0.01f, 0.05f}};
    struct Case {
        std::string name;
        float middleAt; // x of its middle
        bool settles;   // comes to rest for good; the others may go on rocking on the edge
    };
    const std::vector<Case> cases{{"tips off the pedestal", -0.0384f, false},
                                  {"rocks on the edge", -0.0395f, false},
                                  {"lies flat on the pedestal", -0.06f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::create("Slab");
        o->transform().setPosition({c.middleAt, 1.012f, 0});
        auto* hull = o->addComponent<MeshCollider>();
        hull->setConvex(true);
        hull->setMesh(slab, {});
        auto* body = o->addComponent<Rigidbody>();
        body->setMass(0.3f);
        body->setStillBeforeSleep(0.5f);
        for (int i = 0; i < 600 && !body->isSleeping(); ++i) step();
        if (!body->isSleeping()) {
            EXPECT_FALSE(c.settles) << "never came to rest";
            Object::destroy(o);
            stepSeconds(0.1);
            continue;
        }
        const Vector3 position = o->transform().position();
        const Quaternion rotation = o->transform().rotation();

        body->wakeUp();
        stepSeconds(1);
        EXPECT_LT(glm::length(o->transform().position() - position), 0.005f)
            << "went on from where it slept, at y " << position.y << " tilted by " << glm::degrees(glm::angle(rotation))
            << " degrees";
        EXPECT_LT(glm::degrees(glm::angle(glm::inverse(rotation) * o->transform().rotation())), 2.0f);
        Object::destroy(o);
        stepSeconds(0.1);
    }
}

} // namespace
} // namespace sh::testing
