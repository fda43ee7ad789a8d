// Delayed calls and timed sequences on game time, real time, frames and fixed steps.
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// Records what delayed calls and sequences do as a list of short strings, so a test can compare
// both what ran and in which order. The fixture puts one such component on an object named
// "Clock"; each test schedules work on it, moves the world on by frames of 0.02 s, then reads the
// list or the scheduler's sequence count. Delayed calls find their target by its reflected name,
// while sequences are coroutines handed to startSequence, which runs them up to their first wait
// before it returns.
class Timed : public Behaviour {
public:
    std::vector<std::string> events;
    // Time is logged in rounded hundredths of a second, so float error does not show: a call at
    // 0.1 s gives "tick@10".
    void Tick() { events.push_back("tick@" + std::to_string(std::lround(Time::time() * 100))); }
    void Again() {
        events.push_back("again");
        // Asks for itself by name from inside its own call, so the request is made while the
        // scheduler is running delayed calls.
        invoke("Again", 0);
    }
    // Passes through each kind of wait in turn; every line is logged only after the wait before it
    // has ended, so the last event tells where the sequence stands.
    Sequence steps(float gap) {
        events.push_back("begin");
        co_await wait(gap);
        events.push_back("waited");
        co_await nextFrame();
        events.push_back("next frame");
        co_await waitRealtime(gap);
        events.push_back("realtime");
        co_await inner();
        events.push_back("end");
    }
    Sequence inner() {
        events.push_back("inner");
        co_await nextFixedStep();
        events.push_back("inner fixed");
    }
    Sequence forever(std::string label) {
        for (;;) {
            // Logs before it waits, so starting it gives one line at once and another after each
            // 0.1 s.
            events.push_back(label);
            co_await wait(0.1f);
        }
    }
    // Switches its own object off between two waits, inside an awaited sequence.
    Sequence selfStop() {
        co_await inner();
        events.push_back("switching off");
        // Switching off does not cut the running code short: the next line still runs, and the
        // sequence is dropped at the wait after it.
        gameObject().setActive(false);
        events.push_back("rest of the step");
        co_await wait(0.1f);
        events.push_back("never");
    }
    Sequence waitFor(AsyncOperation op) {
        co_await op;
        events.push_back("operation done");
    }
    // Each level awaits the next and none waits on anything: the whole chain runs, in and out,
    // inside the call that starts it.
    Sequence nested(int depth) {
        // The count goes up on the way out, deepest level first; nested(2) passes depths 2, 1 and
        // 0 and leaves levelsDone at 3.
        if (depth > 0) co_await nested(depth - 1);
        ++levelsDone;
    }
    int levelsDone = 0;
    // invoke() can reach only the names listed here; "Tock" is absent, which is what the
    // unknown-method test relies on.
    static void reflect(Reflection<Timed>& r) { r.method("Tick", &Timed::Tick).method("Again", &Timed::Again); }
};
SH_REFLECT(Timed);

class Timing : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        timed = GameObject::create("Clock")->addComponent<Timed>();
    }
    // Not owned by the fixture. Tests that destroy the component or its object look at the
    // scheduler or find the object by name afterwards, and do not follow this pointer again.
    Timed* timed = nullptr;
    int count(const std::string& e) const {
        return static_cast<int>(std::count(timed->events.begin(), timed->events.end(), e));
    }
};

TEST_F(Timing, DelayedCallRunsAfterItsGameTime) {
    timed->invoke("Tick", 0.1f);
    // Four frames bring the clock to 0.08 s, short of the 0.1 s delay; the single step below
    // reaches 0.10 s.
    stepSeconds(0.08);
    EXPECT_TRUE(timed->events.empty());
    EXPECT_TRUE(timed->isInvoking("Tick"));
    step(1);
    EXPECT_EQ(timed->events, std::vector<std::string>{"tick@10"});
    EXPECT_FALSE(timed->isInvoking("Tick"));
}

