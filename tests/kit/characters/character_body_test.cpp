// Hit points, the one death and its report, head hits, and the body that falls and stays.
#include "kit/characters/player_target.h"
#include "game/weaponkit/explosion.h"
#include "tests/kit/characters/characters_world.h"

#include <cmath>
#include <limits>

namespace sh::testing {
namespace {

using CharacterBodyTest = CharactersWorld;

// The default 100 hit points go 100, 40, 0 over the first two hits, and the third hit of 30 must
// leave them at 0 and add no second report.
TEST_F(CharacterBodyTest, HitPointsAtZeroKillOnceAndReportTheKindOnce) {
    struct Case {
        bool friendly;
        bool listener;
        int enemies, friendlies;
    };
    // The last row runs without a probe, so a death must also go through with nobody there to
    // report to; its zero counts are not compared.
    const Case cases[] = {{false, true, 1, 0}, {true, true, 0, 1}, {false, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friendly ? "friendly" : "enemy");
        ReportsProbe* reports = c.listener ? spawnReports() : nullptr;
        GameObject* character = spawnCharacter({0, 0, 0}, c.friendly);
        auto* body = character->getComponent<CharacterBody>();
        step();
        // Through the message, as the shooter sends it.
        character->sendMessage("Damage", 60.0f);
        EXPECT_FALSE(body->isDead());
        character->sendMessage("Damage", 40.0f); // exactly zero is dead
        EXPECT_TRUE(body->isDead());
        character->sendMessage("Damage", 30.0f);
        step();
        EXPECT_EQ(body->hitPoints, 0.0f) << "the dead take no more damage";
        if (reports) {
            EXPECT_EQ(reports->enemies, c.enemies);
            EXPECT_EQ(reports->friendlies, c.friendlies);
            EXPECT_EQ(reports->heads, 0);
            Object::destroy(&reports->gameObject());
        }
        Object::destroy(character);
        step();
    }
}

TEST_F(CharacterBodyTest, NonPositiveDamageChangesNothing) {
    auto* body = spawnCharacter({0, 0, 0}, false)->getComponent<CharacterBody>();
    // NaN is in the list because each ordered comparison with it is false: a guard that only
    // turned away `amount <= 0` would let it through and spoil the hit points.
    for (float amount : {0.0f, -50.0f, std::numeric_limits<float>::quiet_NaN()}) body->Damage(amount);
    EXPECT_EQ(body->hitPoints, 100.0f);
    EXPECT_FALSE(body->isDead());
}

TEST_F(CharacterBodyTest, EveryLiveHeadHitIsReportedAndCountsFourfold) {
    ReportsProbe* reports = spawnReports();
    GameObject* character = spawnCharacter({0, 0, 0}, false);
    auto* body = character->getComponent<CharacterBody>();
    GameObject& head = headOf(*body);
    ASSERT_NE(head.getComponent<HeadHitbox>(), nullptr);
    ASSERT_NE(head.getComponent<BoxCollider>(), nullptr);
    step();

    // 10 counts as 40, so 100 drops to 60; 50 would mean that the body also took the plain 10 as
    // the message went up.
    head.sendMessageUpwards("Damage", 10.0f, false);
    EXPECT_EQ(body->hitPoints, 60.0f);
    EXPECT_EQ(reports->heads, 1);
    character->sendMessageUpwards("Damage", 10.0f, false); // a body shot is no head shot
    EXPECT_EQ(body->hitPoints, 50.0f);
    EXPECT_EQ(reports->heads, 1);
    // With 50 left, 15 kills only because it counts as 60.
    head.sendMessageUpwards("Damage", 15.0f, false); // the lethal one counts too
    EXPECT_TRUE(body->isDead());
    EXPECT_EQ(reports->heads, 2);
    EXPECT_EQ(reports->enemies, 1);
    head.sendMessageUpwards("Damage", 15.0f, false); // a corpse's head is no head shot
    EXPECT_EQ(reports->heads, 2);
    EXPECT_EQ(reports->enemies, 1);
}

TEST_F(CharacterBodyTest, ARayFromTheFrontFindsTheHeadBoxAboveTheCapsule) {
    GameObject* character = spawnCharacter({0, 0, 0}, false);
    step();
    struct Case {
        float height;
        bool head;
    };
    // Both rays run from z 5 to z -5 through the character at the origin, so only the height
    // decides which collider they meet first.
    for (const Case c : {Case{1.7f, true}, Case{1.1f, false}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, c.height, 5}, {0, 0, -1}, hit, 10)) << c.height;
        EXPECT_EQ(hit.gameObject == &headOf(*character->getComponent<CharacterBody>()), c.head) << c.height;
        EXPECT_TRUE(isPartOf(*hit.gameObject, *character));
    }
}

