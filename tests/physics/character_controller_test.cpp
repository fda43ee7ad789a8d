// The character controller against walls, steps and slopes, driven the way game code drives
// it: this frame's velocity times the frame time, gravity added by the caller.
#include "tests/physics/physics_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace sh::testing {
namespace {

// Drives a CharacterController with one move per 30 Hz frame and checks where the capsule ends up.
// `player` places the object one unit above its feet, so a standing character on a floor at 0 has
// its position at y = 1. `walk` turns a horizontal velocity into moves and keeps the falling speed
// in `fall_`, which carries over from one walk to the next within a test.
class Controller : public PhysicsTest {
protected:
    static constexpr float dt = 1.0f / 30.0f;

    CharacterController* player(const Vector3& feet) {
        GameObject* o = GameObject::create("Player");
        o->transform().setPosition(feet + Vector3(0, 1, 0));
        auto* cc = o->addComponent<CharacterController>();
        return cc;
    }
    // Walks at `velocity` (horizontal) for `seconds` with gravity, at 30 frames a second.
    void walk(CharacterController& cc, const Vector3& velocity, float seconds) {
        // The cast drops a fraction of a frame, so the distance walked can be slightly short of
        // velocity times seconds.
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            // On the ground the speed goes back to -1 rather than 0, so each move still presses
            // down about 0.033 and meets the floor again. In the air it builds up by 9.81 * dt a
            // frame.
            fall_ = cc.isGrounded() ? -1.0f : fall_ - 9.81f * dt;
            cc.move(Vector3(velocity.x, fall_, velocity.z) * dt);
        }
    }
    // A slab tilted by `degrees` about z, its top surface through the origin.
    GameObject* slope(float degrees) {
        GameObject* o = GameObject::create("Slope");
        Quaternion tilt = eulerDegrees({0, 0, degrees});
        o->transform().setRotation(tilt);
        // The centre lies half the slab's thickness below the origin along the tilted normal. At
        // 30 degrees that is about (0.25, -0.43, 0), which puts the middle of the top face on the
        // origin.
        o->transform().setPosition(tilt * Vector3(0, -0.5f, 0));
        o->addComponent<BoxCollider>()->setSize({30, 1, 30});
        return o;
    }
    float fall_ = 0;
};

TEST_F(Controller, FallsOntoTheFloorAndIsGrounded) {
    floor();
    auto* cc = player({0, 2, 0});
    EXPECT_FALSE(cc->isGrounded());
    walk(*cc, Vector3(0), 1.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 1.0f, 0.05f);
}

TEST_F(Controller, WallIsNeverPassedAtRunningSpeed) {
    floor();
    box({3, 1, 0}, {0.1f, 2, 10}, false, "Wall");
    auto* cc = player({0, 0, 0});
    for (int i = 0; i < 90; ++i) {
        cc->move(Vector3(8, -0.1f, 1) * dt);
        // The wall's near face is at 2.95, so a capsule of radius 0.5 must stop at 2.45. Checking
        // in every frame also catches a capsule that passes through and comes back.
        ASSERT_LT(cc->transform().position().x, 3 - 0.05f - 0.5f + 1e-3f) << "frame " << i;
    }
    EXPECT_GT(cc->transform().position().x, 2.3f); // it got to the wall
    EXPECT_GT(cc->transform().position().z, 2.5f); // and slid along it
}

TEST_F(Controller, StepsWithinStepOffsetAreClimbed) {
    struct Case {
        float height;
        bool climbed;
    };
    // The step's face is at x = 2, so a blocked capsule stops at 1.5. One that climbs walks up to
    // 7.5 and is still on the step, which ends at 8.
    const Case cases[] = {{0.25f, true}, {0.5f, false}};
    for (const Case& c : cases) {
        GameObject* f = floor();
        GameObject* stepBox = box({5, c.height / 2, 0}, {6, c.height, 4}, false, "Step");
        auto* cc = player({0, 0, 0});
        walk(*cc, {3, 0, 0}, 2.5f);
        float x = cc->transform().position().x;
        if (c.climbed) {
            EXPECT_GT(x, 2.6f) << c.height;
            EXPECT_NEAR(cc->transform().position().y, 1 + c.height, 0.05f) << c.height;
        } else {
            EXPECT_LT(x, 2.0f - 0.5f + 1e-3f) << c.height;
            EXPECT_NEAR(cc->transform().position().y, 1, 0.05f) << c.height;
        }
        // The next case builds in the same place, so the old floor, step and player have to go
        // first.
        for (GameObject* o : {f, stepBox, &cc->gameObject()}) Object::destroy(o);
        step();
    }
}

