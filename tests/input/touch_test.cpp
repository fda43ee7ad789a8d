// Fingers through their phases: deltas since the previous report, stable order, quick taps
// that start and end between two frames, and the mouse standing in for finger 0.
#include "tests/input/input_world.h"

namespace sh::testing {
namespace {

using Phase = TouchPhase;

// Checks touches by calling scripted->touch() and then step(), since a report shows up in Input
// only once a frame has run. order() lists finger ids in the sequence Input gives them, which is
// also the index getTouch() takes.
class Touches : public InputWorld {
protected:
    std::vector<int> order() const {
        std::vector<int> ids;
        for (const Touch& t : Input::touches()) ids.push_back(t.fingerId);
        return ids;
    }
};

TEST_F(Touches, OneFingerBeganMovedStationaryEnded) {
    struct Expect {
        Phase phase;
        Vector2 position, delta;
        float deltaTime;
    };
    scripted->touch(0, Phase::Began, {100, 200});
    step();
    const std::vector<Expect> frames = {
        {Phase::Began, {100, 200}, {0, 0}, 0},
        {Phase::Moved, {110, 190}, {10, -10}, 0.02f},
        {Phase::Stationary, {110, 190}, {0, 0}, 0.02f},
        {Phase::Ended, {115, 190}, {5, 0}, 0.02f},
    };
    // Each pass checks frame i, then queues the report for frame i + 1. Nothing is queued at i ==
    // 1, which is what makes frame 2 Stationary. The step() at i == 3 takes the ended finger away,
    // so the count afterwards is 0.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::getTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, frames[i].phase);
        EXPECT_EQ(t.position, frames[i].position);
        EXPECT_EQ(t.deltaPosition, frames[i].delta);
        // A finger that has just begun has no earlier report, so its delta time is 0; after that
        // it is one frame, 0.02 s.
        EXPECT_NEAR(t.deltaTime, frames[i].deltaTime, 1e-6);
        if (i == 0) scripted->touch(0, Phase::Moved, {110, 190});
        if (i == 2) scripted->touch(0, Phase::Ended, {115, 190});
        step();
    }
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, OrderIsTheOrderFingersWentDown) {
    scripted->touch(3, Phase::Began, {10, 10});
    step();
    scripted->touch(1, Phase::Began, {20, 20});
    // Fingers 1 and 2 go down within the same frame, so the order of the calls decides between
    // them.
    scripted->touch(2, Phase::Began, {30, 30});
    step();
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    scripted->touch(1, Phase::Moved, {25, 20}); // movement does not reorder
    scripted->touch(3, Phase::Ended, {10, 10});
    step();
    // An ended finger keeps its place for the frame that reports the end, so indexes do not shift
    // under code reading that frame.
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Ended);
    scripted->touch(3, Phase::Began, {40, 40}); // back down: now the newest
    step();
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Input::getTouch(2).phase, Phase::Began);
}

TEST_F(Touches, ATapBetweenTwoFramesIsSeenAndCounted) {
    scripted->touch(0, Phase::Began, {50, 50});
    // The end is queued before any frame has seen the beginning, so it is held over: one frame
    // shows Began, the next Ended.
    scripted->touch(0, Phase::Ended, {50, 50});
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Began);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Ended);
    step(3);
    // This press comes a few frames after the tap and about 5 pixels away (5 across, 2 down), near
    // enough in time and place to count as the second tap.
    scripted->touch(0, Phase::Began, {55, 52});
    step();
    EXPECT_EQ(Input::getTouch(0).tapCount, 2);
    scripted->touch(0, Phase::Ended, {55, 52});
    // The end and a full second of frames pass here, so the next press at the very same spot
    // starts again from a count of 1.
    stepSeconds(1);
    scripted->touch(0, Phase::Began, {55, 52}); // too late for a double tap
    step();
    EXPECT_EQ(Input::getTouch(0).tapCount, 1);
}

TEST_F(Touches, OutOfRangeIsAnErrorNotACrash) {
    LogCapture log;
    Touch t = Input::getTouch(2);
    // A bad index gives back a default Touch, whose finger id 0 is also a valid id, so the logged
    // error is what tells the two apart.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"Input::getTouch(2): there are 0 touches"});
}

TEST_F(Touches, MouseAsFinger) {
    scripted->setMousePosition({50, 60});
    scripted->setMouseButton(0, true);
    step();
    EXPECT_EQ(Input::touchCount(), 0) << "off unless asked for";
    // Let go before the option is turned on, so the press below is a fresh one and starts a new
    // touch.
    scripted->setMouseButton(0, false);
    step();

    Input::setMouseAsFinger(true);
    scripted->setMouseButton(0, true);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Began);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(50, 60));
    scripted->setMousePosition({70, 60});
    step();
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(20, 0));
    step();
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Stationary);
    scripted->setMouseButton(0, false);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0)) << "the mouse still reads as a mouse";
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
} // namespace sh::testing
