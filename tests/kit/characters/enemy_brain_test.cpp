// How an enemy notices the player (sight in its cone and range, or a heard shot), how long it
// takes to react, and where its shots and its feet take it.
#include "game/weaponkit/noise_events.h"
#include "tests/kit/characters/characters_world.h"

#include <ostream>

namespace sh::testing {
namespace {

struct NoticeCase {
    const char* what;
    Vector3 player;
    bool wall;        // a wall across the way at z = 4
    float shotRadius; // > 0: the player fires once, heard this far
    bool noticed;
};
std::ostream& operator<<(std::ostream& out, const NoticeCase& c) { return out << c.what; }

class EnemyNotices : public CharactersWorld, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(EnemyNotices, BySightOrByEarOnly) {
    const NoticeCase& c = GetParam();
    EnemyBrain* enemy = spawnEnemy({0, 0, 0});
    spawnPlayer(c.player);
    if (c.wall) wallAt(4);
    stepSeconds(1);
    if (c.shotRadius > 0) {
        EXPECT_FALSE(enemy->hasNoticedPlayer()) << "nothing to see";
        NoiseEvents::reportShot(c.player + Vector3(0, 1.4f, 0), c.shotRadius);
        step();
    }
    EXPECT_EQ(enemy->hasNoticedPlayer(), c.noticed);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyNotices,
                         ::testing::Values(NoticeCase{"in front", {0, 0, 8}, false, 0, true},
                                           NoticeCase{"behind", {0, 0, -8}, false, 0, false},
                                           NoticeCase{"beyond view distance", {0, 0, 35}, false, 0, false},
                                           NoticeCase{"behind a wall", {0, 0, 8}, true, 0, false},
                                           NoticeCase{"behind a wall, shooting", {0, 0, 8}, true, 30, true},
                                           NoticeCase{
                                               "behind a wall, shot out of earshot", {0, 0, 8}, true, 5, false}));

using EnemyBrainTest = CharactersWorld;

TEST_F(EnemyBrainTest, ShootsOnlyAfterItsReactionTimeAndItsShotsReachThePlayer) {
    EnemyBrain* enemy = spawnEnemy({0, 0, 0});
    enemy->reactionTime = 0.6f;
    enemy->preferredRange = 20; // holds its ground
    DamageProbe* player = spawnPlayer({0, 0, 8});
    step(2);
    ASSERT_TRUE(enemy->hasNoticedPlayer());
    stepSeconds(0.4);
    EXPECT_EQ(enemy->state(), EnemyState::Reacting);
    EXPECT_EQ(enemy->shotsFired(), 0);
    stepSeconds(3);
    EXPECT_EQ(enemy->state(), EnemyState::Attacking);
    EXPECT_GE(enemy->shotsFired(), 4);
    // With 3 degrees of spread at 8 units most shots land on a 0.4 radius capsule.
    EXPECT_GE(player->taken.size(), 2u);
    EXPECT_LE(player->taken.size(), static_cast<std::size_t>(enemy->shotsFired()));
    for (float amount : player->taken) EXPECT_EQ(amount, enemy->damage);
}

TEST_F(EnemyBrainTest, ClosesInToItsPreferredRangeWithoutPassingWalls) {
    EnemyBrain* enemy = spawnEnemy({0, 0, 0});
    enemy->preferredRange = 5;
    spawnPlayer({0, 0, 14});
    stepSeconds(6);
    const Vector3 at = enemy->transform().position();
    const float distance = glm::distance(Vector3(at.x, 0, at.z), Vector3(0, 0, 14));
    EXPECT_GT(distance, 4.0f);
    EXPECT_LT(distance, 5.5f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "feet on the floor";

    // Heard from behind a wall, it hunts but the wall holds it.
    EnemyBrain* walled = spawnEnemy({10, 0, 0});
    walled->preferredRange = 1;
    box({10, 1.5f, 3}, {8, 3, 0.4f}, false, "Wall");
    GameObject* other = GameObject::findWithTag("Player");
    other->transform().setPosition({10, 1, 8});
    NoiseEvents::reportShot({10, 1.4f, 8}, 30);
    stepSeconds(4);
    ASSERT_TRUE(walled->hasNoticedPlayer());
    EXPECT_LT(walled->transform().position().z, 3 - 0.2f - 0.3f + 0.05f);
}

TEST_F(EnemyBrainTest, FromCoverItHidesBehindTheNearestObstacle) {
    EnemyBrain* enemy = spawnEnemy({0, 0, 0});
    enemy->useCover = true;
    enemy->coverSeconds = 10;
    box({2, 1, 3}, {3, 2, 1}, false, "Crate"); // off to the side, not in the line of sight
    spawnPlayer({0, 0, 12});
    stepSeconds(4);
    ASSERT_EQ(enemy->state(), EnemyState::TakingCover);
    const Vector3 eye = enemy->transform().position() + Vector3(0, 1.2f, 0);
    const Vector3 chest(0, 1.5f, 12);
    const int world = ~((1 << enemyLayer) | (1 << playerLayer));
    EXPECT_TRUE(Physics::raycast(eye, chest - eye, glm::distance(chest, eye), world)) << "hidden from the player";
    EXPECT_LT(enemy->transform().position().z, 2.5f) << "on its own side of the crate";
    EXPECT_EQ(enemy->shotsFired(), 0);
}

TEST_F(EnemyBrainTest, ADeadEnemyHearsNothing) {
    EnemyBrain* enemy = spawnEnemy({0, 0, 0});
    spawnPlayer({0, 0, -8});
    step();
    enemy->gameObject().sendMessage("Damage", 1000.0f);
    NoiseEvents::reportShot({0, 1, -8}, 50);
    stepSeconds(2);
    EXPECT_FALSE(enemy->hasNoticedPlayer());
    EXPECT_EQ(enemy->shotsFired(), 0);
}

} // namespace
} // namespace sh::testing
