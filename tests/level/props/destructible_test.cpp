// Loose objects that shatter into their fractured copy on a hard impact.
#include "game/level/props/destructible.h"
#include "game/level/props/model_pieces.h"
#include "game/level/props/pickupable.h"
#include "platform/physics.h"
#include "tests/audio/audio_fixture.h"

namespace sh::testing {
namespace {

// Puts loose props into the scene, gives them a hand-made collision and checks what takes their
// place: a ModelPieces copy, its moving bodies and one crash sound. Most tests build the object
// with loose(), step once before the impact, call hit(), and step again before they look at the
// result. The last test uses neither helper: it loads a template and lets gravity and a real floor
// deliver the blow.
class Shattering : public AudioWorld {
protected:
    enum Part : unsigned { PickupPart = 1, ColliderPart = 2, FilterPart = 4, AllParts = 7 };

    // `parts` is a bit mask: ColliderPart | FilterPart is 6 and leaves out only the Pickupable.
    // The Rigidbody and the Destructible are added whatever it says. With gravity off the object
    // does not fall before the test hits it.
    Destructible* loose(const Vector3& at, unsigned parts = AllParts) {
        GameObject* o = GameObject::create("Loose");
        o->transform().setPosition(at);
        auto* body = o->addComponent<Rigidbody>();
        body->setUseGravity(false);
        if (parts & ColliderPart) o->addComponent<BoxCollider>()->setSize(Vector3(0.1f));
        if (parts & FilterPart) o->addComponent<MeshFilter>();
        if (parts & PickupPart) o->addComponent<Pickupable>();
        auto* d = o->addComponent<Destructible>();
        d->fracturedTemplate = Resources::load("Template/Props/Fractured/Bottle");
        d->breakSound = {{"", toneClip("crash", 0.2f)}};
        return d;
    }
    // Calls the handler directly instead of going through physics, so the impact speed is exactly
    // `speed` and not whatever a fall would give.
    static void hit(Destructible* d, float speed) {
        Collision c;
        c.relativeVelocity = {0, -speed, 0};
        d->onCollisionEnter(c);
    }
    static std::size_t copies() { return findObjectsOfType<ModelPieces>().size(); }
};

TEST_F(Shattering, OnlyAnImpactFasterThanTheThresholdShatters) {
    // The middle pair pins the limit: at exactly 5.5 the object must stay whole, and 5.51 is
    // already enough.
    const struct {
        float speed;
        bool shatters;
    } cases[] = {{3, false}, {5.5f, false}, {5.51f, true}, {12, true}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Ref<Destructible> d = loose({x += 10, 1, 0}); // apart, so flying pieces hit nothing else
        step();
        ASSERT_TRUE(d);
        // Copies from earlier cases may still be in the scene, so the increase is compared and not
        // the total.
        const std::size_t before = copies();
        hit(d.get(), c.speed);
        step();
        EXPECT_EQ(!d, c.shatters);
        EXPECT_EQ(copies(), before + (c.shatters ? 1 : 0));
    }
}

TEST_F(Shattering, PiecesFlyOffTheImpactThenLoseTheirBodiesAndTheCopyGoes) {
    Destructible* d = loose({0, 1, 0});
    d->removeShards = 5;
    step();
    hit(d, 8);
    step();
    ModelPieces* copy = findObjectOfType<ModelPieces>();
    ASSERT_NE(copy, nullptr);
    Ref<GameObject> copyObject = &copy->gameObject();
    EXPECT_EQ(copyObject->transform().position(), Vector3(0, 1, 0));
    // Plain pointers to bodies that are gone by the end of the test; once they are, only the size
    // of this vector may be used.
    const auto bodies = copyObject->getComponentsInChildren<Rigidbody>();
    ASSERT_GE(bodies.size(), 15u);
    // The impact came downwards at the object, so its pieces are pushed back up.
    for (Rigidbody* b : bodies) EXPECT_GT(b->velocity().y, 0.0f);
    ASSERT_EQ(recorder->plays().size(), 1u);
    EXPECT_EQ(recorder->plays()[0].clip, "crash");

    // Times add up from the impact: at 2.8 s the bodies are still there, at 3.1 s they are gone,
    // and at 5.1 s, just past the 5 set in removeShards, so is the whole copy.
    stepSeconds(2.8);
    EXPECT_EQ(copyObject->getComponentsInChildren<Rigidbody>().size(), bodies.size());
    stepSeconds(0.3);
    EXPECT_TRUE(copyObject->getComponentsInChildren<Rigidbody>().empty());
    EXPECT_TRUE(copyObject->getComponentsInChildren<MeshCollider>().empty());
    EXPECT_EQ(copyObject->transform().childCount(), static_cast<int>(bodies.size())); // the pieces stay
    stepSeconds(2);
    EXPECT_FALSE(copyObject);
}

TEST_F(Shattering, AnObjectMissingWhatShatteringSwitchesOffStillShatters) {
    const struct {
        const char* name;
        unsigned parts;
    } cases[] = {{"no pickup", ColliderPart | FilterPart},
                 {"no collider", PickupPart | FilterPart},
                 {"no mesh filter", PickupPart | ColliderPart},
                 {"none of them", 0}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one sound, so the crash of the case before must not be counted
        // again.
        recorder->clear();
        Ref<Destructible> d = loose({x += 10, 1, 0}, c.parts);
        step();
        ASSERT_TRUE(d);
        const std::size_t before = copies();
        hit(d.get(), 8);
        step();
        EXPECT_FALSE(d);
        EXPECT_EQ(copies(), before + 1);
        EXPECT_EQ(recorder->plays().size(), 1u);
    }
}

TEST_F(Shattering, WithoutAFracturedCopyTheObjectStaysWhole) {
    Destructible* d = loose({0, 1, 0});
    d->fracturedTemplate = {};
    step();
    LogCapture log;
    hit(d, 8);
    // The second hit shows that the complaint is made once: the log is compared as a whole list,
    // so a repeated line would fail.
    hit(d, 8);
    step();
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"Loose: Destructible has no fracturedTemplate; it stays whole"});
    EXPECT_TRUE(d->getComponent<Collider>()->enabled());
    EXPECT_NE(d->getComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(copies(), 0u);
}

TEST_F(Shattering, ALooseBottleDroppedOnTheFloorShatters) {
    GameObject* floor = GameObject::create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
    // The floor's top is at -0.5 + 0.5 = 0, so the bottle falls about 3 m. Under ordinary gravity
    // that takes about 0.8 s and ends at about 7.7 m/s, well above the 5.5 limit and inside the
    // 1.5 s wait.
    Ref<GameObject> bottle = instantiate(Resources::load("Template/Props/Loose/Bottle"), {0, 3, 0}, {1, 0, 0, 0});
    ASSERT_TRUE(bottle);
    stepSeconds(1.5);
    EXPECT_FALSE(bottle);
    EXPECT_EQ(copies(), 1u);
}

} // namespace
} // namespace sh::testing
