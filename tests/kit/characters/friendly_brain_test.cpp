// Friendlies stroll about where they were placed and run from shots they hear.
#include "game/weaponkit/noise_events.h"
#include "tests/kit/characters/characters_world.h"

namespace sh::testing {
namespace {

using FriendlyBrainTest = CharactersWorld;

TEST_F(FriendlyBrainTest, RunsFromAShotItHearsAndOtherwiseStaysNearHome) {
    struct Case {
        const char* what;
        Vector3 shot;
        float radius;
        bool flees;
    };
    // The first shot is about 3.2 units from the spawn point, well inside its radius of 20; the
    // second is 30 away with a radius of 10. The last is still reported, but with radius 0.
    const Case cases[] = {
        {"a shot close behind", {0, 1, -3}, 20, true},
        {"a shot out of earshot", {0, 1, -30}, 10, false},
        {"no shot", {0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FriendlyBrain* friendly = spawnFriendly({0, 0, 0});
        friendly->wanderRadius = 2;
        stepSeconds(0.5);
        NoiseEvents::reportShot(c.shot, c.radius);
        stepSeconds(2);
        const Vector3 at = friendly->transform().position();
        EXPECT_EQ(friendly->isFleeing(), c.flees);
        if (c.flees) {
            // Well past the wander radius of 2, so a stroll can't pass for flight.
            EXPECT_GT(at.z, 5.0f) << "ran straight away from the shot";
        } else {
            // The wander radius of 2 plus 0.3 of slack, measured along the floor.
            EXPECT_LT(glm::length(Vector3(at.x, 0, at.z)), 2.3f);
        }
        EXPECT_NEAR(at.y, 0.0f, 0.05f);
        stepSeconds(4);
        EXPECT_FALSE(friendly->isFleeing()) << "calms down";
        // Gone before the next case, whose shot and spawn point are its own.
        Object::destroy(&friendly->gameObject());
        step();
    }
}

} // namespace
} // namespace sh::testing
