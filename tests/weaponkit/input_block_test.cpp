// The input block drives the same virtual inputs as the keyboard, mouse and controller.
#include "game/weaponkit/input_block.h"
#include "platform/input.h"
#include "runtime/input/input_system.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

class InputBlockTest : public TestWorld {};

TEST_F(InputBlockTest, BlockFieldsBecomeTheWeaponFamilysInputs) {
    world->module<InputSystem>(); // the shipped bindings
    auto* block = GameObject::create("Player")->addComponent<FpInputBlock>();
    block->strafeAxis = 2; // the touch joystick doubles its values
    block->forwardAxis = -0.5f;
    block->fireHeld = true;
    block->sprintHeld = true;
    block->nextGunRequest = 1;
    step(2); // written in one frame's update, read from the next
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), -0.5f);
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getButton("Fire2"));
    EXPECT_TRUE(Input::getButton("NextWeapon"));
    EXPECT_FALSE(Input::getButton("Jump"));

    block->setEnabled(false);
    step();
    EXPECT_FALSE(Input::getButton("Fire1"));
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
}

} // namespace
} // namespace sh::testing
