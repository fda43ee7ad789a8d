// Ray and shape queries: masks, triggers, switched-off colliders, ordering.
#include "tests/physics/physics_fixture.h"

namespace sh::testing {
namespace {

class Queries : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Along +x from the origin: a trigger at 2, a wall on layer 9 at 4, a wall on layer 0 at 6.
        trigger = box({2, 0, 0}, {0.2f, 2, 2}, false, "Zone");
        trigger->getComponent<BoxCollider>()->setTrigger(true);
        near = box({4, 0, 0}, {0.2f, 2, 2}, false, "Near");
        near->setLayer(9);
        far = box({6, 0, 0}, {0.2f, 2, 2}, false, "Far");
    }
    GameObject *trigger = nullptr, *near = nullptr, *far = nullptr;
};

TEST_F(Queries, RaycastHonoursMasksTriggersAndSwitchedOffColliders) {
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        bool nearOff;
        const char* expected; // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"everything, triggers ignored by default", allLayers, QueryTriggerInteraction::UseGlobal, false, "Near", 3.9f},
        {"triggers asked for", allLayers, QueryTriggerInteraction::Collide, false, "Zone", 1.9f},
        {"layer 9 masked out", ~(1 << 9), QueryTriggerInteraction::Ignore, false, "Far", 5.9f},
        {"only layer 9", 1 << 9, QueryTriggerInteraction::Ignore, false, "Near", 3.9f},
        {"near switched off", allLayers, QueryTriggerInteraction::Ignore, true, "Far", 5.9f},
        {"nothing on the mask", 1 << 20, QueryTriggerInteraction::Collide, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Set in every case, so a wall switched off by one case is back on for the next.
        near->getComponent<BoxCollider>()->setEnabled(!c.nearOff);
        RaycastHit hit;
        bool got = Physics::raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask, c.triggers);
        // Has to end the test on a mismatch: an unexpected hit would go on to compare a name with
        // a null `expected`.
        ASSERT_EQ(got, c.expected != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The ray starts at the origin along x, so the hit point's x equals the distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f) << c.what;
    }
}

TEST_F(Queries, RaycastStopsAtMaxDistance) {
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 3.8f));
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 4.0f));
}

TEST_F(Queries, RaycastAllIsNearestFirst) {
    // Shot from the far end, so nearest first is the reverse of the order in which the boxes were
    // created. Results in creation order would fail.
    auto hits = Physics::raycastAll({10, 0, 0}, {-1, 0, 0}, 100, allLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, far);
    EXPECT_EQ(hits[1].gameObject, near);
    EXPECT_EQ(hits[2].gameObject, trigger);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Queries, SphereCastTouchesEarlierThanARay) {
    RaycastHit hit;
    // Passing 1.5 above the walls' tops a ray misses; a sphere of 0.6 clips their edge.
    ASSERT_FALSE(Physics::raycast({0, 1.5f, 0}, {1, 0, 0}, 100));
    // The boxes end at y = 1, so a radius of 0.6 around y = 1.5 reaches down to 0.9. The trigger
    // at x = 2 is touched first but is ignored by default, which leaves the near wall.
    ASSERT_TRUE(Physics::sphereCast({0, 1.5f, 0}, 0.6f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject, near);
}

TEST_F(Queries, OverlapSphereFindsEachColliderOnce) {
    // The sphere covers x from 3.8 to 6.2 and reaches both walls, while a radius of 0.5 ends
    // between them. The order of the results is left open, hence the searches.
    auto found = Physics::overlapSphere({5, 0, 0}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), near->getComponent<Collider>()), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), far->getComponent<Collider>()), found.end());
    EXPECT_TRUE(Physics::overlapSphere({5, 0, 0}, 0.5f).empty());
}

TEST_F(Queries, MovedStaticColliderIsFoundWhereItWent) {
    far->transform().setPosition({8, 0, 0});
    // The query comes after a step, once the moved collider has had a chance to be updated. Its
    // face is then at 7.9, which is 2.9 from the ray's start.
    step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
}

TEST_F(Queries, TriangleMeshAnswersWithItsCollider) {
    GameObject* ramp = GameObject::create("Ramp");
    ramp->transform().setPosition({0, -5, 0});
    auto* mesh = ramp->addComponent<MeshCollider>();
    // Two triangles make a quad, both wound to face up towards the ray. The ray comes down on
    // their shared diagonal, so this also covers a hit exactly on an edge.
    mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(Queries, BrokenMeshIsReportedAndCollidesWithNothing) {
    LogCapture log;
    GameObject* o = GameObject::create("Shard");
    o->addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    // With valid indices this ray would hit the triangle at distance 1, well within its range of
    // 2, so a miss means the mesh was left out.
    EXPECT_FALSE(Physics::raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 2));
    EXPECT_TRUE(log.contains(
        LogLevel::Error, "MeshCollider on \"Shard\": index 2 (7) is outside the 3 vertices; it collides with nothing"));
}

} // namespace
} // namespace sh::testing