TEST_F(Timing, FrozenTimeHoldsDelayedCallsAndWaits) {
    timed->invoke("Tick", 0.1f);
    timed->startSequence(timed->steps(0.1f));
    Time::setTimeScale(0);
    // Five real seconds pass with no game time, so both 0.1 s delays still have their full length
    // left.
    stepSeconds(5);
    EXPECT_EQ(timed->events, std::vector<std::string>{"begin"});
    Time::setTimeScale(1);
    stepSeconds(0.1);
    // Both fall due in the same frame, and the delayed call must come before the sequence.
    // "tick@10" also shows that the frozen seconds were not added to game time.
    EXPECT_EQ(timed->events, (std::vector<std::string>{"begin", "tick@10", "waited"}));
}

TEST_F(Timing, RealtimeWaitsRunWhileFrozen) {
    timed->startSequence(timed->steps(0.1f));
    // Six frames: the game-time wait ends at 0.10 s, the next-frame wait at 0.12 s, and the
    // realtime wait begins there.
    stepSeconds(0.12);
    ASSERT_EQ(count("next frame"), 1);
    Time::setTimeScale(0);
    stepSeconds(0.12);
    EXPECT_EQ(count("realtime"), 1);
    EXPECT_EQ(count("inner fixed"), 0) << "no fixed steps while frozen";
    Time::setTimeScale(1);
    // With time moving again a fixed step can come, which ends inner() and then steps().
    step(2);
    EXPECT_EQ(timed->events.back(), "end");
}

TEST_F(Timing, ZeroDelayCallAskingAgainRunsOncePerFrame) {
    timed->invoke("Again", 0);
    step(3);
    // A zero-delay call made during a frame waits for the next one; run in the same frame, it
    // would ask again without end.
    EXPECT_EQ(count("again"), 3);
}

TEST_F(Timing, CancelledAndRepeatingCalls) {
    timed->invokeRepeating("Tick", 0.1f, 0.2f);
    stepSeconds(0.5);
    // The first delay is 0.1 s and the interval 0.2 s, which gives 0.1, 0.3 and 0.5 s.
    EXPECT_EQ(timed->events, (std::vector<std::string>{"tick@10", "tick@30", "tick@50"}));
    timed->cancelInvoke("Tick");
    stepSeconds(1);
    EXPECT_EQ(timed->events.size(), 3u);
}

TEST_F(Timing, DelayedCallNeverRunsOnADestroyedComponent) {
    timed->invoke("Tick", 0.1f);
    // Only the component goes; "Clock" itself stays, so it can still be found below.
    Object::destroy(timed);
    stepSeconds(1);
    EXPECT_EQ(GameObject::find("Clock")->getComponent<Timed>(), nullptr);
    // Nothing ran: a call on freed memory would show under the sanitizers, not here.
}

TEST_F(Timing, UnknownMethodIsAnErrorLine) {
    LogCapture log;
    timed->invoke("Tock", 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "invoke: \"Timed\" on \"Clock\" has no method \"Tock\""));
}

TEST_F(Timing, DeactivationEndsSequencesUnresumed) {
    timed->startSequence(timed->forever("a"));
    timed->startSequence(timed->forever("b"));
    stepSeconds(0.1);
    EXPECT_EQ(count("a"), 2);
    EXPECT_EQ(count("b"), 2);
    timed->gameObject().setActive(false);
    // No frame is stepped in between: the sequences end inside setActive(false).
    EXPECT_EQ(world->scheduler.sequenceCount(), 0u);
    timed->gameObject().setActive(true);
    stepSeconds(1);
    EXPECT_EQ(count("a"), 2) << "a deactivated object's sequences are over for good";
}

TEST_F(Timing, SequenceSwitchingItsObjectOffEndsAtItsNextWait) {
    timed->startSequence(timed->selfStop());
    stepSeconds(1);
    EXPECT_EQ(timed->events, (std::vector<std::string>{"inner", "inner fixed", "switching off", "rest of the step"}));
    EXPECT_EQ(world->scheduler.sequenceCount(), 0u);
}

