// The shipped gameplay scene, played headless: the player is shot down, watches the video on
// the game-over dialog, and is back in the level, on their feet where they fell, at full
// health and with their gun, walking and shooting from the keyboard and mouse. A second death
// ends the level again.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/firearm.h"
#include "game/weaponkit/playercontroller.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/input.h"
#include "platform/media/render.h"
#include "platform/publisher.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/services/logging_publisher.h"
#include "runtime/ui/ui_system.h"
#include "tests/support/gameplay_world.h"

#include <cstdlib>
#include <memory>

namespace sh::testing {
namespace {

class GameplayContinue : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        auto owned = std::make_unique<LoggingPublisher>();
        publisher = owned.get();
        PublisherBridge::install(std::move(owned));
    }
    void TearDown() override {
        GameplayWorld::TearDown();
        PublisherBridge::install(nullptr);
    }
    void click(int button = 0) {
        keys->setMouseButton(button, true);
        step();
        keys->setMouseButton(button, false);
        step();
    }
    // Shot down; the game-over dialog and its tap-to-fill prompt, which the player fills.
    void dieAndFillThePrompt() {
        player->sendMessageUpwards("Damage", 5000.0f, false);
        stepSeconds(0.7);
        ASSERT_TRUE(ui->gameOverDialog->activeSelf());
        EXPECT_EQ(ui->gameOverMessage->text, "下次做好准备");
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(uiSystem()->tap("ChestTouch/TapArea"));
        stepSeconds(1.1);
        ASSERT_EQ(Time::timeScale(), 0.0f);
    }

    // Loads the level and gets past its greeting and item list, as a player clicking would.
    void play() {
        keys = enterLevel();
        ui = UIController::instence.get();
        ASSERT_TRUE(keys && ui);
        player = GameObject::findWithTag("Player");
        ASSERT_NE(player, nullptr);
        selector = player->getComponent<WeaponSelector>();
        ASSERT_NE(selector, nullptr);
        clickIntoView(*keys); // that click only takes the cursor
        ASSERT_TRUE(Input::cursorLocked());
    }
    void tap(KeyCode key) {
        keys->setKey(key, true);
        step();
        keys->setKey(key, false);
        step();
    }

    LoggingPublisher* publisher = nullptr;
    WeaponSelector* selector = nullptr;
    ScriptedInput* keys = nullptr;
    UIController* ui = nullptr;
    GameObject* player = nullptr;
};

TEST_F(GameplayContinue, AfterTheVideoThePlayerIsBackOnTheirFeetWithTheirGun) {
    play();
    auto* walker = player->getComponent<playercontroller>();
    const Vector3 fell = player->transform().position();

    dieAndFillThePrompt();
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr) << "out of play while the dialog is up";

    ASSERT_TRUE(uiSystem()->tap("HUD/GameOverDialog/Panel/WatchVideoButton"));
    ASSERT_TRUE(publisher->reportDone(static_cast<int>(PublisherAdKind::RewardedVideo)));
    step();
    ASSERT_EQ(GameObject::findWithTag("Player"), player) << "the same player, back in play";
    EXPECT_FALSE(ui->gameOverDialog->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(walker->isDead());
    EXPECT_EQ(walker->hitPoints(), walker->maxHitPoints());
    EXPECT_LT(glm::distance(player->transform().position(), fell), 0.2f) << "where they fell";
    EXPECT_EQ(Camera::main()->gameObject().name(), "MainCamera") << "the player's own view again";
    EXPECT_EQ(GameObject::find("DeadPlayer"), nullptr) << "the fallen body is gone";

    stepSeconds(1); // the gun comes back up
    keys->setKey(KeyCode::W, true);
    stepSeconds(0.5);
    keys->setKey(KeyCode::W, false);
    EXPECT_GT(player->transform().position().z - fell.z, 1.0f) << "half a second at walking speed";
    Firearm* gun = selector->weaponInHand()->getComponent<Firearm>();
    ASSERT_NE(gun, nullptr);
    const int loaded = gun->currentammo;
    click();
    stepSeconds(1.5);
    EXPECT_EQ(gun->currentammo, loaded - 1) << "the gun fires";

    const int clock = LevelsController::instence->levelsTime;
    stepSeconds(2.5);
    // Down for a countdown, up for a free level: either way two seconds, not four or none.
    EXPECT_EQ(std::abs(LevelsController::instence->levelsTime - clock), 2) << "the clock runs, once";

    dieAndFillThePrompt(); // the second death is a death like the first
    EXPECT_TRUE(LevelsController::isGameOver);
}

// A death cuts short whatever the hands were doing; after the continue the gun still fires,
// reloads and switches.
TEST_F(GameplayContinue, TheGunWorksAfterTheContinueWhateverTheHandsWereDoing) {
    const struct {
        const char* doing;
        KeyCode key; // pressed a moment before the death
    } table[] = {{"nothing", KeyCode::None}, {"reloading", KeyCode::R}, {"switching", KeyCode::E}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.doing);
        play();
        click();
        stepSeconds(1.5); // the shot and the bolt
        if (row.key != KeyCode::None) tap(row.key);
        stepSeconds(0.3);
        dieAndFillThePrompt();
        ASSERT_TRUE(uiSystem()->tap("HUD/GameOverDialog/Panel/WatchVideoButton"));
        ASSERT_TRUE(publisher->reportDone(static_cast<int>(PublisherAdKind::RewardedVideo)));
        stepSeconds(5); // an interrupted reload or switch has time to finish

        ASSERT_NE(selector->weaponInHand(), nullptr) << "a gun in hand";
        Firearm* gun = selector->weaponInHand()->getComponent<Firearm>();
        ASSERT_NE(gun, nullptr);
        const int loaded = gun->currentammo;
        ASSERT_GT(loaded, 0);
        click();
        stepSeconds(1.5);
        EXPECT_EQ(gun->currentammo, loaded - 1) << "it fires";
        tap(KeyCode::R);
        stepSeconds(5);
        EXPECT_GT(gun->currentammo, loaded - 1) << "it reloads";
        const int before = selector->currentWeapon;
        tap(KeyCode::E);
        stepSeconds(2);
        EXPECT_NE(selector->currentWeapon, before) << "it switches";
        PublisherBridge::install(std::make_unique<LoggingPublisher>());
        publisher = dynamic_cast<LoggingPublisher*>(&PublisherBridge::instance());
    }
}

} // namespace
} // namespace sh::testing
