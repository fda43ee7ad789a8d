// The loading screen's percentage, and the general dialog buttons that change scene through
// it: from a paused level home to the main menu, and a scene named in a button's binding.
#include "game/level/ui_controller.h"
#include "game/menus/loading.h"
#include "game/menus/popup.h"
#include "tests/menus/main_menu_world.h"

namespace sh::testing {
namespace {

// Checks how a load's progress becomes text and a bar, then the dialog buttons that change scene
// with or without a loading screen. The first screen test feeds progress in by hand through a
// shared state, while the dialog tests run real scene loads from a paused level or the main menu.
// The clock is checked along the way, since a level left while paused would otherwise pass its
// stopped time on to the next scene.
TEST(LoadingPercent, ProgressIsShownInItsShortestFormCutToFourCharacters) {
    // The decimal point counts towards the four characters: 0.123456 is 12.3456 percent and is cut
    // to 12.3, and 0.999 stays at 99.9 instead of being rounded up to 100.
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0, "0"}, {0.5f, "50"}, {0.123456f, "12.3"}, {1, "100"}, {0.25f, "25"}, {0.999f, "99.9"}};
    for (const auto& c : cases) EXPECT_EQ(Loading::percentText(c.progress), c.text) << c.progress;
}

class LoadingScreen : public MainMenuWorld {};

TEST_F(LoadingScreen, TheBarAndTextFollowTheLoadAndTheScreenGoesWhenItIsDone) {
    GameObject* screen = GameObject::create("Loading");
    auto* loading = screen->addComponent<Loading>();
    loading->loadingBar = GameObject::create("Bar", screen)->addComponent<Image>();
    loading->LoadingCounter = GameObject::create("Percent", screen)->addComponent<Text>();
    // Adding the component came before its bar and text were assigned, so the screen is switched
    // off and on to make it start again with both in place.
    screen->setActive(false);
    screen->setActive(true);
    EXPECT_EQ(loading->LoadingCounter->text, "0 %");
    EXPECT_EQ(loading->loadingBar->fillAmount, 0.0f);

    // The test keeps its own pointer to the state it hands over, so writing progress or done here
    // is what the screen sees on the next step.
    auto state = std::make_shared<AsyncOperationState>();
    loading->follow(AsyncOperation(state));
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0, "0 %"}, {0.5f, "50 %"}, {0.123456f, "12.3 %"}, {1, "100 %"}};
    for (const auto& c : cases) {
        state->progress = c.progress;
        step();
        EXPECT_EQ(loading->LoadingCounter->text, c.text);
        EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, c.progress);
    }
    const Ref<GameObject> gone = screen;
    // Full progress alone does not close the screen; it was still there showing 100 %, and only
    // done removes it.
    state->done = true;
    step();
    EXPECT_FALSE(gone) << "the screen goes with the finished load";
}

class Dialogs : public MainMenuWorld {
protected:
    // The level as a player leaves it: started, then paused.
    void pausedLevel() {
        PrefsManager::setFirstTimePlay("No");
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step(3);
        // The start dialog and the items panel have to be dealt with in this order before the
        // pause button is tapped.
        tap("HUD/StartDialog/Panel/StartButton");
        tap("HUD/ItemsPanel/Panel/CloseButton");
        tap("HUD/PauseButton");
        step();
        ASSERT_TRUE(shown("HUD/PauseDialog"));
        ASSERT_EQ(Time::timeScale(), 0.0f);
    }
    // A loading screen with its bar and text, as the menu scene has one.
    GameObject* loadingScreen(GameObject* parent) {
        GameObject* screen = GameObject::create("LoadingScreen", parent);
        // Kept inactive while it is put together, so that it first becomes active with its bar and
        // text assigned.
        screen->setActive(false);
        auto* loading = screen->addComponent<Loading>();
        loading->loadingBar = GameObject::create("Bar", screen)->addComponent<Image>();
        loading->LoadingCounter = GameObject::create("Percent", screen)->addComponent<Text>();
        return screen;
    }
};

TEST_F(Dialogs, HomeFromAPausedLevelRunsTheClockAndLoadsTheMenuThroughTheLoadingScreen) {
    pausedLevel();
    GameObject* pause = object("HUD/PauseDialog");
    auto* popup = pause->addComponent<Popup>();
    GameObject* screen = loadingScreen(object("HUD"));
    popup->loading = screen;
    popup->buttonHome();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "before the menu loads";
    EXPECT_TRUE(screen->activeInHierarchy());
    EXPECT_EQ(screen->getComponent<Loading>()->LoadingCounter->text, "0 %");
    // Stops just short of the 0.8 s wait, so the old scene must still be active and the counter
    // still at zero.
    stepSeconds(0.7);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Gameplay") << "the screen waits 0.8 s first";
    EXPECT_EQ(screen->getComponent<Loading>()->LoadingCounter->text, "0 %");
    ASSERT_TRUE(stepUntilScene("Main"));
    step();
    EXPECT_TRUE(shown("Canvas/MainMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Dialogs, WithoutALoadingScreenTheSceneLoadsAtOnce) {
    pausedLevel();
    auto* popup = object("HUD/PauseDialog")->addComponent<Popup>();
    // No loading screen was assigned to this popup, so a single step is enough for the scene to
    // change.
    popup->ButtonRestart();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    step();
    EXPECT_EQ(SceneManager::activeScene()->name(), "Gameplay");
    // The scene has the same name before and after, so the name proves nothing; the start dialog
    // does, because pausedLevel had already dismissed it.
    EXPECT_TRUE(shown("HUD/StartDialog")) << "the level starts over";
}

TEST_F(Dialogs, AButtonNamingASceneReachesTheOverloadForNames) {
    openMain();
    GameObject* panel = object("Canvas/MainMenu");
    auto* popup = panel->addComponent<Popup>();
    popup->loading = loadingScreen(panel);
    auto* go = object(play)->getComponent<Button>();
    // The binding names the target object, the component, the method and the kind of argument; the
    // String kind picks the overload that takes a scene name, here "Gameplay".
    go->onClick = {UiCall{panel, "Popup", "buttonChangeScene", UiArgument::String, false, 0, 0, "Gameplay", {}, {}}};
    LogCapture log;
    tap(play);
    EXPECT_EQ(errors(log), std::vector<std::string>{});
    ASSERT_TRUE(stepUntilScene("Gameplay"));
}

TEST_F(Dialogs, PauseAndResumeStopAndRunTheClock) {
    openMain();
    GameObject* dialog = GameObject::create("PausePopup", object("DialogCanvas"));
    auto* popup = dialog->addComponent<Popup>();
    // The popup shows or hides the very object it sits on, and stops or restarts the clock in the
    // same call, so no step is needed before the checks.
    popup->buttonGamePause();
    EXPECT_TRUE(dialog->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    popup->ButtonGameUnPause();
    EXPECT_FALSE(dialog->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
} // namespace sh::testing
