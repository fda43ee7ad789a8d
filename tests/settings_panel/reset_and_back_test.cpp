// The settings panel's reset, its back key and the data folder it shows, in the shipped scenes.
#include "game/settings/data_folder_text.h"
#include "tests/settings_panel/settings_panel_world.h"

namespace sh::testing {
namespace {

// Drives the panel from both of its homes, the main menu and the pause dialog, and checks what
// stays on screen and in the store after each way out of it. The reset tests fill the store with
// storeSomeProgress first, so that kept and wiped values can be told apart. The tests that start
// from a pause also watch the time scale, which has to stay 0 until the pause dialog itself goes.
// The last test moves the store to a deeper folder to get a path too long for its box.
class SettingsPanelFlow : public SettingsPanelWorld {
protected:
    // The cash differs from the 5000 a new player gets, and the level from a new player's 0, so a
    // balance or level that survives a reset cannot pass for a fresh one.
    void storeSomeProgress() {
        PrefsManager::setTotalCash(12345);
        PrefsManager::setCurrentLevel(3);
        Settings::setFloat("Sensitivity", 0.8f);
        Settings::setString("Language", "en");
    }
    std::string reset() const { return std::string(menuPanel) + "/ResetConfirm"; }
};

TEST_F(SettingsPanelFlow, ResetAsksFirstAndNoKeepsEverything) {
    storeSomeProgress();
    const int cash = PrefsManager::getTotalCash();
    openFromMenu();
    tap(row(menuPanel, "ResetButton"));
    ASSERT_TRUE(shown(reset()));
    EXPECT_EQ(PrefsManager::getTotalCash(), cash) << "nothing goes before the answer";
    tap(reset() + "/Panel/NoButton");
    EXPECT_FALSE(shown(reset()));
    EXPECT_TRUE(shown(menuPanel));
    EXPECT_EQ(PrefsManager::getTotalCash(), cash);
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 3);
    EXPECT_EQ(Settings::getString("Language"), "en");
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
}

TEST_F(SettingsPanelFlow, ResetYesDeletesEveryKeyAndTheFirstRunComesRoundAgain) {
    const struct {
        const char* from;
    } table[] = {{"the main menu"}, {"the pause dialog"}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.from);
        // Each pass starts from the same store. The wipe also takes the first-run answer written
        // in SetUp, so that is put back before the menu or level opens.
        Settings::deleteAll();
        PrefsManager::setFirstTimePlay("No");
        storeSomeProgress();
        const bool inLevel = std::string(t.from) == "the pause dialog";
        if (inLevel)
            openFromPause();
        else
            openFromMenu();
        const std::string panel = inLevel ? levelPanel : menuPanel;
        tap(row(panel, "ResetButton"));
        tap(panel + "/ResetConfirm/Panel/YesButton");
        // The keys have to be checked here, before the consent is accepted: the new first run
        // writes the cash and the first-run answer again.
        for (const char* key : {"PlayerTotalCash", "Sensitivity", "Language", "FirstTimePlayer"})
            EXPECT_FALSE(Settings::hasKey(key)) << key;
        ASSERT_EQ(SceneManager::activeScene()->buildIndex(), 0) << "back to the consent screen";
        // This matters for the pass from the pause dialog, which asked for the reset at scale 0.
        EXPECT_EQ(Time::timeScale(), 1.0f);

        tap("Consent/ConsentDialog/Panel/Accept");
        ASSERT_TRUE(stepUntilScene("Main"));
        step(2);
        EXPECT_EQ(PrefsManager::getTotalCash(), 5000) << "a new player's cash, not the old balance";
        EXPECT_EQ(PrefsManager::getCurrentLevel(), 0);
        // The key was gone a moment ago, so this "No" was stored by the new first run and is not
        // left over from the setup.
        EXPECT_EQ(PrefsManager::getFirstTimePlay(), "No");
    }
}

