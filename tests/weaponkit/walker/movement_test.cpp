// Walking, running, jumping and crouching on the walker's capsule.
#include "tests/weaponkit/walker/walker_world.h"

#include <memory>
#include <vector>

namespace sh::testing {
namespace {

using Walker = WalkerWorld;

// Each case walks a fresh player for one second and compares the displacement with the unit vector
// `way`. At 4 units a second the distance along it must be about 4.
TEST_F(Walker, WalksAlongTheCameraYawAtWalkingSpeed) {
    struct Case {
        float bodyYaw, cameraYaw;
        KeyCode key;
        Vector3 way;
    };
    const Case cases[] = {
        {0, 0, KeyCode::W, {0, 0, 1}},  {0, 0, KeyCode::S, {0, 0, -1}},   {0, 0, KeyCode::D, {1, 0, 0}},
        {90, 0, KeyCode::W, {1, 0, 0}}, {0, -90, KeyCode::W, {-1, 0, 0}}, {180, 0, KeyCode::D, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        spawnPlayer();
        player->transform().setEulerAngles({0, c.bodyYaw, 0});
        // The camera is the body's child, so this yaw adds to the body's: body 0 with camera -90
        // makes W walk towards -x, though the body still faces +z.
        camera->transform().setLocalEulerAngles({0, c.cameraYaw, 0});
        settle();
        Vector3 from = feet();
        hold(c.key);
        stepSeconds(1);
        hold(c.key, false);
        Vector3 moved = feet() - from;
        SCOPED_TRACE(::testing::Message() << "body " << c.bodyYaw << " camera " << c.cameraYaw);
        EXPECT_NEAR(glm::dot(moved, c.way), 4.0f, 0.15f);
        // What is left after taking out the part along `way`: sideways drift and any change in
        // height.
        EXPECT_NEAR(glm::length(moved - c.way * glm::dot(moved, c.way)), 0.0f, 0.05f);
        EXPECT_FALSE(walker->running);
        // The scripted keys and the world outlast the player, so a case releases its key and
        // removes its player before the next one spawns at the same spot.
        Object::destroy(player);
        step();
    }
}

// LeftShift is bound to Fire2. It doubles the speed from 4 to 8 only together with W; sideways or
// backwards the walker stays at 4 and does not count as running.
TEST_F(Walker, RunsOnlyMovingForwardWithFire2) {
    struct Case {
        std::vector<KeyCode> keys;
        bool running;
        float speed;
    };
    const Case cases[] = {
        {{KeyCode::W, KeyCode::LeftShift}, true, 8},
        {{KeyCode::W}, false, 4},
        {{KeyCode::D, KeyCode::LeftShift}, false, 4},
        {{KeyCode::S, KeyCode::LeftShift}, false, 4},
    };
    for (const Case& c : cases) {
        spawnPlayer();
        settle();
        for (KeyCode k : c.keys) hold(k);
        stepSeconds(1);
        EXPECT_EQ(walker->running, c.running) << int(c.keys[0]);
        EXPECT_FLOAT_EQ(walker->currentSpeed(), c.speed) << int(c.keys[0]);
        for (KeyCode k : c.keys) hold(k, false);
        Object::destroy(player);
        step();
    }
}

TEST_F(Walker, IgnoresMovementInputWhenNotResponding) {
    // Input is off before the first frame, yet settle() must still find the walker grounded: only
    // the response to keys stops.
    spawnPlayer()->respondstoInput = false;
    settle();
    Vector3 from = feet();
    hold(KeyCode::W);
    stepSeconds(1);
    EXPECT_NEAR(glm::length(feet() - from), 0.0f, 1e-3f);
}

TEST_F(Walker, HeldJumpWaitsTheIntervalAfterEveryLanding) {
    spawnPlayer();
    settle();
    hold(KeyCode::Space);
    std::vector<float> takeoffs, landings;
    // settle() has asserted the ground contact, so the first change seen can only be a takeoff.
    bool wasGrounded = true;
    for (int i = 0; i < 400; ++i) {
        step();
        bool now = grounded();
        // Comparing with the previous frame records a change of contact once, not every frame
        // spent in the air or on the floor.
        if (wasGrounded && !now) takeoffs.push_back(Time::time());
        if (!wasGrounded && now) landings.push_back(Time::time());
        wasGrounded = now;
    }
    ASSERT_GE(takeoffs.size(), 3u);
    ASSERT_GE(landings.size(), 2u);
    // No jump before 1.2 s of game time, the first one's earliest moment.
    EXPECT_GT(takeoffs[0], 1.2f);
    // Takeoffs and landings alternate, starting with a takeoff, so landing i - 1 comes just before
    // takeoff i and its index is in range.
    for (std::size_t i = 1; i < takeoffs.size(); ++i) {
        float rest = takeoffs[i] - landings[i - 1];
        // Contact is sampled once a frame, so the measured rest may fall a frame short of 1.5 s or
        // run a few frames over.
        EXPECT_GE(rest, 1.5f - dt) << "jump " << i;
        EXPECT_LE(rest, 1.5f + 3 * dt) << "jump " << i;
    }
}

TEST_F(Walker, CrouchingLowersTheCapsuleCameraAndSpeed) {
    spawnPlayer();
    settle();
    // The button toggles: one press crouches and the next stands up. The presses below rely on
    // that order.
    press(KeyCode::C);
    ASSERT_TRUE(walker->isCrouching());
    hold(KeyCode::W);
    // Forward and Fire2 would make a standing walker run; crouched, it must keep to speed 1.
    hold(KeyCode::LeftShift);
    stepSeconds(2);
    auto* cc = player->getComponent<CharacterController>();
    EXPECT_FLOAT_EQ(cc->height(), 1);
    // Half the height, as with the standing capsule's 2 and 1, so the feet stay at the object's
    // origin while the top comes down.
    EXPECT_FLOAT_EQ(cc->center().y, 0.5f);
    EXPECT_FALSE(walker->running);
    EXPECT_FALSE(walker->canrun);
    EXPECT_FALSE(walker->canclimb);
    EXPECT_FLOAT_EQ(walker->currentSpeed(), 1);
    EXPECT_NEAR(camera->transform().localPosition().y, 0.9f, 0.05f);

    // A stalled frame brings the camera to its height at once, never past it.
    for (const float target : {1.75f, 0.9f}) {
        // The first press stands the player up, towards 1.75, and the second crouches again,
        // towards 0.9. The loop therefore ends crouched, and the press after it stands the player
        // up for good.
        press(KeyCode::C);
        world->frame(0.3);
        EXPECT_FLOAT_EQ(camera->transform().localPosition().y, target);
    }

    hold(KeyCode::W, false);
    hold(KeyCode::LeftShift, false);
    press(KeyCode::C);
    step(2);
    EXPECT_FALSE(walker->isCrouching());
    EXPECT_FLOAT_EQ(cc->height(), 2);
    EXPECT_TRUE(walker->canclimb);
}

// The same upward probe guards every stance change: by the crouch button, and by a jump,
// which stands a crouched player up only where there is room.
TEST_F(Walker, StanceChangesNeedHeadroom) {
    struct Case {
        bool lowCeiling;
        bool crouchFirst; // crouch before the ceiling comes down
        KeyCode action;
        bool crouchingAfter;
    };
    const Case cases[] = {
        {false, true, KeyCode::C, false},   {true, true, KeyCode::C, true},   {false, true, KeyCode::Space, false},
        {true, true, KeyCode::Space, true}, {true, false, KeyCode::C, false}, // nor may the player crouch under it
    };
    for (const Case& c : cases) {
        spawnPlayer();
        settle();
        if (c.crouchFirst) press(KeyCode::C);
        ASSERT_EQ(walker->isCrouching(), c.crouchFirst);
        // The slab comes after the crouch, since the probe would refuse it underneath. At 2.1 it
        // clears the standing capsule's height of 2 but is still too low for the probe, so the
        // last case can stand there and yet not crouch.
        GameObject* slab = c.lowCeiling ? ceiling(2.1f) : nullptr;
        stepSeconds(1.5); // past the first jump's earliest time
        press(c.action);
        step();
        EXPECT_EQ(walker->isCrouching(), c.crouchingAfter) << "ceiling " << c.lowCeiling << " action " << int(c.action);
        Object::destroy(player);
        // A slab left behind would hang over the next case's player.
        if (slab) Object::destroy(slab);
        step();
    }
}

TEST_F(Walker, FootstepLoopFollowsTheGait) {
    auto clip = [](const char* name) {
        // Silent samples will do, since the test looks only at the clip's name and the source's
        // state.
        return Asset<AudioClip>{name, std::make_shared<AudioClip>(name, 1, 8000, std::vector<float>(8000, 0.0f))};
    };
    struct Case {
        std::vector<KeyCode> keys;
        bool crouch;
        const char* loop; // null: paused
    };
    const Case cases[] = {
        {{KeyCode::W}, false, "walk"},
        {{KeyCode::W, KeyCode::LeftShift}, false, "run"},
        {{KeyCode::D}, true, "crouch"},
        {{}, false, nullptr},
    };
    for (const Case& c : cases) {
        spawnPlayer();
        auto* source = player->addComponent<AudioSource>();
        walker->myAudioSource = source;
        walker->walkloop = clip("walk");
        walker->runloop = clip("run");
        walker->crouchloop = clip("crouch");
        settle();
        // The keys go down first so that a loop is already playing when the crouch comes; the D
        // case then has a walking loop to swap.
        for (KeyCode k : c.keys) hold(k);
        stepSeconds(0.5);
        // A crouch swaps a walking or running loop; it never starts one from silence.
        if (c.crouch) press(KeyCode::C);
        stepSeconds(1);
        if (c.loop) {
            // An assert, because the next line reads the name through the clip.
            ASSERT_TRUE(source->clip) << c.loop;
            EXPECT_EQ(source->clip->name(), c.loop);
            EXPECT_TRUE(source->isPlaying()) << c.loop;
            EXPECT_TRUE(source->loop);
        } else {
            EXPECT_FALSE(source->isPlaying());
        }
        for (KeyCode k : c.keys) hold(k, false);
        Object::destroy(player);
        step();
    }
}

} // namespace
} // namespace sh::testing
