// Hierarchy order and world placement.
#include "tests/support/test_world.h"

#include <glm/gtc/epsilon.hpp>

namespace sh::testing {
namespace {

// Checks that world positions and directions follow the parent chain, and that changes to the
// hierarchy keep placement, sibling order and active state consistent. Each test builds a few
// objects, moves or reparents them and compares the results within 0.0001 per axis, since
// rotations leave small float errors.
bool near(const Vector3& a, const Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class Transforms : public TestWorld {};

TEST_F(Transforms, WorldPlacementFollowsParents) {
    GameObject* parent = GameObject::create("Parent");
    GameObject* child = GameObject::create("Child", parent);
    parent->transform().setPosition({1, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    child->transform().setLocalPosition({0, 0, 2});
    // A turn of 90 degrees about Y carries the child's local +Z onto world +X, so 2 ahead of x = 1
    // is x = 3.
    EXPECT_TRUE(near(child->transform().position(), {3, 0, 0}));
    EXPECT_TRUE(near(child->transform().forward(), {1, 0, 0}));
    parent->transform().setPosition({0, 5, 0}); // the cached world matrix must refresh
    EXPECT_TRUE(near(child->transform().position(), {2, 5, 0}));
    EXPECT_TRUE(near(child->transform().inverseTransformPoint({2, 5, 0}), {0, 0, 0}));
}

TEST_F(Transforms, ReparentingKeepsWorldPlacementAndOrder) {
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    b->transform().setPosition({0, 0, 10});
    GameObject* c = GameObject::create("C");
    c->transform().setPosition({1, 1, 1});
    GameObject* d = GameObject::create("D", b);
    c->transform().setParent(&b->transform());
    // B sits at z = 10 without rotation, so C's local position has to become (1, 1, -9) for its
    // world position to hold.
    EXPECT_TRUE(near(c->transform().position(), {1, 1, 1}));
    EXPECT_EQ(b->transform().child(0), &d->transform());
    EXPECT_EQ(b->transform().child(1), &c->transform());
    c->transform().setSiblingIndex(0);
    EXPECT_EQ(b->transform().child(0), &c->transform());
    EXPECT_EQ(b->transform().find("D"), &d->transform());

    LogCapture log;
    // D is B's own child, so this would close a loop; the call is refused with one error and B
    // stays a root.
    b->transform().setParent(&d->transform());
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
    (void)a;
}

TEST_F(Transforms, MovingUnderAnInactiveParentDeactivates) {
    class Watch : public Behaviour {
    public:
        int disables = 0;
        void onDisable() override { ++disables; }
    };
    GameObject* off = GameObject::create("Off");
    off->setActive(false);
    GameObject* mover = GameObject::create("Mover");
    auto* w = mover->addComponent<Watch>();
    mover->transform().setParent(&off->transform());
    EXPECT_FALSE(mover->activeInHierarchy());
    // Moving under an inactive parent must call onDisable exactly once, though Mover itself was
    // never switched off.
    EXPECT_EQ(w->disables, 1);
}

TEST_F(Transforms, LookAtFacesTheTarget) {
    GameObject* eye = GameObject::create("Eye");
    eye->transform().setPosition({0, 0, 0});
    eye->transform().lookAt({5, 0, 0});
    EXPECT_TRUE(near(eye->transform().forward(), {1, 0, 0}));
}

} // namespace
} // namespace sh::testing
