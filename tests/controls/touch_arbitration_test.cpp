// Fingers that leave a control without the UI seeing them lift, and the drag look.
#include "tests/controls/controls_world.h"

namespace sh::testing {
namespace {

class TouchArbitration : public ControlsWorld {};

TEST_F(TouchArbitration, SlidingOffTheFireButtonLetsGoOfIt) {
    press(0, fireAt);
    mapper->onFireBtnDown(); // the scene's press binding
    moveTo(0, fireAt + Vector2{5, 0});
    EXPECT_TRUE(block->fireHeld);
    moveTo(0, freeScreen);
    EXPECT_FALSE(block->fireHeld);
}

TEST_F(TouchArbitration, LandingAndLiftingFingersAreOnNothing) {
    scripted->touch(0, TouchPhase::Began, fireAt);
    block->fireHeld = true;
    step();
    EXPECT_FALSE(block->fireHeld) << "a finger in its first frame does not hold the button";
}

TEST_F(TouchArbitration, NoFingersReleaseTheJoystickAndTheDrag) {
    press(0, stickCentre);
    moveTo(0, stickCentre + Vector2{0, -60});
    EXPECT_GT(joystick->vertical(), 0.5f);
    lookInput->canMouseLook = true;
    lookInput->myData = 3;
    scripted->touch(0, TouchPhase::Canceled, stickCentre); // gone without a release event
    step(2);
    EXPECT_EQ(joystick->vertical(), 0.0f);
    EXPECT_FALSE(lookInput->canMouseLook);
    EXPECT_FALSE(lookInput->myData.has_value());
}

TEST_F(TouchArbitration, AHeldMouseButtonSuspendsArbitration) {
    block->fireHeld = true;
    scripted->setMousePosition(freeScreen);
    scripted->setMouseButton(1, true);
    step(2);
    EXPECT_TRUE(block->fireHeld);
    scripted->setMouseButton(1, false);
    step();
    EXPECT_FALSE(block->fireHeld);
}

TEST_F(TouchArbitration, DragOverTheLookAreaTurnsTheView) {
    press(0, lookAt);
    moveTo(0, lookAt + Vector2{20, 0}); // past the drag threshold
    moveTo(0, lookAt + Vector2{32, 4});
    EXPECT_TRUE(lookInput->canMouseLook);
    step();
    EXPECT_TRUE(look->allowed);
    EXPECT_GT(look->calls, 0);
    lift(0, lookAt + Vector2{32, 4});
    step();
    EXPECT_FALSE(lookInput->canMouseLook);
    EXPECT_FALSE(look->allowed);
}

TEST_F(TouchArbitration, TheMousesDragIsNeverATouchIndex) {
    // A drag held by the mouse (id -1) while a finger is down elsewhere: the ended-finger test
    // must not read the touch list at -1.
    press(0, freeScreen);
    lookInput->canMouseLook = true;
    lookInput->myData = mousePointerId;
    step(2);
    EXPECT_TRUE(lookInput->myData.has_value() || !lookInput->canMouseLook);
    // And an id past the list's end is left to the drag-end event or the arbitration.
    lookInput->myData = 5;
    lookInput->canMouseLook = true;
    lookInput->update();
    EXPECT_TRUE(lookInput->myData.has_value());
}

} // namespace
} // namespace sh::testing
