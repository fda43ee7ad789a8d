// The bot's hands, from a place where nothing is in sight: the player starts in the hallway
// behind the back door, so the bot has to walk to the doorway (the door swings open as it is
// walked into), where the room opens up, before it can see a target and break it. And a bot
// started on a scene with no level in it fails the run soon instead of waiting out its time.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "kit/autoplay/auto_player.h"
#include "platform/application.h"
#include "platform/physics.h"
#include "runtime/core/application_state.h"
#include "runtime/core/log_setup.h"
#include "tests/support/progress_world.h"

namespace sh::testing {
namespace {

class AutoPilotWalk : public ProgressWorld {
protected:
    void TearDown() override {
        ProgressWorld::TearDown();
        clearQuitRequest();
    }
};

TEST_F(AutoPilotWalk, LeavesAShutRoomAndBreaksWhatItFinds) {
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step();
    GameObject* player = GameObject::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // In the bedroom, its door shut: nothing of the first level is in sight.
    player->transform().setPosition({1.6f, 0.02f, -3.4f});
    LogCapture log;
    GameObject::create("AutoPlayer")->addComponent<AutoPlayer>();
    LevelsController* levels = LevelsController::instence.get();
    ASSERT_NE(levels, nullptr);
    const int targets = levels->wavesEnemy;
    for (int i = 0; i < 2000 && levels->wavesEnemy == targets && levels->levelsWave == 0; ++i) step();
    EXPECT_TRUE(levels->wavesEnemy < targets || levels->levelsWave > 0) << "nothing broken in 40 s";
    if (HasFailure())
        for (const std::string& line : log.texts(LogLevel::Info)) std::cerr << line << "\n";
    const Vector3 at = player->transform().position();
    EXPECT_TRUE(at.x < 0.9f || at.z > -1.0f) << "out of the bedroom, at " << at.x << ", " << at.z;
}

TEST_F(AutoPilotWalk, ASceneWithoutALevelFailsTheRunSoon) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::loadScene("Main"));
    GameObject::create("AutoPlayer")->addComponent<AutoPlayer>();
    for (int i = 0; i < 1000 && !Application::quitRequested(); ++i) step(); // 20 s at most
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 1);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"autoplay: no level to play in this scene after 10 s"});
}

// A lost level ends a run, unless the bot is told to play it again: then it takes the failure
// dialog's replay button and the level starts over, with a warning for the record.
struct LostLevel {
    const char* what;
    bool replayLost;
    bool ends;
};

const LostLevel lostLevels[] = {
    {"ends the run with 1", false, true},
    {"is played again", true, false},
};

TEST_F(AutoPilotWalk, ALostLevelEndsTheRunOrIsPlayedAgain) {
    for (const LostLevel& c : lostLevels) {
        SCOPED_TRACE(c.what);
        clearQuitRequest();
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step();
        LogCapture log;
        const Ref<GameObject> bot = GameObject::create("AutoPlayer");
        Object::dontDestroyOnLoad(bot.get());
        bot->addComponent<AutoPlayer>()->replayLost = c.replayLost;
        const Ref<LevelsController> lost = LevelsController::instence;
        ASSERT_TRUE(lost && UIController::instence);
        UIController::instence->GameOver("你需要更快");
        // Ten seconds for the bot to read the dialog and act on it.
        for (int i = 0; i < 500 && !Application::quitRequested() && LevelsController::instence == lost; ++i) step();
        EXPECT_EQ(Application::quitRequested(), c.ends);
        if (c.ends) {
            EXPECT_EQ(Application::exitCode(), 1);
            EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"autoplay: the level failed: 你需要更快"});
        } else {
            EXPECT_TRUE(LevelsController::instence && LevelsController::instence != lost) << "the level started over";
            EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
            EXPECT_TRUE(log.contains(LogLevel::Warning, "autoplay: level 0 lost (你需要更快); playing it again"));
        }
        if (bot) Object::destroy(bot.get());
        step();
    }
}

// A level the bot gets no result in within its time ends the run, unless lost levels are
// played again: then it pauses and takes the pause dialog's home button, for the map.
const LostLevel stalledLevels[] = {
    {"ends the run with 1", false, true},
    {"is left for the map", true, false},
};

TEST_F(AutoPilotWalk, ALevelWithoutAResultInTimeEndsTheRunOrIsLeftForTheMap) {
    for (const LostLevel& c : stalledLevels) {
        SCOPED_TRACE(c.what);
        clearQuitRequest();
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step();
        LogCapture log;
        const Ref<GameObject> bot = GameObject::create("AutoPlayer");
        Object::dontDestroyOnLoad(bot.get());
        auto* player = bot->addComponent<AutoPlayer>();
        player->replayLost = c.replayLost;
        player->throughMenus = true; // the run's watch on each screen is the menus' way of play
        player->giveUpAfter = 2;     // no level is cleared in two seconds
        const Ref<LevelsController> stalled = LevelsController::instence;
        ASSERT_TRUE(stalled);
        for (int i = 0; i < 500 && !Application::quitRequested() && LevelsController::instence == stalled; ++i) step();
        EXPECT_EQ(Application::quitRequested(), c.ends);
        if (c.ends) {
            EXPECT_EQ(Application::exitCode(), 1);
            EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"autoplay: stuck on the level for 2 s"});
        } else {
            auto inMain = [] { return SceneManager::activeScene() && SceneManager::activeScene()->name() == "Main"; };
            for (int i = 0; i < 250 && !inMain(); ++i) step();
            EXPECT_TRUE(inMain()) << "off to the map";
            EXPECT_FALSE(stalled) << "the level was left";
            EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
            EXPECT_TRUE(
                log.contains(LogLevel::Warning, "autoplay: no result in level 0 after 2 s; leaving it for the map"));
        }
        if (bot) Object::destroy(bot.get());
        step();
    }
}

} // namespace
} // namespace sh::testing
