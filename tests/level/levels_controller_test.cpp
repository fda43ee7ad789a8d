// The level controller: setup from the saved progress, the two clocks with their stars, wave
// progress, completion and the failures, and the kit's reports.
#include "game/progress/prefs_manager.h"
#include "tests/level/level_world.h"

#include <memory>

namespace sh::testing {
namespace {

// Tests enter at different stages: build() alone covers setup, one step() more opens the start
// dialog, and startClock() is needed only where seconds must tick. Wave and kill reports work
// without a running clock.
class LevelsControllerTest : public LevelWorld {
protected:
    // Closes the start dialog and then the item tally, as a player does: the first tick
    // runs at once, the rest once the tally has been closed.
    void startClock() {
        ui->OnCLickLevelStart();
        step(); // the freeze lands on this update
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Time::timeScale(), 0.0f);
        ui->ItemsDialogueClose(ui->ItemsList.get());
        // The half-second offset keeps each later whole-second step well away from a tick, so
        // stepSeconds(1) runs exactly one.
        stepSeconds(0.5); // now half-way between two ticks
    }
    std::string message() const { return ui->gameOverMessage->text; }
    bool gameOverShown() const { return ui->gameOverDialog->activeSelf(); }
};

// Everything checked before step() happens during activation; only the start dialog waits for the
// first update.
TEST_F(LevelsControllerTest, SetupPlaysTheStoredLevelWithTheStoredGun) {
    PrefsManager::setSelectedGun(2);
    PrefsManager::setCurrentLevel(1);
    levelsBefore = 1;
    build({{3}, {2, 1}, {1, 2}});

    EXPECT_EQ(weapons->first, 2);
    EXPECT_EQ(weapons->scope->sprite.recipe, "scope-2");
    EXPECT_FALSE(otherLevels[0]->activeSelf());
    EXPECT_EQ(controller->currentLevel.get(), level);
    EXPECT_TRUE(waveRoots[0]->activeSelf());
    EXPECT_FALSE(waveRoots[1]->activeSelf());
    EXPECT_EQ(controller->wavesEnemy, 3);
    // The friendlies are the level's total, 0 + 1 + 2, while wavesEnemy above counts the first
    // wave alone.
    EXPECT_EQ(controller->levelsFriendly, 3);
    EXPECT_EQ(controller->levelsTime, 10);
    EXPECT_EQ(controller->levelsReward, 100);
    EXPECT_FALSE(ui->levelsStartDialog->activeSelf());
    step();
    EXPECT_TRUE(ui->levelsStartDialog->activeSelf());
    EXPECT_EQ(ui->startLevelText->text, "break them all");
}

// The list has one entry, so stored index 5 falls back to index 0 instead of reading past the end.
TEST_F(LevelsControllerTest, AStoredLevelPastTheListPlaysTheLastOne) {
    PrefsManager::setCurrentLevel(5);
    build({{1}});
    EXPECT_EQ(controller->currentLevel.get(), level);
}

TEST_F(LevelsControllerTest, CountdownLosesStarsAtItsThresholdsAndFailsAfterZero) {
    build({{1}}, 10, 7, 3);
    step();
    startClock();
    EXPECT_EQ(controller->levelsTime, 9);
    // A star goes on the tick that finds the clock at a threshold, so the loss shows one second
    // lower: 7 still has 3 stars and 6 has 2; 3 still has 2 and 2 has 1.
    const struct {
        int time, stars;
    } afterSecond[] = {{8, 3}, {7, 3}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 1}};
    for (const auto& expected : afterSecond) {
        stepSeconds(1);
        EXPECT_EQ(controller->levelsTime, expected.time);
        EXPECT_EQ(controller->levelsStar, expected.stars) << "at " << expected.time;
    }
    // Reaching 0 is not yet a failure. The tick that finds the clock already at 0 ends the level.
    EXPECT_FALSE(gameOverShown());
    stepSeconds(1);
    EXPECT_TRUE(LevelsController::isGameOver);
    EXPECT_TRUE(gameOverShown());
    EXPECT_EQ(message(), "你需要更快");
}

TEST_F(LevelsControllerTest, EqualThresholdsOnlyDropToOneStar) {
    build({{1}}, 6, 4, 4);
    step();
    startClock();
    // The tick that reads 4 leaves 3 on the clock. It meets both thresholds but takes a single
    // star, so 3 stars become 2 and not 1.
    stepSeconds(2); // ticks read 5 and 4
    EXPECT_EQ(controller->levelsStar, 2);
}

// The star loss depends on a friendly being left: two friendlies take the stars from 3 to 1, and
// the third report is ignored.
TEST_F(LevelsControllerTest, FriendlyKillsCostStarsWhileFriendliesRemain) {
    build({{1, 2}});
    controller->friendlyKilled();
    EXPECT_EQ(controller->levelsStar, 2);
    EXPECT_EQ(controller->levelsFriendly, 1);
    controller->friendlyKilled();
    controller->friendlyKilled(); // none left: nothing changes
    EXPECT_EQ(controller->levelsStar, 1);
    EXPECT_EQ(controller->levelsFriendly, 0);
}

