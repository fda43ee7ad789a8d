// The four props that count for the level: each registers once, reports its break once to
// the tally and the wave, and shows its broken state.
#include "tests/level/props/props_world.h"

#include <functional>

namespace sh::testing {
namespace {

using ReportingProps = PropsWorld;

std::shared_ptr<Mesh> namedMesh(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}

TEST_F(ReportingProps, ALampShotThreeTimesCountsOnceAndShowsItsBrokenBulb) {
    build({{2}});
    GameObject* o = propObject("Lamp");
    GameObject* bulb = GameObject::create("Bulb", o);
    bulb->addComponent<MeshFilter>()->setMesh(namedMesh("whole"));
    GameObject* fx = GameObject::create("Sparks", o);
    auto* sparks = fx->addComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->emissionEnabled = false;
    auto* lamp = o->addComponent<CorridorLamp>();
    lamp->NormalMesh = bulb;
    lamp->BrokenMesh.value = namedMesh("broken");
    lamp->FX = fx;
    step();
    ASSERT_EQ(tallyCount(ItemId::ceilingBulb), 1);

    for (int shot = 0; shot < 3; ++shot) lamp->Crushing();
    EXPECT_EQ(tallyCount(ItemId::ceilingBulb), 0);
    EXPECT_EQ(controller->wavesEnemy, 1);
    EXPECT_EQ(bulb->getComponent<MeshFilter>()->sharedMesh()->name, "broken");
    EXPECT_TRUE(sparks->emissionEnabled);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(o->getComponent<Collider>()->enabled()); // later hits still land, and change nothing
}

TEST_F(ReportingProps, ADeskLampOnceBrokenCannotBeHitAgain) {
    build({{2}});
    GameObject* o = propObject("DeskLamp");
    GameObject* standing = GameObject::create("Whole", o);
    GameObject* fallen = GameObject::create("Fallen", o);
    auto* lamp = o->addComponent<DeskLamp>();
    lamp->brokenObj = fallen;
    lamp->hidingObjs.push_back(standing);
    step();
    EXPECT_FALSE(fallen->activeSelf());
    ASSERT_EQ(tallyCount(ItemId::Desk), 1);

    lamp->Crushing();
    EXPECT_FALSE(o->getComponent<Collider>()->enabled());
    EXPECT_FALSE(o->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(standing->activeSelf());
    EXPECT_TRUE(fallen->activeSelf());
    EXPECT_EQ(tallyCount(ItemId::Desk), 0);
    EXPECT_EQ(controller->wavesEnemy, 1);
    // Nothing can reach it through physics any more: the hit handler's ray passes through.
    EXPECT_FALSE(Physics::raycast({0, 0, -5}, {0, 0, 1}, 10, 1 << 13));
}

TEST_F(ReportingProps, ABarrelBreaksTwoSecondsAfterItsWaveStartsAndIsRemovedLater) {
    build({{1}, {2}});
    MetalBarrel* b = barrel(1);
    b->AutoDestroy = true;
    Ref<GameObject> barrelObject = &b->gameObject();
    const std::vector<Ref<GameObject>> chunks = b->Chunks;
    step();
    EXPECT_EQ(tallyCount(ItemId::MetalBarrell), -99); // its wave is not on yet

    breakTarget(); // wave 0 cleared: wave 1, and the barrel, come up
    step();
    ASSERT_EQ(tallyCount(ItemId::MetalBarrell), 1);
    EXPECT_FALSE(b->FireFX->activeSelf());
    stepSeconds(1.9);
    EXPECT_FALSE(b->broken());
    EXPECT_EQ(controller->wavesEnemy, 2);

    stepSeconds(0.2);
    ASSERT_TRUE(b->broken());
    EXPECT_EQ(tallyCount(ItemId::MetalBarrell), 0);
    EXPECT_EQ(controller->wavesEnemy, 1);
    EXPECT_TRUE(b->FireFX->activeSelf());
    EXPECT_FALSE(barrelObject->getComponent<Collider>()->enabled());
    EXPECT_TRUE(barrelObject->getComponent<Rigidbody>()->isKinematic());
    for (const auto& c : chunks) {
        ASSERT_TRUE(c->activeSelf());
        // Thrown back along their own forward axis, which here is the world's.
        EXPECT_LT(c->getComponent<Rigidbody>()->velocity().z, -1.0f);
    }
    // The flash fades by 0.3 a step and stops at dark.
    EXPECT_LT(b->ExpLight->getComponent<Light>()->intensity, 3.0f);
    stepSeconds(1);
    EXPECT_EQ(b->ExpLight->getComponent<Light>()->intensity, 0.0f);

    stepSeconds(3.7); // 4.8 s after the break
    EXPECT_TRUE(barrelObject);
    stepSeconds(0.3);
    EXPECT_FALSE(barrelObject);
    EXPECT_EQ(controller->wavesEnemy, 1);
}

// A prop with a timer that is shot first is one target: the timer finds it broken.
TEST_F(ReportingProps, AHitBeforeTheTimedBreakReportsOnce) {
    build({{4}});
    MetalBarrel* b = barrel();
    destruction* d = chunkProp();
    b->AutoDestroy = d->AutoDestroy = true;
    struct Case {
        const char* name;
        ItemId kind;
        std::function<void()> hit;
    };
    const Case cases[] = {
        {"barrel", ItemId::MetalBarrell, [b] { b->Crushing(); }},
        {"chunk prop", ItemId::WoodenBox, [d] { d->Crushing(); }},
    };
    step();
    for (const Case& c : cases) ASSERT_EQ(tallyCount(c.kind), 1) << c.name;
    stepSeconds(0.5);
    for (const Case& c : cases) c.hit(), c.hit();
    stepSeconds(2);
    for (const Case& c : cases) EXPECT_EQ(tallyCount(c.kind), 0) << c.name;
    EXPECT_EQ(controller->wavesEnemy, 2);
}

TEST_F(ReportingProps, AChunkPropHidesItsWholeFormAndShowsItsEffect) {
    build({{2}});
    destruction* d = chunkProp();
    d->time = 1;
    Ref<GameObject> prop = &d->gameObject();
    GameObject* whole = d->HidingObjs[0].get();
    whole->setActive(false);
    step();
    EXPECT_TRUE(whole->activeSelf()); // shown when the prop first comes up
    d->Crushing();
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(d->FX->activeSelf());
    EXPECT_FALSE(prop->getComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(tallyCount(ItemId::WoodenBox), 0);
    EXPECT_EQ(controller->wavesEnemy, 1);
    stepSeconds(1.1);
    EXPECT_FALSE(prop);
}

TEST_F(ReportingProps, WithoutAHudOrControllerAPropBreaksQuietly) {
    GameObject* o = GameObject::create("Lonely");
    auto* d = o->addComponent<destruction>();
    step();
    d->Crushing();
    EXPECT_TRUE(d->broken());
}

} // namespace
} // namespace sh::testing
