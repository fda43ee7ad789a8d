// The per-frame touch mapping onto the input block, the button pulses and the gun buttons.
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"
#include "tests/controls/controls_world.h"

#include <cmath>
#include <limits>

namespace sh::testing {
namespace {

class TouchMapping : public ControlsWorld {};

TEST_F(TouchMapping, JoystickDrivesTheBlockAndOnlyFarPushesSprint) {
    const struct {
        float push; // fraction of the stick's range, up
        bool sprint;
    } table[] = {{0.5f, false}, {0.9f, false}, {0.91f, true}, {-0.91f, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.push);
        press(0, stickCentre);
        moveTo(0, stickCentre + Vector2{0, -100 * row.push}); // screen y is down
        step();
        EXPECT_FLOAT_EQ(block->forwardAxis, 2 * row.push);
        EXPECT_EQ(block->sprintHeld, row.sprint);
        lift(0, stickCentre);
        step();
        EXPECT_EQ(block->forwardAxis, 0.0f);
    }
}

TEST_F(TouchMapping, ARestingJoystickOverridesTheWalkAndRunButtons) {
    mapper->runBtnPressed();
    EXPECT_EQ(block->forwardAxis, 1.0f);
    EXPECT_TRUE(block->sprintHeld);
    step();
    EXPECT_EQ(block->forwardAxis, 0.0f);
    EXPECT_FALSE(block->sprintHeld);
    mapper->runBtnUnPressed(); // the decay finds 0 and ends
    EXPECT_EQ(block->forwardAxis, 0.0f);
}

TEST_F(TouchMapping, CorrectedTouchMovement) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    (void)nan;
    const struct {
        float moved, touchSeconds, timeScale, expected;
    } table[] = {
        {10, 0.02f, 1, 10}, // reported every frame: as it is
        {10, 0.04f, 1, 5},  // a report over two frames: halved
        {10, 0.0f, 1, 10},  // no reported time: ratio 1
        {10, 0.02f, 0, 0},  // frozen clock
        {10, 0.0f, 0, 10},  // frozen clock and no reported time: ratio 1 again
    };
    for (const auto& row : table) {
        Time::setTimeScale(row.timeScale);
        step();
        Touch t;
        t.deltaPosition = {row.moved, -row.moved};
        t.deltaTime = row.touchSeconds;
        const Vector2 d = MobleInputController::fixedTouchDelta(t);
        EXPECT_NEAR(d.x, row.expected, 1e-4) << row.moved << " over " << row.touchSeconds;
        EXPECT_NEAR(d.y, row.expected, 1e-4) << "y comes out upwards";
    }
    Time::setTimeScale(1);
}

TEST_F(TouchMapping, FreeScreenFingerLooksAndTheLastSuchFingerWins) {
    Settings::setFloat("Sensitivity", 1);
    mapper->updateSensitivity();
    press(0, freeScreen);
    moveTo(0, freeScreen + Vector2{10, 0});
    EXPECT_NEAR(block->lookHorizontal, 10 * 0.08f, 1e-4);
    step(); // resting: the last look stays
    EXPECT_NEAR(block->lookHorizontal, 10 * 0.08f, 1e-4);
    // A second free finger later in the list takes over; one on a control never does.
    press(1, freeScreen + Vector2{-300, 0});
    scripted->touch(0, TouchPhase::Moved, freeScreen + Vector2{40, 0});
    scripted->touch(1, TouchPhase::Moved, freeScreen + Vector2{-300, 5});
    step();
    EXPECT_EQ(block->lookHorizontal, 0.0f);
    EXPECT_NEAR(block->lookVertical, -5 * 0.08f, 1e-4);
    lift(1, freeScreen + Vector2{-300, 5});
    EXPECT_EQ(block->lookVertical, 0.0f);
}

TEST_F(TouchMapping, PulsesEndByTheirOwnScheduledCalls) {
    mapper->reloadWeapon();
    stepSeconds(0.1);
    mapper->reloadWeapon(); // the first press's clear ends this one early
    stepSeconds(0.12);
    EXPECT_FALSE(block->reloadPressed);
    mapper->toggleGun();
    stepSeconds(0.3);
    mapper->toggleGun(); // ignored while pending
    stepSeconds(0.22);
    EXPECT_EQ(block->nextGunRequest, 0.0f);
    mapper->Jump(true);
    stepSeconds(0.22);
    EXPECT_FALSE(block->jumpPressed);
}

TEST_F(TouchMapping, TheLastGrenadeIsThrownOnce) {
    PrefsManager::setGrenadesAmount(-2); // 3 - 2 = 1 left
    mapper->throughGrenade(true);
    EXPECT_TRUE(block->grenadeHeld);
    mapper->throughGrenade(false);
    EXPECT_EQ(PrefsManager::getGrenadesAmount(), 0);
    mapper->throughGrenade(true);
    EXPECT_FALSE(block->grenadeHeld);
    EXPECT_EQ(PrefsManager::getGrenadesAmount(), 0);
}

TEST_F(TouchMapping, SliderValueIsStoredRawAndUsedClamped) {
    GameObject* o = GameObject::create("Slider");
    auto* slider = o->addComponent<Slider>();
    slider->setValue(0.05f);
    mapper->onSensitivityValueChange(slider);
    EXPECT_FLOAT_EQ(Settings::getFloat("Sensitivity"), 0.05f);
    EXPECT_FLOAT_EQ(mapper->sensitivity, 0.2f);
}

TEST_F(TouchMapping, GunButtonsSelectSlotsAndSwapVisibility) {
    PrefsManager::setSelectedGun(4);
    PrefsManager::setSelectedSecondary(1);
    mapper->selectSeceondaryGun();
    EXPECT_EQ(weapons->first, 7);
    EXPECT_TRUE(mapper->primaryGunBtn->activeSelf());
    EXPECT_FALSE(mapper->secondaryGunBtn->activeSelf());
    mapper->selectMainGun();
    EXPECT_EQ(weapons->first, 4);
    EXPECT_FALSE(mapper->primaryGunBtn->activeSelf());
    EXPECT_TRUE(mapper->secondaryGunBtn->activeSelf());
}

TEST_F(TouchMapping, AimToggleWaitsForTheReload) {
    aim->busy = true;
    mapper->Zooming();
    EXPECT_FALSE(block->aimHeld);
    aim->busy = false;
    mapper->Zooming();
    EXPECT_TRUE(block->aimHeld);
}

} // namespace
} // namespace sh::testing
