// The shipped gameplay scene played with a game controller alone: the pad's A takes the level's
// greeting and item list, the left stick walks, the right stick turns the view at a rate the
// "Sensitivity" setting scales, the right trigger fires, and Start and B open and close the
// pause. In play the pad's A and B jump and crouch; they press nothing on the HUD.
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/firearm.h"
#include "game/weaponkit/playercontroller.h"
#include "game/weaponkit/weapon_selector.h"
#include "game/weaponkit/yaw_look.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/progress_world.h"

namespace sh::testing {
namespace {

class ControllerPlay : public ProgressWorld {
protected:
    void play() {
        PrefsManager::setSelectedGun(1);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step();
        pad = world->module<InputSystem>().scripted();
        ui = UIController::instence.get();
        ASSERT_TRUE(pad && ui);
        stepSeconds(0.5); // the greeting fades in
        // The first A shows the focus, the next presses the dialog's button.
        for (const Ref<GameObject>* dialog : {&ui->levelsStartDialog, &ui->ItemsList}) {
            for (int i = 0; i < 4 && up(*dialog); ++i) press(PadButton::A);
            ASSERT_FALSE(up(*dialog)) << (*dialog)->name() << " did not take the pad's A";
        }
        player = GameObject::findWithTag("Player");
        ASSERT_NE(player, nullptr);
        selector = player->getComponent<WeaponSelector>();
        look = player->getComponent<PlayerYawLook>();
        stepSeconds(1); // the first gun's draw
        ASSERT_EQ(rounds(), 5);
    }
    void press(PadButton b) {
        pad->setPadButton(b, true);
        step();
        pad->setPadButton(b, false);
        step();
    }
    int rounds() const { return selector->weaponInHand()->getComponent<Firearm>()->currentammo; }
    static bool up(const Ref<GameObject>& dialog) { return dialog && dialog->activeInHierarchy(); }

    ScriptedInput* pad = nullptr;
    UIController* ui = nullptr;
    GameObject* player = nullptr;
    WeaponSelector* selector = nullptr;
    PlayerYawLook* look = nullptr;
};

TEST_F(ControllerPlay, TheLeftStickWalksAndTheRightTriggerFires) {
    play();
    const Vector3 from = player->transform().position();
    const Vector3 ahead = player->transform().forward();
    pad->setPadAxis(PadAxis::LeftStickY, 1);
    stepSeconds(1);
    pad->setPadAxis(PadAxis::LeftStickY, 0);
    EXPECT_GT(glm::dot(player->transform().position() - from, ahead), 0.5f) << "a metre or so forward";

    pad->setPadAxis(PadAxis::RightTrigger, 1);
    step(3);
    pad->setPadAxis(PadAxis::RightTrigger, 0);
    stepSeconds(1.5);
    EXPECT_EQ(rounds(), 4);
}

TEST_F(ControllerPlay, TheRightStickTurnsTheViewAtARateTheSensitivityScales) {
    play();
    // Degrees turned in half a second of game time with the stick pushed right so far. Past its
    // dead zone the stick's travel is stretched and squared, so a small push aims finely.
    struct Case {
        float sensitivity, stick, degrees;
    };
    const Case cases[] = {{0.5f, 1, 90},   {1.0f, 1, 180},      {0.2f, 1, 36},  {0.0f, 1, 36},
                          {0.5f, 0.15f, 0}, {0.5f, 0.595f, 22.5f}, {0.5f, 0.3f, 1.66f}};
    for (const Case& c : cases) {
        Settings::setFloat("Sensitivity", c.sensitivity);
        step();
        const float before = look->yaw();
        pad->setPadAxis(PadAxis::RightStickX, c.stick);
        step(25);
        pad->setPadAxis(PadAxis::RightStickX, 0);
        step();
        float turned = look->yaw() - before;
        if (turned < -1) turned += 360;
        EXPECT_NEAR(turned, c.degrees, 0.05f * c.degrees + 0.1f)
            << "at sensitivity " << c.sensitivity << ", stick " << c.stick;
    }
    const float pitch = look->pitch();
    pad->setPadAxis(PadAxis::RightStickY, 1);
    step(10);
    pad->setPadAxis(PadAxis::RightStickY, 0);
    EXPECT_GT(look->pitch(), pitch + 5) << "the stick pushed up looks up";
}

TEST_F(ControllerPlay, StartPausesAndStartOrBCloseThePause) {
    play();
    for (PadButton close : {PadButton::Start, PadButton::B}) {
        press(PadButton::Start);
        ASSERT_TRUE(up(ui->pauseDialog));
        EXPECT_EQ(Time::timeScale(), 0);
        press(close);
        EXPECT_FALSE(up(ui->pauseDialog)) << (close == PadButton::B ? "B" : "Start");
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(ControllerPlay, InPlayTheFaceButtonsActAndPressNothingOnTheHud) {
    play();
    auto* walker = player->getComponent<playercontroller>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(EventSystem::navigationEnabled()) << "play has the pad";
    press(PadButton::B);
    EXPECT_FALSE(up(ui->pauseDialog));
    stepSeconds(0.5);
    EXPECT_TRUE(walker->isCrouching()) << "B crouches in play";
    press(PadButton::A);
    EXPECT_FALSE(up(ui->pauseDialog));
    EXPECT_EQ(Time::timeScale(), 1) << "A pressed no HUD button";
}

} // namespace
} // namespace sh::testing
