// The menu's boot panels from the templates the main menu instantiates: the loading-game
// panel shows on the first entry of a run only and closes on the back key or its buttons; the
// update prompt compares the stored published version with this build's.
#include "game/menus/load_level.h"
#include "game/menus/loading_game_manager.h"
#include "game/menus/up_date_game.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "tests/menus/menus_world.h"

#include <optional>

namespace sh::testing {
namespace {

// Instantiates each boot panel from its template, lets it run for two frames, then checks whether
// it is showing and what its buttons or the back key do. What a panel shows depends on state
// outside it: a static flag for the loading-game panel and the stored "Version" setting for the
// update prompt. That state therefore has to be set before enter is called. Links that a button
// opens are collected in opened.
class BootPanels : public MenusWorld {
protected:
    void SetUp() override {
        MenusWorld::SetUp();
        // The flag is static and outlives the fixture, so without this reset a test's first panel
        // could stay hidden because an earlier test had shown one.
        LoadingGame_Manager::isDisplayed = false; // a new run
    }
    // A missing template is reported here but does not stop the test, and the null is still
    // returned, so a caller that goes on to use the panel should assert on it first.
    GameObject* enter(const char* path) {
        GameObject* o = instantiate(Resources::load(path));
        EXPECT_NE(o, nullptr) << path;
        step(2);
        return o;
    }
};

TEST_F(BootPanels, SplashLoaderRunsTheClockAndLoadsTheMainMenuAfterItsDelay) {
    // The clock starts stopped to show that the loader itself sets it running again. The two waits
    // bracket the 1.5 s delay: 1.4 s is too early, 1.4 + 0.2 = 1.6 s is past it.
    Time::setTimeScale(0);
    GameObject::create("Splash")->addComponent<LoadLevel>()->Delay = 1.5f;
    stepSeconds(1.4);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NE(SceneManager::activeScene()->name(), "Main");
    stepSeconds(0.2);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
}

TEST_F(BootPanels, LoadingGamePanelShowsOncePerRunAndTheBackKeyClosesIt) {
    GameObject* first = enter("Template/Menus/LoadingGamePanel");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // Press and release each get their own frame, because the panel reacts to the key coming up
    // and not to it being down.
    scripted->setKey(KeyCode::Escape, true);
    step();
    EXPECT_TRUE(first->activeSelf()) << "it closes when the key comes up";
    scripted->setKey(KeyCode::Escape, false);
    step();
    EXPECT_FALSE(first->activeSelf());
    Object::destroy(first);

    GameObject* again = enter("Template/Menus/LoadingGamePanel");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeSelf()) << "entered again in the same run";
}

TEST_F(BootPanels, LoadingGamePanelButtonsOpenOurPageOrJustClose) {
    GameObject* panel = enter("Template/Menus/LoadingGamePanel");
    ASSERT_NE(panel, nullptr);
    tap("LoadingGamePanel/Dialog/Panel/MoreGamesButton");
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];

    // Showing the first panel set the flag; unless it is cleared the second one would come up
    // hidden, with no play button to tap.
    LoadingGame_Manager::isDisplayed = false;
    Object::destroy(panel);
    panel = enter("Template/Menus/LoadingGamePanel");
    tap("LoadingGamePanel/Dialog/Panel/PlayButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(opened.size(), 1u) << "play opens nothing";
}

TEST_F(BootPanels, UpdatePromptAppearsOnlyForAnotherPublishedVersion) {
    const std::string own = Application::version();
    const struct {
        const char* what;
        // No value leaves the key unset, which is a different case from storing an empty string;
        // neither brings up the prompt.
        std::optional<std::string> stored;
        // The comparison is for difference, not order: 0.0.1 prompts just as 9.4.2 does.
        bool prompt;
    } cases[] = {
        {"never stored", std::nullopt, false}, {"empty", "", false},       {"this build", own, false},
        {"an older release", "0.0.1", true},   {"a newer release", "9.4.2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the version stored by the case before, so that each case sees only its own
        // setting.
        Settings::deleteAll();
        if (c.stored) Settings::setString("Version", *c.stored);
        GameObject* prompt = enter("Template/Menus/UpdatePrompt");
        ASSERT_NE(prompt, nullptr);
        auto* update = prompt->getComponent<UpDateGame>();
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->isUpdateRequire(), c.prompt);
        ASSERT_TRUE(update->upgradePopUp);
        EXPECT_EQ(update->upgradePopUp->activeSelf(), c.prompt);
        Object::destroy(prompt);
        step();
    }
}

TEST_F(BootPanels, UpdatePromptOpensTheStorePageAndOutlivesSceneLoadsUntilCancelled) {
    Settings::setString("Version", "9.4.2");
    GameObject* prompt = enter("Template/Menus/UpdatePrompt");
    ASSERT_NE(prompt, nullptr);
    tap("UpdatePrompt/UpgradePopUp/Panel/UpdateButton");
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.shatterhouse.game"});
    // The Ref turns false once the object is destroyed, so it can be tested after the scene load
    // and after the cancel, where a raw pointer might dangle.
    Ref<GameObject> kept = prompt;
    EXPECT_TRUE(kept->activeInHierarchy()) << "the prompt stays open";

    ASSERT_TRUE(SceneManager::loadScene("Consent"));
    step(2);
    ASSERT_TRUE(kept) << "it survives the scene load";
    tap("UpdatePrompt/UpgradePopUp/Panel/CancelButton");
    step();
    EXPECT_FALSE(kept);
    // Cancelling removes the prompt but not the stored version, so a prompt entered later would
    // find the same difference again.
    EXPECT_EQ(Settings::getString("Version"), "9.4.2");
}

} // namespace
} // namespace sh::testing