TEST_F(LevelsControllerTest, CountdownFailsOnTheTickAfterTheLastStarGoes) {
    build({{1, 3}});
    step();
    startClock();
    // Three kills bring the stars from 3 to 0, but the kill reports do not end the level
    // themselves. The clock notices on its next tick, so it has to be running.
    for (int i = 0; i < 3; ++i) controller->friendlyKilled();
    EXPECT_FALSE(gameOverShown());
    stepSeconds(1);
    EXPECT_EQ(message(), "尽量不要随意打人");
    EXPECT_TRUE(LevelsController::isGameOver);
}

TEST_F(LevelsControllerTest, FreeTimeCountsUpAndNeverFails) {
    // The limit of -1 selects the count-up level. Its second threshold, 50, lies far beyond the
    // seven seconds played, so only the one at 2 costs a star.
    build({{1, 4}}, -1, 2, 50);
    step();
    startClock();
    for (int i = 0; i < 4; ++i) controller->friendlyKilled();
    stepSeconds(6);
    EXPECT_EQ(controller->levelsTime, 7);
    // Stars are not held at zero: 3 - 4 = -1, and the threshold makes it -2.
    EXPECT_EQ(controller->levelsStar, -2); // four friendly kills, then the threshold at 2
    EXPECT_FALSE(gameOverShown());
}

TEST_F(LevelsControllerTest, WavesFollowEachOtherAndTheLevelCompletesLater) {
    build({{2}, {1}});
    step();
    breakTarget();
    EXPECT_EQ(controller->levelsWave, 0);
    breakTarget();
    EXPECT_EQ(controller->levelsWave, 1);
    // The count is reloaded from the second wave's own number of targets.
    EXPECT_EQ(controller->wavesEnemy, 1);
    EXPECT_TRUE(waveRoots[0]->activeSelf()); // the cleared wave stays
    EXPECT_TRUE(waveRoots[1]->activeSelf());
    breakTarget();
    EXPECT_TRUE(LevelsController::isLevelComplete);
    // The completion flag is set at once, but the dialog follows between 1.4 and 1.6 seconds
    // later, so code that reads the flag runs before the results appear.
    stepSeconds(1.4);
    EXPECT_FALSE(ui->levelCompleteDialog->activeSelf());
    stepSeconds(0.2);
    EXPECT_TRUE(ui->levelCompleteDialog->activeSelf());
}

// The level asks for 2 head shots and none was made, so clearing the last wave shows a message and
// leaves both end flags false.
TEST_F(LevelsControllerTest, OwedHeadShotsFailTheLastWaveWithoutGameOver) {
    build({{1}}, 10, 7, 3, 2);
    step();
    breakTarget();
    EXPECT_EQ(message(), "Take 2 Enemy With Headshot");
    EXPECT_FALSE(LevelsController::isGameOver);
    EXPECT_FALSE(LevelsController::isLevelComplete);
}

TEST_F(LevelsControllerTest, ReportsAfterTheLastWaveChangeNothing) {
    build({{1}});
    step();
    breakTarget();
    // breakTarget() lowers the count whatever state the level is in, so these calls drive it below
    // zero. The wave index must stay at 1 and the pending completion must still arrive.
    breakTarget();
    breakTarget();
    controller->enemyKilled();
    EXPECT_EQ(controller->levelsWave, 1);
    stepSeconds(2);
    EXPECT_TRUE(ui->levelCompleteDialog->activeSelf());
}

TEST_F(LevelsControllerTest, KitReports) {
    build({{2}});
    step();
    controller->headHit();
    EXPECT_EQ(controller->levelsHeadshot, 1);
    EXPECT_TRUE(ui->headShotEffect->activeSelf());
    controller->enemyKilled();
    EXPECT_EQ(controller->wavesEnemy, 1);
    // The flag is set immediately and the dialog opens about half a second later. The second
    // report must not upset that.
    controller->playerKilled();
    controller->playerKilled();
    EXPECT_TRUE(LevelsController::isGameOver);
    stepSeconds(0.4);
    EXPECT_FALSE(gameOverShown());
    stepSeconds(0.2);
    EXPECT_EQ(message(), "下次做好准备");
}

TEST_F(LevelsControllerTest, WipeDeletesTheStoreAtSetup) {
    PrefsManager::setTotalCash(900);
    // Uses a bare controller instead of build(), because the wipe flag has to be set before
    // activation runs setup. It also shows that setup copes with no levels and no HUD.
    GameObject* holder = GameObject::create("Holder");
    holder->setActive(false);
    auto* c = holder->addComponent<LevelsController>();
    c->isClearSavedSettings = true;
    holder->setActive(true);
    EXPECT_EQ(PrefsManager::getTotalCash(), 0);
}

} // namespace
} // namespace sh::testing
