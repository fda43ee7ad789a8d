// The bot's way through the shipped menu scene, from the loading-game panel to the level it
// picks: which gun it buys for the cash it has, and which level it opens for the progress
// saved, and on through the tap-to-fill prompt into the level. And a menu it cannot get past
// ends the run with a line naming the screen.
#include "game/menus/level_selection.h"
#include "kit/autoplay/auto_player.h"
#include "platform/application.h"
#include "tests/menus/main_menu_world.h"

namespace sh::testing {
namespace {

class MenuPilotRun : public MainMenuWorld {
protected:
    AutoPlayer* startBot() {
        GameObject* o = GameObject::create("AutoPlayer");
        Object::dontDestroyOnLoad(o); // it plays on across scenes, as in the game
        auto* bot = o->addComponent<AutoPlayer>();
        bot->throughMenus = true;
        return bot;
    }
    // Steps until the bot has tapped a level on the map, or the run ended, or 30 s went by.
    bool stepUntilALevelIsPicked() {
        for (int i = 0; i < static_cast<int>(30 / frameTime); ++i) {
            if (shown("DialogCanvas/Loading")) return true;
            if (Application::quitRequested()) return false;
            step();
        }
        return false;
    }
};

struct ShopAndMap {
    const char* what;
    int cash;
    bool ownsSecondary1;
    bool level0Completed, level1Open, level1Completed;
    // Outcome:
    const char* owns; // the guns owned beyond the two every player has, after the visit
    int cashLeft;
    int selectedGun;
    int level;
};

const ShopAndMap cases[] = {
    {"a new player buys the cheapest gun of all, a secondary one", 5000, false, false, false, false, "secondary 1",
     3500, 1, 0},
    {"with that one owned, the cheapest primary it can afford, and plays with it", 4500, true, true, true, false,
     "primary 2, secondary 1", 500, 2, 1},
    {"too little cash buys nothing; the last open level when all are completed", 1000, false, true, false, false, "",
     1000, 1, 0},
    {"every open level completed: the last one", 0, false, true, true, true, "", 0, 1, 1},
};

std::string ownedGuns() {
    std::vector<std::string> owned;
    for (int gun = 2; gun <= 5; ++gun)
        if (PrefsManager::getGunStatus(gun) == PrefsManager::unLocked)
            owned.push_back("primary " + std::to_string(gun));
    if (PrefsManager::getSecondaryStatus(1) == PrefsManager::unLocked) owned.push_back("secondary 1");
    std::string out;
    for (const std::string& gun : owned) out += (out.empty() ? "" : ", ") + gun;
    return out;
}

TEST_F(MenuPilotRun, BuysWhatTheCashAffordsAndPicksTheNextLevel) {
    for (const ShopAndMap& c : cases) {
        SCOPED_TRACE(c.what);
        useSettingsStore(SettingsStore::openInMemory());
        PrefsManager::setFirstTimePlay(PrefsManager::no);
        PrefsManager::setGunStatus(1, PrefsManager::unLocked);
        PrefsManager::setSecondaryStatus(0, PrefsManager::unLocked);
        if (c.ownsSecondary1) PrefsManager::setSecondaryStatus(1, PrefsManager::unLocked);
        PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
        if (c.level0Completed) PrefsManager::setLevelCompleteStatus(0, PrefsManager::completed);
        if (c.level1Open) PrefsManager::setCurrentLevelStatus(1, PrefsManager::unLocked);
        if (c.level1Completed) PrefsManager::setLevelCompleteStatus(1, PrefsManager::completed);
        PrefsManager::setTotalCash(c.cash);
        LogCapture log;
        ASSERT_TRUE(SceneManager::loadScene("Main"));
        step();
        const Ref<AutoPlayer> bot = startBot();
        ASSERT_TRUE(stepUntilALevelIsPicked())
            << "the bot did not reach a level; errors: " << (errors(log).empty() ? "none" : errors(log).front());
        EXPECT_EQ(ownedGuns(), c.owns);
        EXPECT_EQ(PrefsManager::getTotalCash(), c.cashLeft);
        EXPECT_EQ(PrefsManager::getSelectedGun(), c.selectedGun);
        EXPECT_EQ(PrefsManager::getCurrentLevel(), c.level);
        // On through the tap-to-fill prompt into the level, so the next case starts clean.
        EXPECT_TRUE(stepUntilScene("Gameplay", 20));
        EXPECT_EQ(errors(log), std::vector<std::string>{});
        ASSERT_TRUE(bot);
        Object::destroy(&bot->gameObject());
        step();
    }
}

// A long run, every open level done: the bot goes round them in turn from the level last played,
// so none is left out however many levels it is asked for.
struct Replay {
    const char* what;
    int lastPlayed;
    int level;
};

const Replay replays[] = {
    {"the level after the first", 0, 1},
    {"the level after one in the middle", 1, 2},
    {"after the last open level, round to the first", 2, 0},
    {"a stored level past the open ones starts the round again", 7, 0},
};

TEST_F(MenuPilotRun, WithEveryOpenLevelCompletedPlaysThemInTurn) {
    for (const Replay& c : replays) {
        SCOPED_TRACE(c.what);
        useSettingsStore(SettingsStore::openInMemory());
        PrefsManager::setFirstTimePlay(PrefsManager::no);
        PrefsManager::setGunStatus(1, PrefsManager::unLocked);
        PrefsManager::setSecondaryStatus(0, PrefsManager::unLocked);
        for (int level = 0; level <= 2; ++level) {
            PrefsManager::setCurrentLevelStatus(level, PrefsManager::unLocked);
            PrefsManager::setLevelCompleteStatus(level, PrefsManager::completed);
        }
        PrefsManager::setCurrentLevel(c.lastPlayed);
        LogCapture log;
        ASSERT_TRUE(SceneManager::loadScene("Main"));
        step();
        const Ref<AutoPlayer> bot = startBot();
        ASSERT_TRUE(stepUntilALevelIsPicked())
            << "the bot did not reach a level; errors: " << (errors(log).empty() ? "none" : errors(log).front());
        EXPECT_EQ(PrefsManager::getCurrentLevel(), c.level);
        EXPECT_TRUE(stepUntilScene("Gameplay", 20));
        EXPECT_EQ(errors(log), std::vector<std::string>{});
        ASSERT_TRUE(bot);
        Object::destroy(&bot->gameObject());
        step();
    }
}

TEST_F(MenuPilotRun, AMenuThatDoesNotAnswerEndsTheRunNamingIt) {
    LogCapture log;
    openMain();
    MainUIController::Instance()->mainCanvas->interactable = false;
    startBot()->stuckAfter = 3;
    for (int i = 0; i < static_cast<int>(10 / frameTime) && !Application::quitRequested(); ++i) step();
    ASSERT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 1);
    EXPECT_EQ(errors(log), std::vector<std::string>{"autoplay: stuck on the main menu for 3 s"});
}

} // namespace
} // namespace sh::testing
