// What the physics hears between steps without looking at every body: Transforms moved by game
// code (the body's own, or an ancestor's) and layer changes reach Bullet, sleeping bodies wake
// when moved, kinematic bodies carry what they touch, and bodies that come and go inside one
// frame, or leave many at once, leave nothing behind.
#include "tests/physics/physics_fixture.h"

#include <functional>

namespace sh::testing {
namespace {

class Hits : public Behaviour {
public:
    std::vector<std::string> events;
    void onCollisionEnter(const Collision& c) override { events.push_back("enter " + c.gameObject->name()); }
    void onCollisionExit(const Collision& c) override { events.push_back("exit " + c.gameObject->name()); }
};

using Sync = PhysicsTest;

// A box put to sleep on the floor at x = 0; the move lifts it (one way or another) over the
// open side of a floor that ends at x = 5, so a woken box falls past the floor's top.
TEST_F(Sync, SleepingBodyMovedByGameCodeWakesAndMoves) {
    struct Case {
        const char* what;
        std::function<void(GameObject& box, GameObject& holder)> move;
    };
    const Case cases[] = {
        {"its own Transform",
         [](GameObject& box, GameObject&) {
             box.transform().setPosition({8, 2, 0});
         }},
        {"its parent's Transform",
         [](GameObject&, GameObject& holder) {
             holder.transform().setPosition({8, 2, 0});
         }},
        {"its grandparent's, through a parent already moved this frame",
         [](GameObject& box, GameObject& holder) {
             box.transform().parent()->setLocalPosition({0, 0, 0.001f});
             holder.transform().setPosition({8, 2, 0});
         }},
    };
    for (const Case& c : cases) {
        GameObject* ground = GameObject::create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({10, 1, 10}); // x from -5 to 5
        GameObject* holder = GameObject::create("Holder");
        GameObject* middle = GameObject::create("Middle", holder);
        GameObject* b = box({0, 0.5f, 0});
        b->transform().setParent(&middle->transform());
        stepSeconds(3);
        auto* rb = b->getComponent<Rigidbody>();
        ASSERT_TRUE(rb->isSleeping()) << c.what;
        c.move(*b, *holder);
        step();
        EXPECT_FALSE(rb->isSleeping()) << c.what;
        stepSeconds(1);
        EXPECT_NEAR(b->transform().position().x, 8, 0.01f) << c.what;
        EXPECT_LT(b->transform().position().y, -1) << c.what;
        Object::destroy(holder);
        Object::destroy(ground);
        step();
    }
}

TEST_F(Sync, StaticColliderFollowsAnAncestorsMove) {
    GameObject* holder = GameObject::create("Holder");
    GameObject* wall = box({0, 0, 0}, Vector3(1), false, "Wall");
    wall->transform().setParent(&holder->transform());
    step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    holder->transform().setPosition({4, 0, 0});
    step();
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
    ASSERT_TRUE(Physics::raycast({4, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, wall);
}

// A box asleep on the floor is moved to a layer the floor's does not collide with.
TEST_F(Sync, LayerChangeOfARestingBodyTakesEffect) {
    Physics::ignoreLayerCollision(5, 6, true);
    floor()->setLayer(5);
    GameObject* b = box({0, 0.5f, 0});
    stepSeconds(3);
    ASSERT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
    b->setLayer(6);
    b->getComponent<Rigidbody>()->wakeUp();
    stepSeconds(1);
    EXPECT_LT(b->transform().position().y, -1);
    Physics::ignoreLayerCollision(5, 6, false);
}

TEST_F(Sync, KinematicBodyMovedByItsTransformPushesAndWakes) {
    floor();
    GameObject* pusher = box({-3, 0.5f, 0}, Vector3(1), true, "Pusher");
    pusher->getComponent<Rigidbody>()->setKinematic(true);
    GameObject* crate = box({0, 0.5f, 0}, Vector3(1), true, "Crate");
    stepSeconds(3);
    ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
    for (int i = 0; i < 100; ++i) {
        pusher->transform().setPosition({-3 + i * 0.05f, 0.5f, 0});
        step();
    }
    // The pusher's front face is at x = 2.45 at the end; the crate has been shoved ahead of it.
    EXPECT_GT(crate->transform().position().x, 2.8f);
    EXPECT_NEAR(pusher->transform().position().x, 1.95f, 1e-4f);
}

// Made and destroyed in one update, between two steps: the physics never steps it.
TEST_F(Sync, BodyCreatedAndDestroyedInOneFrameLeavesNothing) {
    struct Spawner : Behaviour {
        bool query = false, componentsFirst = false, done = false;
        bool hitGhost = false;
        void update() override {
            if (done) return;
            done = true;
            GameObject* ghost = GameObject::create("Ghost");
            ghost->transform().setPosition({0, 0.5f, 0});
            ghost->addComponent<BoxCollider>();
            ghost->addComponent<Rigidbody>();
            ghost->transform().setPosition({0, 0.4f, 0}); // moved while its build is pending
            RaycastHit hit;
            if (query) hitGhost = Physics::raycast({0, 5, 0}, {0, -1, 0}, hit) && hit.gameObject == ghost;
            if (componentsFirst) {
                Object::destroy(ghost->getComponent<Rigidbody>());
                Object::destroy(ghost->getComponent<BoxCollider>());
            }
            Object::destroy(ghost);
        }
    };
    struct Case {
        const char* what;
        bool query;
        bool componentsFirst;
    };
    const Case cases[] = {
        {"never built", false, false},
        {"built by a query, then destroyed", true, false},
        {"its components destroyed before it", false, true},
    };
    GameObject* f = floor();
    auto* floorLog = f->addComponent<Hits>();
    for (const Case& c : cases) {
        auto* spawner = GameObject::create("Spawner")->addComponent<Spawner>();
        spawner->query = c.query;
        spawner->componentsFirst = c.componentsFirst;
        step(3);
        EXPECT_EQ(spawner->hitGhost, c.query) << c.what;
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit)) << c.what;
        EXPECT_EQ(hit.gameObject, f) << c.what;
        Object::destroy(&spawner->gameObject());
    }
    step(5);
    EXPECT_TRUE(floorLog->events.empty());
}

// The Rigidbody goes and its collider stays behind as a static one that no longer touches the
// floor (static pairs never collide): both sides hear the end once. The whole object going
// ends its pairs without calls, and the next object to land there is a new contact, even when
// it takes the old one's memory.
TEST_F(Sync, ContactsEndOnceWhenABodyGoesMidContact) {
    GameObject* f = floor();
    auto* floorLog = f->addComponent<Hits>();
    GameObject* b = box({0, 0.5f, 0}, Vector3(1), true, "Crate");
    auto* crateLog = b->addComponent<Hits>();
    stepSeconds(1);
    Object::destroy(b->getComponent<Rigidbody>());
    stepSeconds(0.5);
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"enter Floor", "exit Floor"}));
    Object::destroy(b);
    step();
    floorLog->events.clear();
    for (int i = 0; i < 5; ++i) {
        GameObject* next = box({0, 0.6f, 0}, Vector3(1), true, "Crate");
        stepSeconds(0.5);
        Object::destroy(next);
        step();
    }
    EXPECT_EQ(floorLog->events, std::vector<std::string>(5, "enter Crate"));
}

