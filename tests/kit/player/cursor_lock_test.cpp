// Who has the mouse in the shipped gameplay scene, played with a real mouse and keyboard: the
// view while the cursor is held, the dialogs and the tap-to-fill prompt while they are up. A
// click goes to one of them, never to both.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/firearm.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/services/desktop_publisher.h"
#include "tests/support/progress_world.h"

namespace sh::testing {
namespace {

class MouseOwner : public ProgressWorld {
protected:
    void TearDown() override {
        ProgressWorld::TearDown();
        PublisherBridge::install(nullptr);
    }
    static constexpr Vector2 view{640, 300}; // open floor above the crosshair: no control there

    // Loads the level and clicks past its greeting and item list with the mouse.
    void play() {
        PrefsManager::setSelectedGun(1);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step();
        mouse = world->module<InputSystem>().scripted();
        ui = UIController::instence.get();
        ASSERT_TRUE(mouse && ui);
        stepSeconds(0.5); // the greeting fades in
        clickOn(ui->levelsStartDialog, "Panel/StartButton");
        clickOn(ui->ItemsList, "Panel/CloseButton");
        GameObject* player = GameObject::findWithTag("Player");
        ASSERT_NE(player, nullptr);
        selector = player->getComponent<WeaponSelector>();
        stepSeconds(1); // the first gun's draw
        ASSERT_EQ(rounds(), 5);
        EXPECT_FALSE(Input::cursorLocked()) << "nothing has taken the cursor yet";
    }
    void click(Vector2 at) {
        mouse->setMousePosition(at);
        mouse->setMouseButton(0, true);
        step();
        mouse->setMouseButton(0, false);
        step();
    }
    void clickOn(const Ref<GameObject>& dialog, const char* path) {
        Transform* control = dialog ? dialog->transform().find(path) : nullptr;
        auto* rt = control ? control->gameObject().getComponent<RectTransform>() : nullptr;
        ASSERT_NE(rt, nullptr) << path;
        click(rt->rect().center());
    }
    void tap(KeyCode key) {
        mouse->setKey(key, true);
        step();
        mouse->setKey(key, false);
        step();
    }
    int rounds() const { return selector->weaponInHand()->getComponent<Firearm>()->currentammo; }
    bool up(const Ref<GameObject>& dialog) const { return dialog && dialog->activeInHierarchy(); }

    ScriptedInput* mouse = nullptr;
    UIController* ui = nullptr;
    WeaponSelector* selector = nullptr;
};

TEST_F(MouseOwner, TheClickThatTakesTheCursorDoesNotFireTheNextOneDoes) {
    play();
    click(view);
    EXPECT_TRUE(Input::cursorLocked());
    stepSeconds(1.5);
    EXPECT_EQ(rounds(), 5) << "the click only took the cursor";
    click(view);
    stepSeconds(1.5);
    EXPECT_EQ(rounds(), 4);
}

TEST_F(MouseOwner, AFreePointerDoesNotTurnTheViewAHeldOneDoes) {
    play();
    Transform& body = GameObject::findWithTag("Player")->transform();
    const Quaternion facing = body.rotation();
    // On its way to a button, and the click that takes the cursor at the end of the journey.
    mouse->setMousePosition({100, 80});
    step();
    mouse->setMousePosition({1100, 650});
    step();
    click(view);
    step(5);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_LT(glm::angle(facing * glm::inverse(body.rotation())), 1e-4f) << "the view swung with a free pointer";
    mouse->moveMouse({200, 0});
    step(5);
    EXPECT_GT(glm::angle(facing * glm::inverse(body.rotation())), 0.1f) << "held, the mouse turns the view";
}

TEST_F(MouseOwner, EscapeOpensAndClosesThePauseAndContinuingGivesTheViewBackHeld) {
    play();
    click(view);
    ASSERT_TRUE(Input::cursorLocked());

    // Escape twice: paused with the cursor free, then back in play with the cursor held.
    tap(KeyCode::Escape);
    EXPECT_TRUE(up(ui->pauseDialog));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Input::cursorLocked());
    tap(KeyCode::Escape);
    EXPECT_FALSE(up(ui->pauseDialog));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Input::cursorLocked());