TEST_F(CharacterBodyTest, ABlastReachesACharacterOnceAndIsNoHeadShot) {
    ReportsProbe* reports = spawnReports();
    auto* body = spawnCharacter({0, 0, 0}, false)->getComponent<CharacterBody>();
    step();
    // Both the capsule and the head box lie inside the blast; the centre is 1 m off the feet.
    Explosion::blast({0, 0, 1}, 10, 0, 50);
    // The damage falls off linearly with distance: at 1 m of 10 it is 45, leaving 55. Counting
    // both colliders at that distance would leave 10, and a fourfold head hit would kill.
    EXPECT_NEAR(body->hitPoints, 100 - 50 * (1 - 1.0f / 10), 0.01f);
    EXPECT_EQ(reports->heads, 0);
}

TEST_F(CharacterBodyTest, TheDeadFallOverAboutTheirFeetAndStayInTheScene) {
    auto* brain = spawnEnemy({2, 0, 3});
    GameObject& character = brain->gameObject();
    spawnPlayer({2, 0, 10});
    stepSeconds(0.5);
    // Taken after the half second in which the brain was free to act, so the later comparison
    // measures the fall alone.
    const Vector3 feet = character.transform().position();
    Ref<GameObject> kept = &character;
    character.sendMessage("Damage", 500.0f);
    // Checked with no step in between: the message itself has to switch off the brain and the
    // controller.
    EXPECT_FALSE(brain->enabled()) << "the dead stop acting";
    EXPECT_FALSE(character.getComponent<CharacterController>()->enabled());

    stepSeconds(0.3); // on its way down, not yet there
    // The tilt from upright, 0 degrees standing and 90 lying, so the bounds fail a body that snaps
    // flat at once.
    const float halfway = glm::degrees(std::acos(glm::dot(character.transform().up(), worldUp)));
    EXPECT_GT(halfway, 5.0f);
    EXPECT_LT(halfway, 85.0f);

    stepSeconds(1.5);
    // This has to come before `character` is used again, since a plain reference would dangle if
    // the body had been destroyed.
    ASSERT_TRUE(kept);
    EXPECT_TRUE(character.activeInHierarchy());
    EXPECT_NEAR(glm::dot(character.transform().up(), worldUp), 0.0f, 1e-3f) << "lying flat";
    EXPECT_LT(glm::distance(character.transform().position(), feet), 1e-3f) << "fallen about its feet";
    // The player stands at z 10 and the enemy started at z 3, so away is -z; 0.99 allows about 8
    // degrees.
    EXPECT_GT(glm::dot(character.transform().up(), Vector3(0, 0, -1)), 0.99f) << "backwards, away from the player";
}

TEST_F(CharacterBodyTest, AMissingHeadPartIsAnError) {
    LogCapture log;
    GameObject* bare = GameObject::create("Bare");
    // The error is expected from adding the component, with no step run, so the log capture has to
    // exist already.
    bare->addComponent<CharacterBody>();
    EXPECT_TRUE(log.contains(LogLevel::Error, "CharacterBody on \"Bare\": no head part \"torso/head\""));
}

} // namespace
} // namespace sh::testing
