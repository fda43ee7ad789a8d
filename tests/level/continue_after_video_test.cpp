// The continue after a rewarded video: game over froze the game, and the continue must start it
// again, or the refilled clock never ticks and the player stands frozen in the level. A second
// run of the clock fails the level for time, as the first did, not for a friendly's death.
#include "game/level/video_continue.h"
#include "game/monetisation/check_touch.h"
#include "runtime/services/logging_publisher.h"
#include "runtime/ui/ui_system.h"
#include "tests/level/level_world.h"

#include <memory>

namespace sh::testing {
namespace {

// Shielded players are frozen at game over at once; the others once the tap-to-fill prompt is full.
class ContinueAfterVideo : public LevelWorld, public ::testing::WithParamInterface<bool> {
protected:
    static LoggingPublisher* publisher() { return dynamic_cast<LoggingPublisher*>(&PublisherBridge::instance()); }
    void TearDown() override {
        PublisherBridge::install(nullptr);
        LevelWorld::TearDown();
    }
};

TEST_P(ContinueAfterVideo, RestartsTheFrozenGameAndItsClock) {
    auto bridge = std::make_unique<LoggingPublisher>();
    bridge->shielded = GetParam();
    PublisherBridge::install(std::move(bridge));
    build({{1}}, 5, 4, 2);
    step();
    ui->OnCLickLevelStart();
    step();
    ui->ItemsDialogueClose(ui->ItemsList.get());
    stepSeconds(6.5); // the five seconds run out
    ASSERT_TRUE(ui->gameOverDialog->activeSelf());
    if (!GetParam()) {
        step();
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(uiSystem()->tap("ChestTouch/TapArea"));
        stepSeconds(1.1);
        ASSERT_FALSE(CheckTouch::Instance->gameObject().activeInHierarchy());
    }
    ASSERT_EQ(Time::timeScale(), 0.0f) << "game over freezes the game";

    auto* video = GameObject::create("WatchVideo")->addComponent<VideoContinue>();
    video->ui = ui;
    video->Watch();
    video->Watch(); // pressed again while it plays
    EXPECT_TRUE(ui->gameOverDialog->activeSelf()) << "nothing happens before the video is done";
    ASSERT_TRUE(publisher()->reportDone(static_cast<int>(PublisherAdKind::RewardedVideo)));
    step();
    EXPECT_FALSE(video->waiting());
    EXPECT_FALSE(ui->gameOverDialog->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    const int left = controller->levelsTime;
    stepSeconds(1.5);
    EXPECT_EQ(controller->levelsTime, left - 1) << "the refilled clock ticks on";

    stepSeconds(6); // past both star marks again, and out of time
    ASSERT_TRUE(ui->gameOverDialog->activeSelf());
    EXPECT_EQ(ui->gameOverMessage->text, "你需要更快");
}

// A death early in a second leaves the clock's next tick waiting while the game stands frozen.
// The continue winds the clock up again; the waiting tick must not run on beside the new one.
TEST_F(ContinueAfterVideo, OneClockRunsAfterAContinue) {
    const struct {
        const char* mode;
        int limit, three, two, perSecond;
    } table[] = {{"countdown", 30, 7, 3, -1}, {"count-up", -1, 50, 60, +1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.mode);
        auto bridge = std::make_unique<LoggingPublisher>();
        bridge->shielded = true; // frozen the moment the game-over dialog opens
        PublisherBridge::install(std::move(bridge));
        build({{2}}, row.limit, row.three, row.two);
        step();
        ui->OnCLickLevelStart();
        step();
        ui->ItemsDialogueClose(ui->ItemsList.get());
        stepSeconds(2.1);
        controller->playerKilled();
        stepSeconds(0.6);
        ASSERT_TRUE(ui->gameOverDialog->activeSelf());
        ASSERT_EQ(Time::timeScale(), 0.0f);

        auto* video = GameObject::create("WatchVideo")->addComponent<VideoContinue>();
        video->ui = ui;
        video->Watch();
        ASSERT_TRUE(publisher()->reportDone(static_cast<int>(PublisherAdKind::RewardedVideo)));
        const int restarted = controller->levelsTime;
        stepSeconds(3.5);
        EXPECT_EQ(controller->levelsTime, restarted + 3 * row.perSecond) << "three seconds, three ticks";
        EXPECT_EQ(player->revived, 1);
        Object::destroy(controller->gameObject().parent()); // the next row plays a scene of its own
        Object::destroy(&video->gameObject());
        step();
    }
}

// Clearing the last wave with head shots still owed fails the level for good: the enemies who
// could give them are down, so no continue is offered; a death still offers one.
TEST_F(ContinueAfterVideo, NoContinueIsOfferedWhenTheHeadShotsCanNoLongerBeScored) {
    const struct {
        const char* failure;
        bool offered;
    } table[] = {{"death", true}, {"head shots owed", false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.failure);
        PublisherBridge::install(std::make_unique<LoggingPublisher>());
        build({{1}}, 30, 7, 3, 2);
        auto* video = ui->gameOverDialog->addComponent<VideoContinue>();
        video->ui = ui;
        GameObject* button = GameObject::create("WatchVideoButton", ui->gameOverDialog.get());
        video->button = button;
        step();
        ui->OnCLickLevelStart();
        step();
        ui->ItemsDialogueClose(ui->ItemsList.get());
        step();
        if (row.offered) {
            controller->playerKilled();
            stepSeconds(0.6);
        } else {
            breakTarget();
            ASSERT_EQ(ui->gameOverMessage->text, "Take 2 Enemy With Headshot");
        }
        ASSERT_TRUE(ui->gameOverDialog->activeSelf());
        EXPECT_EQ(button->activeSelf(), row.offered);
        video->Watch();
        EXPECT_EQ(publisher()->reportDone(static_cast<int>(PublisherAdKind::RewardedVideo)), row.offered);
        if (!row.offered) {
            ui->OnVideoComplete(); // however it is reached, the level does not reopen
            EXPECT_TRUE(ui->gameOverDialog->activeSelf());
            EXPECT_EQ(ui->gameOverMessage->text, "Take 2 Enemy With Headshot");
        } else {
            EXPECT_FALSE(ui->gameOverDialog->activeSelf());
        }
        Object::destroy(controller->gameObject().parent());
        step();
    }
}

INSTANTIATE_TEST_SUITE_P(Publisher, ContinueAfterVideo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shielded" : "BehindThePrompt"; });

} // namespace
} // namespace sh::testing
