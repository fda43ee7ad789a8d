// Completion pays and saves; the continue refills the clock; pause and the ways out.
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"
#include "runtime/core/log_setup.h"
#include "runtime/services/logging_publisher.h"
#include "tests/level/level_world.h"

#include <limits>
#include <memory>
#include <string>

namespace sh::testing {
namespace {

class LevelResults : public LevelWorld {
protected:
    void TearDown() override {
        PublisherBridge::install(nullptr);
        LevelWorld::TearDown();
    }
    LoggingPublisher& bridge(bool shielded) {
        auto owned = std::make_unique<LoggingPublisher>();
        owned->shielded = shielded;
        LoggingPublisher& b = *owned;
        PublisherBridge::install(std::move(owned));
        return b;
    }
    // A 120 s countdown worth 100 a star, 100 a head shot and 50 a friendly left alive.
    void buildLevel() {
        build({{1, 1}}, 120, 60, 30);
        step();
        level->rewardFor1HeadShot = 100;
        level->rewardFor1SavedFriendly = 50;
    }
};

TEST_F(LevelResults, CompletionPaysAndShowsTheUsedTime) {
    buildLevel();
    controller->levelsStar = 2;
    controller->levelsHeadshot = 3;
    controller->levelsTime = 70;
    ui->LevelComplete();
    EXPECT_EQ(PrefsManager::getTotalCash(), 550);
    EXPECT_EQ(ui->CashText->text, "550");
    EXPECT_EQ(ui->usedTimeText->text, "50 秒");
    EXPECT_EQ(ui->headshotText->text, "3");
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(0), "Completed");
    EXPECT_EQ(PrefsManager::getLevelsStars(0), 2);
    EXPECT_EQ(PrefsManager::getLevelBestTime(0), 50);
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(1), "Unlocked");
    EXPECT_TRUE(ui->levelCompleteDialog->activeSelf());
    EXPECT_TRUE(ui->playerLevelStar[1]->activeSelf());
    EXPECT_FALSE(ui->playerLevelStar[2]->activeSelf());
    // Unshielded, the tap-to-fill prompt stands in front; the game runs on behind it.
    step();
    ASSERT_TRUE(CheckTouch::Instance);
    EXPECT_TRUE(CheckTouch::Instance->gameObject().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelResults, AContinueRefillsTheClockAndCountsTheTimeBefore) {
    buildLevel();
    controller->levelsTime = 0;
    LevelsController::isGameOver = true;
    controller->levelsStar = 0;
    ui->OnVideoComplete();
    EXPECT_FALSE(LevelsController::isGameOver);
    EXPECT_EQ(controller->levelsStar, 1);
    EXPECT_EQ(ui->timeUsedBeforeVideo, 120);
    EXPECT_EQ(controller->levelsTime, 119); // refilled, and its first tick ran
    controller->levelsTime = 100;
    ui->LevelComplete();
    EXPECT_EQ(ui->usedTimeText->text, "140 秒");
}

TEST_F(LevelResults, StarsAndBestTimeAreStoredOnlyWhenBetter) {
    const struct {
        int storedStars, stars, storedBest, left, expectStars, expectBest;
    } table[] = {
        {3, 1, 30, 100, 3, 20}, // fewer stars keep the stored 3; a shorter time replaces 30
        {2, 3, 10, 100, 3, 10}, // more stars replace 2; a longer time keeps 10
    };
    for (const auto& row : table) {
        buildLevel();
        PrefsManager::setLevelsStars(0, row.storedStars);
        PrefsManager::setLevelBestTime(0, row.storedBest);
        controller->levelsStar = row.stars;
        controller->levelsTime = row.left;
        ui->LevelComplete();
        EXPECT_EQ(PrefsManager::getLevelsStars(0), row.expectStars);
        EXPECT_EQ(PrefsManager::getLevelBestTime(0), row.expectBest);
    }
}

TEST_F(LevelResults, ShieldedPlayersGetInterstitialsInsteadOfThePrompt) {
    bridge(true);
    buildLevel();
    LogCapture log;
    ui->OnCLickPause();
    EXPECT_TRUE(log.texts(LogLevel::Info).empty());
    ui->GameOver("你需要更快");
    EXPECT_EQ(Time::timeScale(), 0.0f); // frozen at once
    ui->LevelComplete();
    EXPECT_EQ(log.texts(LogLevel::Info).size(), 2u);

    bridge(false);
    log.clear();
    ui->OnCLickPause();
    EXPECT_TRUE(log.contains(LogLevel::Info, "publisher: interstitial after 0.000000 s"));
    EXPECT_TRUE(ui->pauseDialog->activeSelf());
}

// The reward's terms are each authored in range, but their sum and products need not be: the
// cash paid stops at the ends of a stored integer rather than wrapping to the other sign.
TEST_F(LevelResults, AnOversizedRewardSaturates) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    const struct {
        int perStar, stars, perHeadShot, headShots, balance, paid, expectBalance;
    } table[] = {
        {top, 3, 100, 0, 0, top, top},            // the star term alone is too big
        {top / 2, 2, top, 1, 0, top, top},        // two terms in range whose sum is not
        {top, -2, 0, 0, 0, bottom, bottom},       // stars lost below 0 in a count-up level
        {100, 3, 100, 2, top - 100, 500, top},    // a fair reward on a full balance
        {100, 2, 0, 0, bottom, 200, bottom + 200},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.perStar) + " x " + std::to_string(row.stars));
        buildLevel();
        Settings::setInt("PlayerTotalCash", row.balance);
        controller->levelsReward = row.perStar;
        controller->levelsStar = row.stars;
        level->rewardFor1HeadShot = row.perHeadShot;
        controller->levelsHeadshot = row.headShots;
        controller->levelsFriendly = 0;
        ui->LevelComplete();
        EXPECT_EQ(ui->CashText->text, std::to_string(row.paid));
        EXPECT_EQ(PrefsManager::getTotalCash(), row.expectBalance);
    }
}