TEST_F(Timing, KilledWhileInsideAnAwaitedSequence) {
    timed->startSequence(timed->steps(0.1f));
    stepSeconds(0.3); // now waiting in realtime or inner
    Object::destroy(&timed->gameObject());
    step(1);
    EXPECT_EQ(world->scheduler.sequenceCount(), 0u);
}

// The scheduler hands over from one awaited sequence to the next from its own loop: a chain far
// deeper than the stack could hold as nested calls still runs, in one go.
TEST_F(Timing, DeepChainOfAwaitedSequencesRunsAtOnce) {
    constexpr int depth = 200000;
    timed->startSequence(timed->nested(depth));
    // Depths 200000 down to 0 count once each, hence the extra one, and no frame is stepped before
    // the check.
    EXPECT_EQ(timed->levelsDone, depth + 1);
    EXPECT_EQ(world->scheduler.sequenceCount(), 0u);
}

TEST_F(Timing, DisablingTheBehaviourKeepsItsSequences) {
    timed->startSequence(timed->forever("a"));
    // Unlike setActive(false) on the object, this leaves the sequence running: one line at the
    // start, one at 0.1 s.
    timed->setEnabled(false);
    stepSeconds(0.1);
    EXPECT_EQ(count("a"), 2);
}

TEST_F(Timing, DestroyEndsSequencesAndInactiveObjectsStartNone) {
    timed->startSequence(timed->forever("a"));
    Object::destroy(&timed->gameObject());
    step(1);
    EXPECT_EQ(world->scheduler.sequenceCount(), 0u);

    LogCapture log;
    auto* sleeper = GameObject::create("Sleeper")->addComponent<Timed>();
    sleeper->gameObject().setActive(false);
    sleeper->startSequence(sleeper->forever("z"));
    // Calling forever() only creates the sequence; its first line would be logged once it was
    // started, and the start is refused.
    EXPECT_TRUE(sleeper->events.empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot start a sequence on \"Sleeper\": the object is inactive"));
}

TEST_F(Timing, SequenceAwaitsAnOperation) {
    // The test keeps a share of the state so that it can finish the operation itself by setting
    // done.
    auto state = std::make_shared<AsyncOperationState>();
    timed->startSequence(timed->waitFor(AsyncOperation(state)));
    step(3);
    EXPECT_EQ(count("operation done"), 0);
    state->done = true;
    step(1);
    EXPECT_EQ(count("operation done"), 1);
}

TEST_F(Timing, ClockFieldsUnderAFixedFrameTime) {
    stepSeconds(1);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 50);
    EXPECT_NEAR(Time::deltaTime(), 0.02, 1e-6);
    Time::setTimeScale(0.5f);
    step(1);
    EXPECT_NEAR(Time::deltaTime(), 0.01, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02, 1e-6);
    // 51 frames of 0.02 s make 1.02 s; the half-speed frame counts in full on the unscaled clocks.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.02, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.02, 1e-5);
}

TEST_F(Timing, FixedStepsFollowScaledTime) {
    class Stepper : public Behaviour {
    public:
        int steps = 0;
        float dt = 0;
        void fixedUpdate() override {
            ++steps;
            // Inside fixedUpdate the delta is the fixed step of 0.02 s, not the 0.1 s of the frame
            // that caused it.
            dt = Time::deltaTime();
        }
    };
    auto* s = GameObject::create("S")->addComponent<Stepper>();
    world->frame(0.1);
    EXPECT_EQ(s->steps, 5);
    EXPECT_FLOAT_EQ(s->dt, 0.02f);
    Time::setTimeScale(0);
    world->frame(0.1);
    EXPECT_EQ(s->steps, 5);
    Time::setTimeScale(1);
    world->frame(10.0); // a long stall is capped, not replayed in full
    // Replayed in full, 10 s would be 500 steps of 0.02 s; fewer than 20 may be added.
    EXPECT_LT(s->steps, 5 + 20);
}

} // namespace
} // namespace sh::testing
