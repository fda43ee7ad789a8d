// The Animation component in a running world: clips reach children by path, wrap, stop, fade,
// freeze with game time, come from scene files, and report names that are not there.
#include "platform/media/animation.h"
#include "runtime/scene/scene_build.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// Hangs the component under test on the gun, so clip paths such as "Arm/Hand" are read relative to
// the gun, and an empty path means the gun itself.
class AnimationWorld : public TestWorld {
protected:
    // A gun with an arm and a hand; the hand starts hidden.
    void SetUp() override {
        TestWorld::SetUp();
        gun = GameObject::create("Gun");
        GameObject* arm = GameObject::create("Arm", gun);
        hand = GameObject::create("Hand", arm);
        hand->setActive(false);
        animation = gun->addComponent<Animation>();
    }
    // A one second clip whose x equals its time in seconds, so x() reads back directly where in
    // the clip playback stands after wrapping, speed and freezing.
    AnimationClip ramp(std::string name, WrapMode wrap) {
        AnimationClip c(std::move(name), 1, wrap);
        c.add("", AnimProperty::PositionX, {{0, 0}, {1, 1}});
        return c;
    }
    float x() const { return gun->transform().localPosition().x; }

    GameObject* gun = nullptr;
    GameObject* hand = nullptr;
    Animation* animation = nullptr;
};

// The hand begins inactive, so this also shows that a clip can find a hidden object by path and
// switch it on.
TEST_F(AnimationWorld, ClipMovesAChildByPathAndShowsItOnTime) {
    AnimationClip draw("Draw", 1);
    draw.add("Arm/Hand", AnimProperty::PositionY, {{0, 0}, {1, -2}});
    draw.add("Arm/Hand", AnimProperty::Active, {{0, 0}, {0.5f, 1}});
    animation->addClip(draw);
    ASSERT_TRUE(animation->play("Draw"));

    // At 0.4 s the linear y curve gives 0.4 * -2 = -0.8, while the active flag still holds its
    // first key, because it steps at 0.5 s and does not blend.
    stepSeconds(0.4);
    EXPECT_NEAR(hand->transform().localPosition().y, -0.8f, 1e-3f);
    EXPECT_FALSE(hand->activeSelf());
    // 0.6 s in total: y is -1.2 and the flag's second key has been passed.
    stepSeconds(0.2);
    EXPECT_NEAR(hand->transform().localPosition().y, -1.2f, 1e-3f);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(gun->transform().localPosition(), Vector3(0, 0, 0)) << "only the named child moves";
}

// The clip lasts 1 s, so 1.3 s is 0.3 into the second loop, or 0.3 back from the end for PingPong,
// which gives 0.7. Once and ClampForever both rest at 1, and differ only in whether the clip still
// counts as playing.
TEST_F(AnimationWorld, WrapModesAfterTheEnd) {
    struct Case {
        WrapMode wrap;
        double seconds;
        float x;
        bool playing;
    } cases[] = {
        {WrapMode::Once, 1.5, 1, false},
        {WrapMode::Loop, 1.3, 0.3f, true},
        {WrapMode::PingPong, 1.3, 0.7f, true},
        {WrapMode::ClampForever, 1.5, 1, true},
    };
    for (const Case& c : cases) {
        // Each round adds a clip under the same name, and the expected values hold only if the
        // newest one is what plays.
        animation->addClip(ramp("Ramp", c.wrap));
        animation->play("Ramp");
        stepSeconds(c.seconds);
        EXPECT_NEAR(x(), c.x, 1e-3f) << int(c.wrap);
        EXPECT_EQ(animation->isPlaying("Ramp"), c.playing) << int(c.wrap);
        // All modes but Once are still playing here, so the clip is stopped before the next round
        // starts its own.
        animation->stop();
    }
}

TEST_F(AnimationWorld, PlayStopAndLengths) {
    animation->addClip(ramp("Fire", WrapMode::Loop));
    animation->addClip(ramp("Reload", WrapMode::Once));
    // Length 0 leaves the end to the last key, hence the 2.5 s expected below.
    AnimationClip unsized("Inspect", 0);
    unsized.add("", AnimProperty::PositionZ, {{0, 0}, {2.5f, 1}});
    animation->addClip(unsized);
    // Names the clip that play() without an argument starts; setting it starts nothing by itself.
    animation->clip = "Fire";

    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->play());
    EXPECT_TRUE(animation->isPlaying("Fire"));
    EXPECT_TRUE(animation->play("Reload"));
    EXPECT_FALSE(animation->isPlaying("Fire")) << "play stops the other clips";
    EXPECT_FLOAT_EQ(animation->clipLength("Fire"), 1);
    EXPECT_FLOAT_EQ(animation->clipLength("Inspect"), 2.5f);

    stepSeconds(0.3);
    animation->stop("Reload");
    EXPECT_FALSE(animation->isPlaying());
    // Compared with itself after more time has passed, so the check does not depend on the exact
    // pose at the stop.
    float held = x();
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(x(), held) << "a stopped clip leaves its last pose";
}

