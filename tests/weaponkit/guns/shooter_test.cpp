// The hit path: rays break breakable props (first kind found, in the fixed order), "Damage"
// climbs the hierarchy, hit bodies are pushed, marks follow the surface tag; blasts from
// explosions, rockets and grenades reach everything in their radius.
#include "game/level/props/corridor_lamp.h"
#include "game/level/props/desk_lamp.h"
#include "game/level/props/destruction.h"
#include "game/level/props/metal_barrel.h"
#include "game/weaponkit/explosion.h"
#include "game/weaponkit/grenade.h"
#include "game/weaponkit/rocket.h"
#include "tests/weaponkit/guns/gun_world.h"

namespace sh::testing {
namespace {

// Fixture with one ray shooter at the origin looking along +z. Tests put boxes in its path and
// read back what the hit did to them.
class Hits : public GunWorld {
protected:
    void SetUp() override {
        GunWorld::SetUp();
        shooter = GameObject::create("Muzzle")->addComponent<RaycastShooter>();
        // Without spread each ray runs straight down the axis, so the boxes are hit every time.
        shooter->inaccuracy = 0;
    }
    // A static box straight ahead of the muzzle (along +z).
    GameObject* target(float z, int layer = 0, const char* tag = "Untagged", GameObject* parent = nullptr) {
        GameObject* o = GameObject::create("Target", parent);
        o->transform().setPosition({0, 0, z});
        o->setLayer(layer);
        o->setTag(tag);
        o->addComponent<BoxCollider>();
        return o;
    }
    RaycastShooter* shooter = nullptr;
};

enum class Prop { destruction, MetalBarrel, CorridorLamp, DeskLamp };

// Both timed removals are switched off so that brokenProps can still find the components after the
// hit. The desk lamp needs a brokenObj, because brokenProps reads the lamp's state from it.
void addProp(GameObject* o, Prop p) {
    switch (p) {
    case Prop::destruction:
        o->addComponent<destruction>()->DestroyAftertime = false;
        break;
    case Prop::MetalBarrel:
        o->addComponent<MetalBarrel>()->DestroyAfterTime = false;
        break;
    case Prop::CorridorLamp:
        o->addComponent<CorridorLamp>();
        break;
    case Prop::DeskLamp:
        o->addComponent<DeskLamp>()->brokenObj = GameObject::create("Fallen");
        break;
    }
}

// Which of the props on `o` have broken, in the fixed order, as a string like "1000".
std::string brokenProps(GameObject* o) {
    // One digit per kind: destruction, MetalBarrel, CorridorLamp, DeskLamp. A missing component
    // gives '0', so "0100" means that the barrel broke and nothing else present did.
    std::string out;
    auto* d = o->getComponent<destruction>();
    auto* b = o->getComponent<MetalBarrel>();
    auto* c = o->getComponent<CorridorLamp>();
    auto* l = o->getComponent<DeskLamp>();
    out += d && d->broken() ? '1' : '0';
    out += b && b->broken() ? '1' : '0';
    out += c && c->crushed() ? '1' : '0';
    out += l && l->brokenObj->activeSelf() ? '1' : '0'; // the fallen lamp shows
    return out;
}

TEST_F(Hits, AShotOnTheBreakableLayerCrushesOnlyTheFirstPropKindInTheFixedOrder) {
    struct Case {
        const char* what;
        std::vector<Prop> props; // in the order they sit on the object
        int layer;
        const char* broken;
    };
    // The components are added in the reverse of the fixed order, so a shooter that took the first
    // component on the object would fail.
    const Case cases[] = {
        {"all four, listed last to first",
         {Prop::DeskLamp, Prop::CorridorLamp, Prop::MetalBarrel, Prop::destruction},
         13,
         "1000"},
        {"barrel before the lamps", {Prop::DeskLamp, Prop::CorridorLamp, Prop::MetalBarrel}, 13, "0100"},
        {"corridor lamp before the desk lamp", {Prop::DeskLamp, Prop::CorridorLamp}, 13, "0010"},
        {"a desk lamp alone", {Prop::DeskLamp}, 13, "0001"},
        {"off the breakable layer nothing breaks", {Prop::destruction, Prop::DeskLamp}, 0, "0000"},
    };
    float z = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = target(z, c.layer);
        for (Prop p : c.props) addProp(o, p);
        // Gives the props a frame to start. The fallen desk lamp is created active and must be
        // hidden by now, or it would count as broken.
        step();
        // Each row has its own box 3 units further on, and the muzzle moves to 1 unit before it,
        // past the boxes already used.
        shooter->transform().setPosition({0, 0, z - 1});
        EXPECT_EQ(shooter->fireOne(), 1);
        EXPECT_EQ(brokenProps(o), c.broken);
        o->setActive(false);
        z += 3;
    }
}

TEST_F(Hits, DamageClimbsTheHierarchyOfWhatIsHitAndNeedsNoReceiver) {
    GameObject* body = GameObject::create("Body");
    auto* probe = body->addComponent<GunHitProbe>();
    // The collider is on the child and the probe on its parent, so damage arrives only if the
    // message climbs.
    target(3, 0, "flesh", body);
    shooter->damage = 40;
    shooter->projectilecount = 3;
    EXPECT_EQ(shooter->fire(), 3);
    // Each projectile sends its own message: 3 hits of 40 make 120.
    EXPECT_EQ(probe->hits, 3);
    EXPECT_FLOAT_EQ(probe->taken, 120);

    // Switching off the parent takes its child out of the way, so the next ray meets the new box,
    // which has no receiver above it.
    body->setActive(false);
    target(3);
    LogCapture log;
    EXPECT_EQ(shooter->fireOne(), 1);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << "nobody answering \"Damage\" is fine";
}

TEST_F(Hits, AHitBodyIsPushedAlongTheShot) {
    GameObject* crate = target(4);
    // Gravity is off so that the measured velocity comes from the shot alone.
    crate->addComponent<Rigidbody>()->setUseGravity(false);
    shooter->force = 50;
    shooter->fireOne();
    step(2);
    const Vector3 v = crate->getComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.z, 0.1f);
    EXPECT_NEAR(v.x, 0, 1e-3f);
}