// Half of a row of resting boxes go in one frame; the rest keep resting and touching.
TEST_F(Sync, ManyBodiesLeavingAtOnceTakeOnlyTheirPairs) {
    GameObject* f = floor();
    auto* floorLog = f->addComponent<Hits>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back(box({-19.5f + i, 0.5f, 0}, Vector3(0.5f), true, "Box"));
    stepSeconds(2);
    const std::size_t entered = floorLog->events.size();
    EXPECT_EQ(entered, boxes.size());
    for (std::size_t i = 0; i < boxes.size(); i += 2) Object::destroy(boxes[i]);
    stepSeconds(1);
    EXPECT_EQ(floorLog->events.size(), entered); // no exit and no new enter for those left
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({-19.5f + float(i), 5, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.gameObject, i % 2 ? boxes[i] : f) << i;
    }
    for (std::size_t i = 1; i < boxes.size(); i += 2)
        EXPECT_NEAR(boxes[i]->transform().position().y, 0.25f, 0.02f) << i;
}

// Hundreds of bodies coming to rest together are handed to Bullet's tree of resting bodies in
// one batch (shuffled, past a few hundred): every one is still found and still holds up what
// lands on it.
TEST_F(Sync, ManyBodiesRestingTogetherStayFoundAndSolid) {
    floor();
    constexpr int side = 20;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < side * side; ++i) {
        GameObject* b = box({float(i % side) - side / 2.0f, 0.25f, float(i / side) - side / 2.0f}, Vector3(0.5f));
        b->getComponent<Rigidbody>()->sleep();
        boxes.push_back(b);
    }
    step(5);
    for (int i = 0; i < side * side; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(boxes[i]->transform().position() + Vector3(0, 3, 0), {0, -1, 0}, hit)) << i;
        EXPECT_EQ(hit.gameObject, boxes[i]) << i;
    }
    GameObject* ball = sphere(boxes[137]->transform().position() + Vector3(0, 2, 0), 0.1f);
    stepSeconds(2);
    EXPECT_NEAR(ball->transform().position().y, 0.6f, 0.03f);
}

// A 5 cm chunk at 60 m/s is stopped by a thin wall through its predictive contact: the hit is
// still heard, with the speed it arrived at.
TEST_F(Sync, ContinuousChunkHearsItsHitAtFullSpeed) {
    box({0, 0, 0}, {0.1f, 4, 4}, false, "Wall");
    GameObject* chunk = box({-2, 0, 0.3f}, Vector3(0.05f), true, "Chunk");
    auto* rb = chunk->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setCollisionDetection(CollisionDetectionMode::Continuous);
    rb->setVelocity({60, 0, 0});
    struct Probe : Behaviour {
        std::vector<float> speeds;
        void onCollisionEnter(const Collision& c) override { speeds.push_back(glm::length(c.relativeVelocity)); }
    };
    auto* probe = chunk->addComponent<Probe>();
    stepSeconds(0.2);
    ASSERT_FALSE(probe->speeds.empty());
    EXPECT_NEAR(probe->speeds.front(), 60, 1);
}

} // namespace
} // namespace sh::testing
