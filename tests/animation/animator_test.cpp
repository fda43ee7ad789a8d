// The Animator's state machine and parameters on a small weapon rig.
#include "platform/media/animation.h"
#include "runtime/scene/scene_build.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// A rig with an Animation holding the clips and an Animator choosing among them; tests set
// parameters, step the world, then read the state name and x.
class AnimatorWorld : public TestWorld {
protected:
    // Each state's clip parks the object at its own x, so the pose shows the state.
    void SetUp() override {
        TestWorld::SetUp();
        rig = GameObject::create("Rig");
        // Inactive while clips, parameters, states and transitions are added, so the state machine
        // does not start half built.
        rig->setActive(false);
        auto* clips = rig->addComponent<Animation>();
        auto pose = [&](const char* name, float x, float length, WrapMode wrap) {
            AnimationClip c(name, length, wrap);
            // Two equal keys keep x constant for the whole clip: 0 for Idle, 1 for Fire, 2 for
            // Walk, 3 for Reload. A value in between can only come from a blend.
            c.add("", AnimProperty::PositionX, {{0, x}, {length, x}});
            clips->addClip(c);
        };
        pose("Idle", 0, 1, WrapMode::Loop);
        pose("Fire", 1, 0.2f, WrapMode::Once);
        pose("Walk", 2, 1, WrapMode::Loop);
        pose("Reload", 3, 0.5f, WrapMode::Once);

        // Idle is added first and is where the machine starts. Fire returns to Idle without
        // conditions, once its clip has played through; Walk returns over a 0.2 s blend, while the
        // others switch at once. The empty source name on the last transition stands for any
        // state.
        animator = rig->addComponent<Animator>();
        animator->addParameter("fire", AnimatorParameterType::Trigger)
            .addParameter("speed", AnimatorParameterType::Float)
            .addParameter("reloading", AnimatorParameterType::Bool)
            .addState("Idle", "Idle")
            .addState("Fire", "Fire")
            .addState("Walk", "Walk")
            .addState("Reload", "Reload")
            .addTransition({"Idle", "Fire", {{"fire", ConditionMode::If}}, false, 1, 0})
            .addTransition({"Fire", "Idle", {}, true, 1, 0})
            .addTransition({"Idle", "Walk", {{"speed", ConditionMode::Greater, 0.1f}}, false, 1, 0})
            .addTransition({"Walk", "Idle", {{"speed", ConditionMode::Less, 0.1f}}, false, 1, 0.2f})
            .addTransition({"", "Reload", {{"reloading", ConditionMode::If}}, false, 1, 0});
        rig->setActive(true);
    }
    float x() const { return rig->transform().localPosition().x; }

    GameObject* rig = nullptr;
    Animator* animator = nullptr;
};

// A trigger is used up by the transition it starts. Were it still set, the return to Idle would
// lead straight back to Fire, which the last step checks.
TEST_F(AnimatorWorld, TriggerFiresAndExitTimeReturns) {
    step();
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setTrigger("fire");
    step();
    EXPECT_EQ(animator->currentState(), "Fire");
    EXPECT_FLOAT_EQ(x(), 1);
    stepSeconds(0.1);
    EXPECT_EQ(animator->currentState(), "Fire") << "waits for the clip's end";
    // Together with the 0.1 s before, this passes the end of the 0.2 s Fire clip.
    stepSeconds(0.12);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(x(), 0);
    stepSeconds(0.1);
    EXPECT_EQ(animator->currentState(), "Idle") << "the trigger was used up by the first shot";
}