TEST_F(Hits, TheImpactMarkFollowsTheSurfaceTag) {
    shooter->concreteMark = Resources::load("Guns/MarkA");
    shooter->untaggedMark = Resources::load("Guns/MarkB");
    shooter->bloodMark = Resources::load("Guns/MarkC");
    shooter->meleeMark = Resources::load("Guns/MarkD");
    struct Case {
        const char* tag;
        bool melee;
        const char* mark; // null: none
    };
    // A tag without a mark of its own, such as carpet, falls back to the untagged mark. Metal has
    // its own mark, and leaving that unset gives none instead of the fallback. In melee, flesh
    // takes the blood mark and wood the melee mark, while nodecal suppresses both.
    const Case cases[] = {
        {"concrete", false, "MarkA"}, {"Untagged", false, "MarkB"},
        {"carpet", false, "MarkB"},   {"metal", false, nullptr}, // no metal mark given
        {"nodecal", false, nullptr},  {"flesh", true, "MarkC"},
        {"wood", true, "MarkD"},      {"nodecal", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.melee ? " melee" : " shot"));
        GameObject* wall = target(3, 0, c.tag);
        // A hit is counted even where no mark is left.
        EXPECT_EQ(c.melee ? shooter->fireMelee() : shooter->fireOne(), 1);
        const auto& children = wall->children();
        if (!c.mark) {
            EXPECT_TRUE(children.empty());
        } else {
            ASSERT_EQ(children.size(), 1u);
            EXPECT_EQ(children[0]->name(), c.mark);
            // The box is centred at 3 and 1 unit deep, so its near face lies at 2.5.
            EXPECT_NEAR(children[0]->transform().position().z, 2.5f, 0.01f) << "on the face the ray met";
        }
        // Destroyed objects go at the frame's end. Without the step the old wall would still stand
        // where the next one is placed.
        Object::destroy(wall);
        step();
    }
}

TEST_F(Hits, ABlastBreaksPropsAndHurtsWithinItsRadiusOnly) {
    GameObject* nearBarrel = target(1, 13);
    addProp(nearBarrel, Prop::MetalBarrel);
    GameObject* farBottle = target(4, 13);
    addProp(farBottle, Prop::destruction);
    GameObject* person = target(-1.5f);
    auto* probe = person->addComponent<GunHitProbe>();
    step();
    const int reached = Explosion::blast({0, 0, 0}, 3, 500, 100);
    // The barrel and the person are reached. The bottle at 4 has its near face at 3.5, outside the
    // radius of 3.
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(brokenProps(nearBarrel), "0100");
    EXPECT_EQ(brokenProps(farBottle), "0000");
    EXPECT_EQ(probe->hits, 1);
    // Distance counts to the centre, 1.5 of 3, which leaves half of 100, so 50. Measured to the
    // near face at 1 it would be about 67.
    EXPECT_NEAR(probe->taken, 100 * (1 - 1.5f / 3), 0.01f) << "falls off with distance";
}

TEST_F(Hits, ARocketGoesOffAtTheFirstThingInItsPath) {
    GameObject* wall = target(6, 13);
    addProp(wall, Prop::destruction);
    step();
    GameObject* rocket = instantiate(Resources::load("Guns/Rocket"), {0, 0, 0}, Quaternion{1, 0, 0, 0});
    ASSERT_NE(rocket, nullptr);
    // A Ref turns empty once its object is destroyed, so it can be tested after the blast where
    // the raw pointer could not.
    Ref<GameObject> flying = rocket;
    stepSeconds(0.2);
    EXPECT_TRUE(flying) << "still on its way at 4 of 6 units";
    // At 4 units per 0.2 s the rocket meets the wall's face at 5.5 after about 0.28 s, between the
    // two checks.
    stepSeconds(0.2);
    EXPECT_FALSE(flying);
    EXPECT_EQ(brokenProps(wall), "1000");
}

TEST_F(Hits, AGrenadeGoesOffWhenItsFuseRunsOut) {
    GameObject* vase = target(1, 13);
    addProp(vase, Prop::destruction);
    GameObject* grenade = instantiate(Resources::load("Guns/Grenade"), {0, 0, -1}, Quaternion{1, 0, 0, 0});
    ASSERT_NE(grenade, nullptr);
    // Set before the first step, so the fuse runs with this value from the start.
    grenade->getComponent<Grenade>()->delay = 0.5f;
    Ref<GameObject> live = grenade;
    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s fuse.
    stepSeconds(0.4);
    EXPECT_EQ(brokenProps(vase), "0000");
    stepSeconds(0.2);
    EXPECT_FALSE(live);
    EXPECT_EQ(brokenProps(vase), "1000");
}

} // namespace
} // namespace sh::testing
