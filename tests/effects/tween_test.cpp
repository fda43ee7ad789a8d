// Tweens: once versus ping-pong, delay and start value, game time versus unscaled time, the
// curves' end points, and targets that go away.
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

using Tween = TestWorld;

// Starts tweens on fresh objects, advances TestWorld's clock by known amounts and compares the
// transform or alpha with the value worked out for that moment. A tween is set up by chaining
// calls on its TweenHandle, which can still be asked or cancelled after the tween is over. The
// last tests check the ease curves directly and what happens with destroyed targets, a bad axis
// and a zero duration.
TEST_F(Tween, OncePlaysToTheEndAndStaysPingPongComesBackAndKeepsGoing) {
    GameObject* once = GameObject::create("Once");
    GameObject* loop = GameObject::create("Loop");
    TweenHandle a = Tweens::scale(*once, Vector3(2), 1).setLoopOnce();
    TweenHandle b = Tweens::scale(*loop, Vector3(2), 1).setLoopPingPong();

    stepSeconds(0.5);
    EXPECT_NEAR(once->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(loop->transform().localScale().x, 1.5f, 1e-3f);
    stepSeconds(0.5);
    EXPECT_NEAR(once->transform().localScale().x, 2, 1e-4f);
    EXPECT_FALSE(a.running());
    stepSeconds(0.5);
    EXPECT_NEAR(once->transform().localScale().x, 2, 1e-4f);
    EXPECT_NEAR(loop->transform().localScale().x, 1.5f, 1e-3f);
    stepSeconds(0.5);
    EXPECT_NEAR(loop->transform().localScale().x, 1, 1e-3f);
    // The loop takes 2 s out and back. This reaches 5.5 s, which is 1.5 s into the third round, so
    // it is half way back at 1.5.
    stepSeconds(3.5);
    EXPECT_NEAR(loop->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_TRUE(b.running());
    // A ping-pong does not finish by itself, and cancelling must free the object at once, with no
    // step in between.
    b.cancel();
    EXPECT_FALSE(Tweens::isTweening(*loop));
}

TEST_F(Tween, DelayHoldsStillAndTheStartValueIsTakenWhenItEnds) {
    GameObject* o = GameObject::create("Mover");
    Tweens::move(*o, {10, 0, 0}, 1).setDelay(1);
    stepSeconds(0.5);
    // Moved by someone else during the wait: the tween starts from there.
    o->transform().setPosition({4, 0, 0});
    stepSeconds(0.5);
    EXPECT_NEAR(o->transform().position().x, 4, 1e-3f);
    // Half way from 4 to 10 is 7. A start value taken when the tween was created would give 5.
    stepSeconds(0.5);
    EXPECT_NEAR(o->transform().position().x, 7, 1e-3f);

    auto* group = GameObject::create("Panel")->addComponent<CanvasGroup>();
    Tweens::alpha(group->gameObject(), 1, 1).setFrom(0);
    step();
    // One step is 0.02 s, so a one-second fade from 0 has covered 0.02. Without setFrom the
    // group's own alpha would be the start.
    EXPECT_NEAR(group->alpha, 0.02f, 1e-4f);
}

TEST_F(Tween, GameTimeStopsAtTimeScaleZeroUnscaledDoesNot) {
    GameObject* game = GameObject::create("Game");
    GameObject* real = GameObject::create("Real");
    Tweens::rotateAround(*game, worldUp, 90, 1);
    Tweens::rotateAround(*real, worldUp, 90, 1).setIgnoreTimeScale(true);
    // With time scale 0 the first object must still face +z after a second, while the unscaled one
    // completes its quarter turn to +x.
    Time::setTimeScale(0);
    stepSeconds(1);
    Time::setTimeScale(1);
    EXPECT_NEAR(game->transform().forward().z, 1, 1e-4f);
    EXPECT_NEAR(real->transform().forward().x, 1, 1e-4f); // a quarter turn about up
}

TEST_F(Tween, CurvesStartAtZeroAndEndOnTheirMark) {
    struct Case {
        EaseType ease;
        float end;
    };
    // Shake and Punch swing around the start value and come back to it, so they end at 0 where the
    // others end at 1.
    const Case cases[] = {{EaseType::NotUsed, 1},        {EaseType::Linear, 1},        {EaseType::EaseInOutQuad, 1},
                          {EaseType::EaseOutElastic, 1}, {EaseType::EaseOutBounce, 1}, {EaseType::EaseInBack, 1},
                          {EaseType::Spring, 1},         {EaseType::Shake, 0},         {EaseType::Punch, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(easeValue(c.ease, 0), 0, 1e-4f);
        EXPECT_NEAR(easeValue(c.ease, 1), c.end, 1e-4f);
        EXPECT_NEAR(easeValue(c.ease, 2), c.end, 1e-4f); // past the end holds there
    }
    // The three added curves do what their names say in between.
    EXPECT_GT(easeValue(EaseType::Spring, 0.5f), 1);
    EXPECT_GT(easeValue(EaseType::Punch, 0.1f), 0.5f);
    EXPECT_NE(easeValue(EaseType::Shake, 0.03f), 0);
}

TEST_F(Tween, ADestroyedTargetEndsItsTweensAndBadInputStartsNone) {
    GameObject* o = GameObject::create("Doomed");
    // A ping-pong would otherwise keep running, so only the loss of its target can end it.
    TweenHandle t = Tweens::scale(*o, Vector3(3), 1).setLoopPingPong();
    Object::destroy(o);
    step(2);
    EXPECT_FALSE(t.running());
    t.setEase(EaseType::Linear).cancel(); // harmless once gone

    LogCapture log;
    GameObject* p = GameObject::create("Spinner");
    // A zero-length axis cannot be turned about: the call logs one error naming the object and
    // returns a handle that is not running.
    EXPECT_FALSE(Tweens::rotateAround(*p, Vector3(0), 90, 1).running());
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Tweens.rotateAround: Spinner: the axis has no direction"}));
    // A zero time lands at once.
    Tweens::scale(*p, Vector3(2), 0);
    // The final value arrives with the next step, after which no tween is left on the object.
    step();
    EXPECT_EQ(p->transform().localScale(), Vector3(2));
    EXPECT_FALSE(Tweens::isTweening(*p));
}

} // namespace
} // namespace sh::testing