// The threshold is 0.1 both ways: 0.5 is above it and starts Walk, 0 is below it and goes back to
// Idle.
TEST_F(AnimatorWorld, FloatsAndBoolsChooseStates) {
    animator->setFloat("speed", 0.5f);
    step();
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_FLOAT_EQ(x(), 2);
    animator->setFloat("speed", 0);
    step();
    // The target is already reported as current while the blend from Walk still runs.
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->isInTransition());
    stepSeconds(0.1);
    // x falls from 2 to 0 in 0.2 s, ten units a second, so a hundredth of a second in timing moves
    // it by 0.1. That is why the tolerance is so wide.
    EXPECT_NEAR(x(), 1, 0.11f) << "halfway through a 0.2 s blend from Walk";
    stepSeconds(0.2);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_FLOAT_EQ(x(), 0);

    animator->setBool("reloading", true);
    step();
    EXPECT_EQ(animator->currentState(), "Reload") << "from any state";
    // The flag stays true, so the any-state transition's condition keeps holding. Reload must not
    // re-enter itself: restarting on each step would keep normalizedTime() near zero.
    step(5);
    EXPECT_EQ(animator->currentState(), "Reload") << "not from itself again and again";
    EXPECT_GT(animator->normalizedTime(), 0.1f);
}

TEST_F(AnimatorWorld, DampedFloatGlidesToItsTarget) {
    float previous = 0;
    for (int i = 0; i < 50; ++i) {
        animator->setFloat("speed", 1, 0.1f, 0.02f);
        float now = animator->getFloat("speed");
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 1);
        if (i == 0) {
            EXPECT_LT(now, 0.5f) << "one step does not jump";
        }
        previous = now;
    }
    EXPECT_NEAR(previous, 1, 1e-3f);
    animator->setFloat("speed", 0.25f);
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 0.25f) << "undamped sets at once";
}

// Three uses of "crouch" and two of "speed" give one line each, so a mistake repeated each frame
// does not flood the log. A missing bool reads as false.
TEST_F(AnimatorWorld, UnknownOrMistypedParametersAreOneLineEach) {
    LogCapture log;
    animator->setBool("crouch", true);
    animator->setBool("crouch", false);
    EXPECT_FALSE(animator->getBool("crouch"));
    animator->setInteger("speed", 2);
    animator->setInteger("speed", 3);
    EXPECT_FALSE(animator->play("Sprint"));
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Animator on \"Rig\": no parameter \"crouch\"",
                                        "Animator on \"Rig\": parameter \"speed\" is of another type",
                                        "Animator on \"Rig\": no state \"Sprint\""}));
    // The refused play leaves the machine in the state it was in.
    EXPECT_EQ(animator->currentState(), "Idle");
}

// A bare world without the weapon rig, since the scene text brings its own object.
class AnimatorScenes : public TestWorld {};

// The clips sit in the Animator's own fields, with no Animation component in the scene. Both
// conditions must hold: power starts at its default 1, above 0.5, so only the broken flag keeps
// the lamp in On.
TEST_F(AnimatorScenes, AStateMachineIsAuthoredInline) {
    auto build = SceneBuild::fromText("lamp.json", R"({"objects": [{"name": "Lamp", "components": [
        {"type": "Animator", "fields": {
          "parameters": [{"name": "broken", "type": "Bool"}, {"name": "power", "type": "Float", "default": 1}],
          "clips": [{"name": "On", "wrap": "Loop", "curves": [{"property": "localScale.y", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 1}]}]},
                    {"name": "Flicker", "wrap": "Loop", "curves": [{"property": "localScale.y", "keys": [{"t": 0, "v": 0.5}, {"t": 1, "v": 0.5}]}]}],
          "states": [{"name": "On", "clip": "On"}, {"name": "Flicker", "clip": "Flicker", "speed": 2}],
          "transitions": [{"from": "On", "to": "Flicker", "duration": 0,
                           "conditions": [{"parameter": "broken", "mode": "If"}, {"parameter": "power", "mode": "Greater", "threshold": 0.5}]}]}}]}]})");
    ASSERT_TRUE(build->finish()) << build->error();
    GameObject* lamp = EngineAccess::adoptRoot(std::move(build->takeRoots()[0]));
    auto* animator = lamp->getComponent<Animator>();
    step();
    EXPECT_EQ(animator->currentState(), "On");
    EXPECT_FLOAT_EQ(animator->getFloat("power"), 1) << "the authored default";
    animator->setBool("broken", true);
    step();
    EXPECT_EQ(animator->currentState(), "Flicker");
    // The transition's duration is 0, so a single step shows the whole Flicker pose, not a mix
    // with On.
    EXPECT_FLOAT_EQ(lamp->transform().localScale().y, 0.5f);
}

} // namespace
} // namespace sh::testing
