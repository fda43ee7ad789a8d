// The item tally's rows and the HUD texts refreshed every frame.
#include "runtime/core/log_setup.h"
#include "tests/level/level_world.h"

namespace sh::testing {
namespace {

// Drives the level's UI controller by hand and reads the results back from the Text components a
// player would see. The tally tests register and destroy items directly, while the HUD tests
// change the controller, player or weapons and then step a frame, since those texts are refreshed
// per frame. A row number is the order in which an item kind was first registered, so the helpers
// depend on the sequence of calls in each test.
class TallyHud : public LevelWorld {
protected:
    std::string rowName(int i) const {
        // Child i of the list is the row; inside it child 0 holds the name and child 1 the count.
        // Nothing here checks for null, so the row must already exist.
        return ui->itemListParent->transform().child(i)->child(0)->gameObject().getComponent<Text>()->text;
    }
    std::string rowCount(int i) const {
        return ui->itemListParent->transform().child(i)->child(1)->gameObject().getComponent<Text>()->text;
    }
    Color rowColor(int i) const {
        return ui->itemListParent->transform().child(i)->child(0)->gameObject().getComponent<Text>()->color;
    }
};

TEST_F(TallyHud, RowsCountDownAndTurnGreenAcrossWaves) {
    // The wave has three targets, yet the built level adds no rows of its own: the four
    // registrations below account for both rows.
    build({{3}});
    const int bottle = static_cast<int>(ItemId::bottle), cup = static_cast<int>(ItemId::cup);
    // Repeated registrations of one kind share a row: three bottles and a cup give two rows, with
    // counts 3 and 1.
    for (int i = 0; i < 3; ++i) ui->InitialiseItem(bottle);
    ui->InitialiseItem(cup);
    ASSERT_EQ(ui->itemListParent->transform().childCount(), 2);
    EXPECT_EQ(rowName(0), "瓶子");
    EXPECT_EQ(rowCount(0), "3");
    EXPECT_EQ(rowName(1), "杯子");
    EXPECT_EQ(rowCount(1), "1");

    ui->ItemDestroyed(bottle);
    ui->ItemDestroyed(bottle);
    EXPECT_EQ(rowCount(0), "1");
    // With one bottle left the name is not yet green; only the step from 1 to 0 recolours it.
    EXPECT_NE(rowColor(0).r, 0.0f);
    ui->ItemDestroyed(bottle);
    EXPECT_EQ(rowCount(0), "0");
    const Color green = rowColor(0);
    EXPECT_EQ(green.r, 0.0f);
    EXPECT_EQ(green.g, 1.0f);
    EXPECT_EQ(green.b, 0.0f);
    EXPECT_EQ(green.a, 1.0f);

    // The next wave brings two more bottles: the count rises, the name stays green.
    ui->InitialiseItem(bottle);
    ui->InitialiseItem(bottle);
    EXPECT_EQ(rowCount(0), "2");
    EXPECT_EQ(rowColor(0).g, 1.0f);
    EXPECT_EQ(rowColor(0).r, 0.0f);
    // Registering bottles again reused the finished entry, 0 + 2 = 2, instead of adding a third.
    EXPECT_EQ(ui->items().size(), 2u);
}

TEST_F(TallyHud, RegistrationLogsAndAKindWithoutARowIsSkipped) {
    build({{1}});
    LogCapture log;
    ui->InitialiseItem(static_cast<int>(ItemId::Desk));
    ui->InitialiseItem(static_cast<int>(ItemId::Desk));
    // No TV was registered, so this call has no row to update and must end in the error line
    // checked below, not in a crash.
    ui->ItemDestroyed(static_cast<int>(ItemId::TV));
    EXPECT_TRUE(log.contains(LogLevel::Debug, "Desk ItemId"));
    EXPECT_TRUE(log.contains(LogLevel::Debug, " Instantiate itemObjectRow"));
    EXPECT_TRUE(log.contains(LogLevel::Debug, " tempObject"));
    EXPECT_TRUE(log.contains(LogLevel::Debug, "2item count before text log"));
    EXPECT_TRUE(log.contains(LogLevel::Debug, "Destroyed after count"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "UIController: no tally row for item kind TV"));
}

TEST_F(TallyHud, HudShowsTheControllerAndTheKit) {
    build({{4}, {2}}, 10, 7, 3, 5);
    player->hp = 37.9f;
    weapons->left = 4;
    weapons->reserve = 20;
    controller->levelsHeadshot = 7;
    breakTarget();
    step();
    EXPECT_EQ(hud(ui->hudWaveText), "1");
    EXPECT_EQ(hud(ui->hudEnemyText), "3");
    EXPECT_EQ(hud(ui->playerHealthText), "37");
    EXPECT_EQ(hud(ui->ammoText), "4/20");
    // The text is what remains of the 5 headshots given to build, floored at zero: 5 - 7 shows 0,
    // and further down 5 - 3 shows 2.
    EXPECT_EQ(hud(ui->hudHeadshotText), "0");
    EXPECT_EQ(hud(ui->hudTimeText), "10");
    EXPECT_EQ(starsShown(), 3);

    controller->levelsHeadshot = 3;
    controller->levelsStar = 0;
    controller->wavesEnemy = -2;
    player->hp = -0.5f;
    step();
    EXPECT_EQ(hud(ui->hudHeadshotText), "2");
    // Unlike the headshots, the enemy count has no floor, so a negative value is shown as it is.
    // Health of 37.9 above loses its fraction instead of being rounded.
    EXPECT_EQ(hud(ui->hudEnemyText), "-2");
    EXPECT_EQ(hud(ui->playerHealthText), "0");
    EXPECT_EQ(starsShown(), 0);
}

TEST_F(TallyHud, TasksListOpensThePanelAndFreezesNextUpdate) {
    build({{1}});
    LogCapture log;
    ui->TasksList();
    EXPECT_TRUE(ui->ItemsList->activeSelf());
    // Opening the panel leaves the clock alone; the next update stops it. Closing the panel sets
    // it back to 1 at once, without a step.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    step();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.contains(LogLevel::Info, "publisher: interstitial after 0.000000 s"));
    ui->ItemsDialogueClose(ui->ItemsList.get());
    EXPECT_FALSE(ui->ItemsList->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
} // namespace sh::testing

namespace sh::testing {
namespace {

// A new wave is announced on screen for a moment, in the game's own words; the first wave is
// announced by the level-start dialog instead.
TEST_F(TallyHud, EachNewWaveIsAnnouncedForAMoment) {
    build({{1}, {1}, {1}});
    GameObject* shown = GameObject::create("WaveAnnouncement", &ui->gameObject());
    shown->setActive(false);
    ui->waveAnnouncement = shown->addComponent<Text>();
    step();
    ui->OnCLickLevelStart();
    step();
    ui->ItemsDialogueClose(ui->ItemsList.get());
    step();
    EXPECT_FALSE(shown->activeSelf());
    for (const char* expected : {"第 2 波", "第 3 波"}) {
        SCOPED_TRACE(expected);
        // Each wave holds a single target, so one break ends it: the first brings up wave 2, the
        // second wave 3. The text must be visible straight away, still there after 1 s and gone
        // after 1 + 2 = 3 s.
        breakTarget();
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_EQ(ui->waveAnnouncement->text, expected);
        stepSeconds(1);
        EXPECT_TRUE(shown->activeSelf()) << "long enough to read";
        stepSeconds(2);
        EXPECT_FALSE(shown->activeSelf()) << "and then out of the way";
    }
}

} // namespace
} // namespace sh::testing
