// The front door, tapped through headless: the main menu, the weapon shop, the level map and
// the tap-to-fill prompt into the level; and a level's home button back to the main menu.
#include "game/level/levels_controller.h"
#include "game/menus/loading.h"
#include "game/monetisation/check_touch.h"
#include "tests/menus/main_menu_world.h"

namespace sh::testing {
namespace {

class MenuFlow : public MainMenuWorld {};

TEST_F(MenuFlow, FromTheMainMenuThroughTheShopAndTheMapIntoTheLevel) {
    LogCapture log;
    openMain();
    tap(play);
    EXPECT_TRUE(shown(shop));
    EXPECT_FALSE(shown("Canvas/MainMenu"));
    tap(entry(1) + "/PlayButton");
    EXPECT_TRUE(shown("Canvas/LevelSelection"));
    tap(level(0));
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 0);
    EXPECT_FALSE(shown("Canvas/LevelSelection"));
    EXPECT_TRUE(shown("DialogCanvas/Loading"));
    EXPECT_EQ(label("DialogCanvas/Loading/Percent"), "0 %");
    // The level waits behind the prompt until the player has filled it.
    stepSeconds(1);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(uiSystem()->tap("ChestTouch/TapArea"));
    bool percentShown = false;
    for (int i = 0; i < 300 && SceneManager::activeScene()->name() == "Main"; ++i) {
        const std::string p = label("DialogCanvas/Loading/Percent");
        percentShown = percentShown || (p != "0 %" && p.find(" %") != std::string::npos);
        step();
    }
    EXPECT_TRUE(percentShown) << "the bar and percentage follow the load";
    ASSERT_EQ(SceneManager::activeScene()->name(), "Gameplay");
    step(2);
    ASSERT_TRUE(LevelsController::instence);
    EXPECT_EQ(LevelsController::instence->currentLevel->gameObject().name(), "Level00");
    EXPECT_EQ(errors(log), std::vector<std::string>{});
}

TEST_F(MenuFlow, ALevelsHomeButtonLandsOnTheMainMenu) {
    PrefsManager::setFirstTimePlay("No");
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step(3);
    tap("HUD/StartDialog/Panel/StartButton");
    tap("HUD/ItemsPanel/Panel/CloseButton");
    tap("HUD/PauseButton");
    step();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    tap("HUD/PauseDialog/Panel/HomeButton");
    ASSERT_TRUE(stepUntilScene("Main"));
    step(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(shown("Canvas/MainMenu"));
    EXPECT_TRUE(shown("Canvas/MainMenu/Buttons/PlayButton"));
    EXPECT_FALSE(shown(shop));
    EXPECT_FALSE(shown("Canvas/LevelSelection"));
    closeLoadingGamePanel(); // the run's first visit to the menu
    tap(play);
    EXPECT_TRUE(shown(shop)) << "the menu answers";
}

TEST_F(MenuFlow, ShieldedTheLevelLoadsStraightAfterTheTap) {
    bridge->shielded = true;
    openMain();
    tap(play);
    tap(entry(1) + "/PlayButton");
    tap(level(0));
    EXPECT_FALSE(CheckTouch::Instance && CheckTouch::Instance->gameObject().activeInHierarchy()) << "no prompt";
    ASSERT_TRUE(stepUntilScene("Gameplay", 2));
}

} // namespace
} // namespace sh::testing
