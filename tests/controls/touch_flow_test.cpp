// The shipped gameplay scene played with fingers alone: the on-screen joystick walks the player
// up to the coffee table, a drag on the look area lowers the view onto a cup, and taps on the aim
// and fire buttons break it.
#include "game/controls/moble_input_controller.h"
#include "game/level/props/destruction.h"
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/media/render.h"
#include "platform/physics.h"
#include "runtime/device/device_state.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/gameplay_world.h"

namespace sh::testing {
namespace {

class TouchFlow : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        declareTouchScreen(true);
    }
    // The layout's places on a 1280 x 720 screen, y downwards.
    static constexpr Vector2 stick{170, 560};
    static constexpr Vector2 fireButton{1145, 575};
    static constexpr Vector2 lookArea{800, 250};
    static constexpr Vector2 aimButton{985, 615};

    // Loads the level with `gun` in hand and gets past its greeting and item list.
    ScriptedInput* play(int gun) {
        PrefsManager::setSelectedGun(gun);
        return enterLevel();
    }

    // What the crosshair is on.
    static GameObject* underCrosshair() {
        const Transform& eye = Camera::main()->transform();
        RaycastHit hit;
        const int mask = ~((1 << 2) | (1 << 8));
        return Physics::raycast(eye.position(), eye.forward(), hit, 50, mask, QueryTriggerInteraction::Ignore)
                   ? hit.gameObject
                   : nullptr;
    }
};

TEST_F(TouchFlow, FingersWalkThePlayerToAPropAndBreakIt) {
    ScriptedInput* fingers = enterLevel();
    ASSERT_NE(fingers, nullptr);

    destruction* cup = nullptr;
    for (destruction* d : findObjectsOfType<destruction>())
        if (d->gameObject().name() == "Cup" && d->gameObject().activeInHierarchy()) cup = d;
    ASSERT_NE(cup, nullptr);
    GameObject* player = GameObject::findWithTag("Player");
    const float startZ = player->transform().position().z;

    // Thumb on the stick, pushed most of the way up (all the way would run), for half a second.
    fingers->touch(0, TouchPhase::Began, stick);
    step();
    fingers->touch(0, TouchPhase::Moved, stick - Vector2(0, 60));
    stepSeconds(0.5);
    fingers->touch(0, TouchPhase::Ended, stick - Vector2(0, 60));
    stepSeconds(0.3);
    const float walked = player->transform().position().z - startZ;
    EXPECT_GT(walked, 1.5f);
    EXPECT_LT(walked, 3.5f);

    // A finger drags down the look area, a little each frame, until the cup is under the
    // crosshair.
    Vector2 at = lookArea;
    fingers->touch(1, TouchPhase::Began, at);
    step();
    for (int i = 0; i < 100 && underCrosshair() != &cup->gameObject(); ++i) {
        at.y += 2;
        fingers->touch(1, TouchPhase::Moved, at);
        step();
    }
    fingers->touch(1, TouchPhase::Ended, at);
    step();
    ASSERT_EQ(underCrosshair(), &cup->gameObject()) << "the drag never brought the cup under the crosshair";

    // A tap on aim, for the steadier shot a cup needs, then a tap on fire.
    fingers->touch(2, TouchPhase::Began, aimButton);
    step();
    fingers->touch(2, TouchPhase::Ended, aimButton);
    stepSeconds(0.6);
    fingers->touch(2, TouchPhase::Began, fireButton);
    step(3);
    fingers->touch(2, TouchPhase::Ended, fireButton);
    stepSeconds(0.5);
    EXPECT_EQ(player->getComponent<WeaponSelector>()->currentammo, 4) << "one shot";
    EXPECT_TRUE(cup->broken());
}

TEST_F(TouchFlow, AThumbHeldOnTheFireButtonKeepsTheMachineGunFiring) {
    ScriptedInput* fingers = play(4);
    ASSERT_NE(fingers, nullptr);
    auto* selector = GameObject::findWithTag("Player")->getComponent<WeaponSelector>();
    ASSERT_EQ(selector->currentWeapon, 4);
    const int full = selector->currentammo;
    // The button hears the press once, in the frame the thumb lands.
    fingers->touch(0, TouchPhase::Began, fireButton);
    stepSeconds(1);
    const int fired = full - selector->currentammo;
    fingers->touch(0, TouchPhase::Ended, fireButton);
    stepSeconds(0.5);
    EXPECT_GE(fired, 8) << "a second of a belt-fed gun is a burst, not one round";
    EXPECT_EQ(full - selector->currentammo, fired) << "lifting the thumb stops it";
}

TEST_F(TouchFlow, TheGunButtonsFollowTheGunInHandHoweverItWasSwitched) {
    ScriptedInput* keys = play(1);
    ASSERT_NE(keys, nullptr);
    auto* touch = findObjectOfType<MobleInputController>();
    ASSERT_TRUE(touch && touch->primaryGunBtn && touch->secondaryGunBtn);
    const auto shown = [&] {
        return std::pair{touch->primaryGunBtn->activeSelf(), touch->secondaryGunBtn->activeSelf()};
    };
    EXPECT_EQ(shown(), std::pair(false, true)) << "the primary gun in hand: only the way to the secondary";
    for (const auto& [afterSwitch, label] : {std::pair{std::pair(true, false), "the keyboard's switch"},
                                             std::pair{std::pair(false, true), "and back"}}) {
        SCOPED_TRACE(label);
        keys->setKey(KeyCode::E, true);
        step();
        keys->setKey(KeyCode::E, false);
        stepSeconds(2);
        EXPECT_EQ(shown(), afterSwitch);
    }
}

} // namespace
} // namespace sh::testing