TEST_F(Controller, SlopesWithinTheLimitHoldAndSteeperOnesSlide) {
    struct Case {
        float degrees;
        bool holds;
    };
    const Case cases[] = {{30, true}, {60, false}};
    for (const Case& c : cases) {
        GameObject* s = slope(c.degrees);
        auto* cc = player({0, 0.5f, 0});
        walk(*cc, Vector3(0), 0.5f);
        // The first half second covers the drop onto the slope. Only movement after it counts as
        // sliding.
        Vector3 settled = cc->transform().position();
        walk(*cc, Vector3(0), 2.0f);
        float moved = glm::length(cc->transform().position() - settled);
        if (c.holds) {
            EXPECT_LT(moved, 0.01f) << c.degrees;
            EXPECT_TRUE(cc->isGrounded()) << c.degrees;
        } else {
            EXPECT_GT(moved, 1.0f) << c.degrees;
            EXPECT_LT(cc->transform().position().y, settled.y - 1.0f) << c.degrees;
        }
        Object::destroy(s);
        Object::destroy(&cc->gameObject());
        step();
    }
}

TEST_F(Controller, CrouchingFitsUnderALowCeiling) {
    floor();
    box({3, 2, 0}, {2, 1, 4}, false, "Beam"); // underside at 1.5
    auto* cc = player({0, 0, 0});
    // The standing capsule reaches y = 2, above the beam's underside, so it stops at the beam's
    // face: 2 - 0.5 = 1.5.
    walk(*cc, {3, 0, 0}, 1.5f);
    EXPECT_LT(cc->transform().position().x, 1.6f);
    cc->setHeight(1.0f);
    // Halving the height alone would shrink the capsule about its centre and lift its feet. Moving
    // the centre down by 0.5 keeps it between y = 0 and 1, with the object's position still at 1.
    cc->setCenter({0, -0.5f, 0});
    walk(*cc, {3, 0, 0}, 1.5f);
    EXPECT_GT(cc->transform().position().x, 3.5f);
    EXPECT_NEAR(cc->transform().position().y, 1.0f, 0.05f);
}

TEST_F(Controller, ADoorwayALittleTallerThanTheCapsuleIsWalkedThrough) {
    // Under a high ceiling the step up lifts the capsule past the lintel's face: the walk on
    // the level must still be taken when the lifted one runs into it.
    floor();
    box({3.1f, 1.5f, -1.45f}, {0.2f, 3, 2}, false, "WallLeft");
    box({3.1f, 1.5f, 1.45f}, {0.2f, 3, 2}, false, "WallRight");
    box({3.1f, 2.525f, 0}, {0.2f, 0.95f, 0.9f}, false, "Lintel"); // underside at 2.05
    auto* cc = player({0, 0, 0});
    // The opening is 0.9 wide and the capsule now 0.7, which leaves 0.1 on either side. Its top at
    // 2 clears the lintel by 0.05, but raised by the step offset it would reach 2.35.
    cc->setRadius(0.35f);
    cc->setStepOffset(0.35f);
    walk(*cc, {3, 0, 0}, 2.5f);
    EXPECT_GT(cc->transform().position().x, 4.5f) << "through the doorway";
    EXPECT_NEAR(cc->transform().position().y, 1, 0.05f);
}

TEST_F(Controller, OthersRayCastsHitTheCapsuleOnItsLayer) {
    auto* cc = player({0, 0, 0});
    cc->gameObject().setLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5, 1, 0}, {1, 0, 0}, hit, 10, 1 << 8));
    EXPECT_EQ(hit.collider, cc);
    // From x = -5 to the capsule's side at -0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);
    EXPECT_FALSE(Physics::raycast({-5, 1, 0}, {1, 0, 0}, 10, 1 << 0));
}

} // namespace
} // namespace sh::testing
