// The kit's look and recoil components the walker talks to.
#include "game/weaponkit/recoil_camera.h"
#include "game/weaponkit/yaw_look.h"
#include "platform/input.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// Drives a look and a recoil component frame by frame, then reads back both the angles they report
// and the directions their nodes face. Yaw turns the body and pitch turns its child pivot, which
// is handed over before the first frame. Pointer data takes effect on the next step, so a test
// sends a drag, steps, then checks.
class Look : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        body = GameObject::create("Player");
        pivot = GameObject::create("Pivot", body);
        look = body->addComponent<PlayerYawLook>();
        look->pitchNode = &pivot->transform();
        step();
    }
    GameObject* body = nullptr;
    GameObject* pivot = nullptr;
    PlayerYawLook* look = nullptr;
};

TEST_F(Look, DragsTurnTheBodyAndPitchThePivotWithinLimits) {
    // 100 units of drag make 20 degrees, 0.2 each; positive yaw swings the body from +z towards
    // +x.
    look->pointerData({100, 0});
    step();
    EXPECT_NEAR(look->yaw(), 20, 1e-3f);
    EXPECT_NEAR(body->transform().forward().x, std::sin(glm::radians(20.0f)), 1e-4f);

    look->pointerData({0, -1000}); // far up: held at the limit
    step();
    EXPECT_FLOAT_EQ(look->pitch(), 60);
    EXPECT_GT(pivot->transform().forward().y, 0.8f);

    look->lookAllowed = false;
    look->pointerData({100, 100});
    step();
    EXPECT_NEAR(look->yaw(), 20, 1e-3f);
    look->lookAllowed = true;
    // No new drag is sent here, so a delta stored during the barred frame would show up as another
    // 20 degrees.
    step();
    EXPECT_NEAR(look->yaw(), 20, 1e-3f) << "a drag made while looking was barred is not kept";
}

TEST_F(Look, TheLookAxesTurnTheViewWhileDragsAreBarred) {
    // The touch look area bars drags between its own; a held mouse, a stick or the input
    // block still turn the view.
    look->lookAllowed = false;
    Input::setVirtualAxis("Mouse X", 1);
    step(3);
    // Two frames' worth out of three stepped, which leaves one frame for the axis to take hold.
    EXPECT_GE(look->yaw(), 2 * look->sensitivityX - 1e-3f);
    Input::setVirtualAxis("Mouse X", 0);
}

TEST_F(Look, ClimbingSwingsTheViewIntoTheLadderCone) {
    look->pointerData({750, 0}); // 150 degrees
    step();
    ASSERT_NEAR(look->yaw(), 150, 1e-3f);
    look->climbing = true;
    // Facing +z is yaw 0, so the cone runs from -70 to 70. The 80 degrees back from 150 take about
    // 0.22 s at 360 a second, well inside the second stepped below.
    look->ladderForward = {0, 0, 1};
    step();
    EXPECT_NEAR(look->yaw(), 150 - 360 * 0.02f, 1e-3f) << "a steady swing, not a snap";
    stepSeconds(1);
    EXPECT_NEAR(look->yaw(), 70, 1e-3f);
    // -500 units are -100 degrees: 70 - 100 = -30, still inside the cone.
    look->pointerData({-500, 0}); // within the cone the player looks freely
    step();
    EXPECT_NEAR(look->yaw(), -30, 1e-3f);
}

TEST_F(Look, RecoilKicksUpAndSettles) {
    GameObject* node = GameObject::create("Recoil", pivot);
    auto* recoil = node->addComponent<PlayerRecoilCamera>();
    step();
    node->sendMessage("dorecoil", 5.0f);
    // 5 * 20 * 0.02 = 2 degrees, already there when the message returns, with no frame in between.
    EXPECT_NEAR(recoil->kickPitch(), 5 * 20 * 0.02f, 1e-4f);
    EXPECT_GT(node->transform().forward().y, 0.0f) << "the view goes up";
    recoil->kick(1000);
    EXPECT_FLOAT_EQ(recoil->kickPitch(), recoil->maxPitch);
    stepSeconds(2);
    EXPECT_FLOAT_EQ(recoil->kickPitch(), 0);
    EXPECT_NEAR(node->transform().forward().y, 0.0f, 1e-5f);
}

} // namespace
} // namespace sh::testing