// A stored level past the scene's list plays the last level; its results are that level's.
TEST_F(LevelResults, ResultsAreSavedUnderTheLevelThatWasPlayed) {
    levelsBefore = 1; // two levels; the built one, index 1, is the last
    PrefsManager::setCurrentLevel(7);
    build({{1}});
    step();
    ASSERT_TRUE(waveRoots[0]->activeInHierarchy()) << "the last level plays";
    controller->levelsStar = 2;
    controller->levelsTime = 4;
    ui->LevelComplete();
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(1), "Completed");
    EXPECT_EQ(PrefsManager::getLevelsStars(1), 2);
    EXPECT_EQ(PrefsManager::getLevelBestTime(1), 6);
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(2), "Unlocked");
    for (int stray : {7, 8}) {
        EXPECT_EQ(PrefsManager::getLevelCompleteStatus(stray), "Null") << stray;
        EXPECT_EQ(PrefsManager::getLevelsStars(stray), 0) << stray;
        EXPECT_EQ(PrefsManager::getLevelBestTime(stray), 0) << stray;
        EXPECT_EQ(PrefsManager::getCurrentLevelStatus(stray), "") << stray;
    }
}

// The tap-to-fill prompt's chest shows what the level gave: the stars held at completion, and
// none for a level lost.
TEST_F(LevelResults, ThePromptShowsTheStarsTheLevelGave) {
    const struct {
        bool won;
        int stars, shown;
    } table[] = {{true, 3, 3}, {true, 1, 1}, {true, -1, 0}, {false, 2, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.won ? "won with " : "lost with ") + std::to_string(row.stars));
        bridge(false);
        buildLevel();
        controller->levelsStar = row.stars;
        if (row.won)
            ui->LevelComplete();
        else
            ui->GameOver("你需要更快");
        step();
        ASSERT_TRUE(CheckTouch::Instance);
        GameObject& prompt = CheckTouch::Instance->gameObject();
        ASSERT_TRUE(prompt.activeInHierarchy());
        Transform* stars = prompt.transform().find("Panel/Stars");
        ASSERT_NE(stars, nullptr);
        ASSERT_EQ(stars->childCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stars->child(i)->gameObject().activeSelf(), i < row.shown) << i;
        prompt.setActive(false);
    }
    // Leaving the level leaves the shared prompt as its template has it, for the other screens.
    Object::destroy(&ui->gameObject());
    step();
    Transform* stars = CheckTouch::Instance->gameObject().transform().find("Panel/Stars");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stars->child(i)->gameObject().activeSelf()) << i;
}

// A stored level before the list plays the first; the next-level button follows on from it.
TEST_F(LevelResults, TheNextLevelFollowsTheLevelThatWasPlayed) {
    levelsBefore = 1; // two levels
    PrefsManager::setCurrentLevel(-3);
    build({{1}});
    step();
    ASSERT_TRUE(otherLevels[0]->activeSelf()) << "the first level plays";
    ui->OnCLickNextLevel();
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 1);
}

TEST_F(LevelResults, NextLevelAdvancesButNeverPastTheLastLevel) {
    levelsBefore = 1; // two levels; the built one is the last
    PrefsManager::setCurrentLevel(0);
    build({{1}});
    ui->OnCLickNextLevel();
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 1);
    ui->OnCLickNextLevel();
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
} // namespace sh::testing