TEST_F(SettingsPanelFlow, EscapeClosesThePanelAndOnlyThePanel) {
    openFromMenu();
    pressKey(KeyCode::Escape);
    EXPECT_FALSE(shown(menuPanel));
    EXPECT_TRUE(shown("Canvas/MainMenu"));

    openFromPause();
    pressKey(KeyCode::Escape);
    EXPECT_FALSE(shown(levelPanel));
    EXPECT_TRUE(shown("HUD/PauseDialog")) << "back on the pause dialog";
    // A second of frames passes before the check, so a clock that started again late would show
    // too.
    stepSeconds(1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused";
    pressKey(KeyCode::Escape);
    EXPECT_FALSE(shown("HUD/PauseDialog")) << "then the key resumes, as it always did";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The back key (Escape, or a controller's B) takes one step back each press: a cell waiting for
// a key gives up, then the controls page goes, then the reset question, then the panel, and only
// then does the pause dialog let the level go on.
TEST_F(SettingsPanelFlow, TheBackKeyBacksOutOneStepAtATime) {
    openFromPause();
    const std::string controls = levelPanel + std::string("/Panel/Controls");
    tap(row(levelPanel, "ControlsButton"));
    ASSERT_TRUE(shown(controls));
    tap(controls + "/Page/ControlsPage/RowJump/Keyboard");
    // Read while the cell is waiting, so the comparison covers just the key press that follows.
    const std::string before = Settings::getString("Bindings");

    pressKey(KeyCode::Escape);
    EXPECT_TRUE(shown(controls)) << "the waiting cell gave up, nothing else";
    EXPECT_EQ(Settings::getString("Bindings"), before) << "Escape was not bound to the jump";

    // The pad button is held for one step and released for another, the same two steps pressKey
    // gives a key.
    input().setPadButton(PadButton::B, true);
    step();
    input().setPadButton(PadButton::B, false);
    step();
    EXPECT_FALSE(shown(controls)) << "the pad's B leaves the controls page";
    EXPECT_TRUE(shown(levelPanel + std::string("/Panel/Main")));

    tap(row(levelPanel, "ResetButton"));
    ASSERT_TRUE(shown(levelPanel + std::string("/ResetConfirm")));
    pressKey(KeyCode::Escape);
    EXPECT_FALSE(shown(levelPanel + std::string("/ResetConfirm"))) << "the question is answered no";
    EXPECT_TRUE(shown(levelPanel));
    // A reset would have deleted this key, as the test of the Yes button shows, so its value tells
    // that the question closed without wiping.
    EXPECT_EQ(PrefsManager::getFirstTimePlay(), "No") << "nothing was wiped";

    pressKey(KeyCode::Escape);
    EXPECT_FALSE(shown(levelPanel));
    EXPECT_TRUE(shown("HUD/PauseDialog"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    pressKey(KeyCode::Escape);
    EXPECT_FALSE(shown("HUD/PauseDialog"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingsPanelFlow, TheCloseButtonBringsThePauseDialogBackWithTheClockStopped) {
    openFromPause();
    const int clock = LevelsController::instence->levelsTime;
    pressSlider(row(levelPanel, "Sensitivity/Slider"), 0.8f);
    tap(row(levelPanel, "CloseButton"));
    stepSeconds(3);
    EXPECT_TRUE(shown("HUD/PauseDialog"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(LevelsController::instence->levelsTime, clock);
    // Both sides are read back and compared with each other, not with 0.8, because the press sets
    // whatever value lies under the mouse.
    EXPECT_FLOAT_EQ(UIController::instence->sensitivitySlider->value(), Settings::getFloat("Sensitivity"))
        << "the pause dialog's own slider shows what the panel set";
}

TEST_F(SettingsPanelFlow, TheControlsPageOpensInThePanelAndComesBack) {
    openFromMenu();
    tap(row(menuPanel, "ControlsButton"));
    // The two pages take turns: opening the controls hides the rows, and the back button swaps
    // them again.
    EXPECT_FALSE(shown(menuPanel + std::string("/Panel/Main")));
    EXPECT_TRUE(shown(menuPanel + std::string("/Panel/Controls")));
    tap(menuPanel + std::string("/Panel/Controls/BackButton"));
    EXPECT_TRUE(shown(menuPanel + std::string("/Panel/Main")));
    EXPECT_FALSE(shown(menuPanel + std::string("/Panel/Controls")));
}

TEST_F(SettingsPanelFlow, TheDataFolderShowsAndALongOneKeepsItsEnd) {
    openFromMenu();
    // The test's own folder is short enough to be shown whole, which sets the plain case against
    // the shortened one below.
    EXPECT_EQ(label(row(menuPanel, "DataFolder/Path")), dataDir.string());
    tap(row(menuPanel, "CloseButton"));

    const auto deep = dataDir / "a-rather-long-folder-name-for-the-games-own-files" / "and-another-one-below-it" /
                      "share" / "shatterhouse-saved-games";
    useSettingsStore(SettingsStore::open(deep));
    // The store in the new folder does not hold the answer SetUp wrote to the first one, so it is
    // given again before the menu opens.
    PrefsManager::setFirstTimePlay("No");
    openFromMenu();
    GameObject* path = object(row(menuPanel, "DataFolder/Path"));
    ASSERT_NE(path, nullptr);
    Text* text = path->getComponent<Text>();
    const std::string shownPath = text->text;
    EXPECT_NE(shownPath, deep.string());
    EXPECT_NE(shownPath.find("…"), std::string::npos) << shownPath;
    EXPECT_EQ(shownPath.substr(0, 4), deep.string().substr(0, 4)) << "the start stays";
    const std::string end = "/shatterhouse-saved-games";
    // The tail is cut by length: the ending has 25 bytes, so the last 25 bytes of the label must
    // equal it, slash included.
    EXPECT_EQ(shownPath.substr(shownPath.size() - end.size()), end) << "the end stays";
    const Rect box = path->getComponent<RectTransform>()->rect();
    // The rect is in scaled pixels and the text width is not, so the box is divided by its scale
    // first: a box 600 wide at scale 2 has room for 300.
    EXPECT_LE(text->preferredWidth(), box.width / path->getComponent<RectTransform>()->scaleFactor());
}

} // namespace
} // namespace sh::testing
