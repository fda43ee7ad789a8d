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

INSTANTIATE_TEST_SUITE_P(Publisher, ContinueAfterVideo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shielded" : "BehindThePrompt"; });

} // namespace
} // namespace sh::testing