    // Paused again, the continue button clicked: the click neither fires nor leaves the view dead.
    tap(KeyCode::Escape);
    ASSERT_TRUE(up(ui->pauseDialog));
    clickOn(ui->pauseDialog, "Panel/ResumeButton");
    EXPECT_FALSE(up(ui->pauseDialog));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Input::cursorLocked());
    stepSeconds(1.5);
    EXPECT_EQ(rounds(), 5) << "no click ever reached the gun";
}

TEST_F(MouseOwner, ThePromptAfterALostLevelHasTheMouseAndNoPauseStacksUnderIt) {
    play();
    click(view);
    ASSERT_TRUE(Input::cursorLocked());
    ui->GameOver("时间到"); // as the level controller reports the clock run out
    step();
    ASSERT_TRUE(CheckTouch::Instance && CheckTouch::Instance->gameObject().activeInHierarchy());
    EXPECT_FALSE(Input::cursorLocked()) << "the prompt needs the pointer";

    tap(KeyCode::Escape);
    EXPECT_FALSE(up(ui->pauseDialog)) << "no pause under the prompt";
    EXPECT_EQ(Time::timeScale(), 1) << "the prompt runs on game time";

    for (int i = 0; i < 8 && !CheckTouch::Instance->isGet; ++i) click(view);
    EXPECT_TRUE(CheckTouch::Instance->isGet) << "the clicks filled the bar";
    stepSeconds(1.2);
    EXPECT_FALSE(CheckTouch::Instance->gameObject().activeInHierarchy()) << "the prompt finished";
    EXPECT_EQ(Time::timeScale(), 0) << "and froze the lost level behind its dialog";
    EXPECT_EQ(rounds(), 5) << "no click went to the gun behind the prompt";
    EXPECT_FALSE(Input::cursorLocked());
    tap(KeyCode::Escape);
    EXPECT_FALSE(up(ui->pauseDialog)) << "nor under the failure dialog";
}

TEST_F(MouseOwner, NoKeyOrButtonFiresTheGunBehindADialog) {
    play();
    click(view);
    const auto trigger = [&] {
        for (KeyCode key : {KeyCode::LeftControl}) {
            mouse->setKey(key, true);
            stepSeconds(0.3);
            mouse->setKey(key, false);
        }
        mouse->setPadAxis(PadAxis::RightTrigger, 1);
        stepSeconds(0.3);
        mouse->setPadAxis(PadAxis::RightTrigger, 0);
        click(view);
        stepSeconds(1.5);
    };
    tap(KeyCode::Escape);
    ASSERT_TRUE(up(ui->pauseDialog));
    trigger();
    EXPECT_EQ(rounds(), 5) << "paused";
    tap(KeyCode::Escape);
    ui->GameOver("时间到");
    step();
    trigger();
    EXPECT_EQ(rounds(), 5) << "behind the prompt";
}

TEST_F(MouseOwner, AnAdvertOverThePauseHasTheMouseAndTheEscapeKey) {
    play();
    DesktopPublisherSettings house;
    house.timing = {8, 5, 4, 2, 60};
    PublisherBridge::install(std::make_unique<DesktopPublisher>(house, nullptr));
    click(view);
    ASSERT_TRUE(Input::cursorLocked());

    tap(KeyCode::Escape); // paused, and the pause asks for an interstitial
    step();
    PublisherScreens& screens = world->module<PublisherScreens>();
    ASSERT_TRUE(screens.interstitialShown());
    tap(KeyCode::Escape); // too soon to close the advert: nothing under it moves either
    EXPECT_TRUE(screens.interstitialShown());
    EXPECT_TRUE(up(ui->pauseDialog));
    EXPECT_FALSE(Input::cursorLocked());
    stepSeconds(2.1);
    tap(KeyCode::Escape); // closes the advert, as a phone's back key does, and only that
    EXPECT_FALSE(screens.interstitialShown());
    EXPECT_TRUE(up(ui->pauseDialog));
    tap(KeyCode::Escape);
    EXPECT_FALSE(up(ui->pauseDialog));
    EXPECT_TRUE(Input::cursorLocked());
}

} // namespace
} // namespace sh::testing