// A wrong name returns false or 0 and logs a line, and asking isPlaying() adds none. The whole
// list is compared, so an extra line or another order fails the test too.
TEST_F(AnimationWorld, UnknownClipNamesAreOneErrorLineAndPlayNothing) {
    animation->addClip(ramp("Fire", WrapMode::Loop));
    LogCapture log;
    EXPECT_FALSE(animation->play("Fier"));
    EXPECT_FLOAT_EQ(animation->clipLength("Fier"), 0);
    EXPECT_FALSE(animation->play());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Animation::play: no clip \"Fier\" on \"Gun\"",
                                        "Animation::clipLength: no clip \"Fier\" on \"Gun\"",
                                        "Animation::play: no default clip on \"Gun\""}));
}

// Game time adds up as 0.2 s at normal speed, nothing while frozen, then 0.2 s at double speed,
// which makes 0.6.
TEST_F(AnimationWorld, TimeScaleZeroFreezesPlaybackAndSpeedScalesIt) {
    animation->addClip(ramp("Ramp", WrapMode::ClampForever));
    animation->play("Ramp");
    stepSeconds(0.2);
    Time::setTimeScale(0);
    stepSeconds(0.5);
    EXPECT_NEAR(x(), 0.2f, 1e-4f);
    // Without this the steps after the speed change would still advance nothing.
    Time::setTimeScale(1);
    animation->setSpeed("Ramp", 2);
    stepSeconds(0.2);
    EXPECT_NEAR(x(), 0.6f, 1e-4f);
}

// Both clips hold a constant x, 0 and 4, so x is four times the new clip's weight: halfway through
// the 0.2 s fade it reads 2. Once the fade is over the old clip must have stopped.
TEST_F(AnimationWorld, CrossFadeBlendsIntoTheNewClip) {
    AnimationClip low("Low", 1, WrapMode::Loop), high("High", 1, WrapMode::Loop);
    low.add("", AnimProperty::PositionX, {{0, 0}, {1, 0}});
    high.add("", AnimProperty::PositionX, {{0, 4}, {1, 4}});
    animation->addClip(low);
    animation->addClip(high);
    animation->play("Low");
    step();
    animation->crossFade("High", 0.2f);
    stepSeconds(0.1);
    EXPECT_NEAR(x(), 2, 1e-3f);
    stepSeconds(0.2);
    EXPECT_NEAR(x(), 4, 1e-4f);
    EXPECT_FALSE(animation->isPlaying("Low"));
    EXPECT_TRUE(animation->isPlaying("High"));
}

TEST_F(AnimationWorld, SceneFilesAuthorClipsInline) {
    // The first curve lists its later key first and must still end at 60 degrees; the second has
    // no keys, which the build accepts.
    auto build = SceneBuild::fromText("door.json", R"({"objects": [{"name": "Door",
        "children": [{"name": "Hinge"}],
        "components": [{"type": "Animation", "fields": {"clip": "Open", "speed": 1,
          "clips": [{"name": "Open", "length": 1, "wrap": "ClampForever", "curves": [
            {"path": "Hinge", "property": "localEulerAngles.y", "interpolation": "Smooth",
             "keys": [{"t": 1, "v": 60}, {"t": 0, "v": 0}]},
            {"path": "Hinge", "property": "localRotation", "keys": []}]}]}}]}]})");
    ASSERT_TRUE(build->finish()) << build->error();
    auto roots = build->takeRoots();
    GameObject* door = EngineAccess::adoptRoot(std::move(roots[0]));
    auto* a = door->getComponent<Animation>();
    ASSERT_EQ(a->clips.size(), 1u);
    EXPECT_EQ(a->clips[0].wrap, WrapMode::ClampForever);
    EXPECT_EQ(a->clips[0].curves[0].property, AnimProperty::EulerY);
    EXPECT_TRUE(a->isPlaying("Open")) << "playAutomatically starts the default clip";
    stepSeconds(1.2);
    EXPECT_NEAR(door->transform().find("Hinge")->localEulerAngles().y, 60, 1e-3f);

    // There is no w in a position, so the build fails, and its error gives the path through the
    // JSON down to the faulty field.
    auto bad = SceneBuild::fromText("door.json", R"({"objects": [{"components": [{"type": "Animation",
        "fields": {"clips": [{"curves": [{"property": "localPosition.w"}]}]}}]}]})");
    EXPECT_FALSE(bad->finish());
    EXPECT_NE(bad->error().find("/objects/0/components/0/fields/clips/0/curves/0/property"), std::string::npos)
        << bad->error();
}

} // namespace
} // namespace sh::testing
