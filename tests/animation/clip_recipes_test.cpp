// "anim:" recipes: each stock clip has the length, wrap and poses its recipe asks for, a bad
// recipe is refused with what is wrong, and a scene can hand recipe clips to an Animation.
#include "platform/media/animation.h"
#include "runtime/animation/clip_recipes.h"
#include "runtime/scene/engine_access.h"
#include "runtime/scene/scene_build.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// Goes through the asset loader with the recipe as the asset's name, as for any other asset. A
// refused recipe gives null and leaves the reason in `why`.
std::shared_ptr<AnimationClip> load(const std::string& recipe, std::string& why) {
    return Assets::load<AnimationClip>(recipe, why);
}

// The clip's first curve on `property`.
const AnimationCurve* curveOn(const AnimationClip& clip, AnimProperty property) {
    // The result points into the clip's own list, so the clip must outlive it.
    for (const AnimationCurve& c : clip.curves)
        if (c.property == property) return &c;
    return nullptr;
}

// Checks each clip's name, length and wrap, and one curve's path and its values at both ends.
TEST(ClipRecipes, EachRecipeBuildsItsClip) {
    struct Case {
        const char* recipe;
        const char* name;
        float length;
        WrapMode wrap;
        AnimProperty property;
        const char* path;
        float start, end;
    };
    // Rows leave parameters out to pin the defaults: open lasts 0.5 s, recoil 0.15 s and fall 0.6
    // s, and without a name the clip takes the recipe's. In the Lid row the angle is where the
    // motion ends, not a turn added to from: it runs from 10 to -80. Recoil and bob end where they
    // began, so their travel shows only in the middle, which the next test samples.
    const Case cases[] = {
        {"anim:open?axis=y&angle=90&length=0.5&path=Door", "open", 0.5f, WrapMode::Once, AnimProperty::EulerY, "Door",
         0, 90},
        {"anim:open?axis=x&from=10&angle=-80&name=Lid", "Lid", 0.5f, WrapMode::Once, AnimProperty::EulerX, "", 10, -80},
        {"anim:recoil?distance=0.1&z=0.3", "recoil", 0.15f, WrapMode::Once, AnimProperty::PositionZ, "", 0.3f, 0.3f},
        {"anim:bob?height=0.2&y=1&length=2", "bob", 2, WrapMode::Loop, AnimProperty::PositionY, "", 1, 1},
        {"anim:fall?angle=85&wrap=clamp", "fall", 0.6f, WrapMode::ClampForever, AnimProperty::EulerX, "", 0, 85},
        {"anim:flicker?blinks=4&length=2&path=Bulb", "flicker", 2, WrapMode::Loop, AnimProperty::Active, "Bulb", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        std::string why;
        auto clip = load(c.recipe, why);
        ASSERT_NE(clip, nullptr) << why;
        EXPECT_EQ(clip->name, c.name);
        EXPECT_FLOAT_EQ(clip->duration(), c.length);
        EXPECT_EQ(clip->wrap, c.wrap);
        const AnimationCurve* curve = curveOn(*clip, c.property);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->path, c.path);
        EXPECT_NEAR(curve->evaluate(0), c.start, 1e-4);
        EXPECT_NEAR(curve->evaluate(c.length), c.end, 1e-4);
        // Playback is kept within the clip's length, so a later key would not be reached; the
        // margin is for float rounding. back() needs each curve to have at least one key.
        for (const AnimationCurve& k : clip->curves) EXPECT_LE(k.keys.back().t, c.length + 1e-5f);
    }
}

// Samples inside the clips: recoil a fifth of the way through its 0.15 s, and bob at half of its 2
// s, where it stands at y + height = 1 + 0.2.
TEST(ClipRecipes, MotionRecipesMoveBetweenTheirEnds) {
    std::string why;
    auto recoil = load("anim:recoil?distance=0.1", why);
    ASSERT_NE(recoil, nullptr) << why;
    EXPECT_NEAR(curveOn(*recoil, AnimProperty::PositionZ)->evaluate(0.03f), -0.1f, 1e-4) << "kicked back";
    EXPECT_LT(curveOn(*recoil, AnimProperty::EulerX)->evaluate(0.03f), 0) << "muzzle up";
    auto bob = load("anim:bob?height=0.2&y=1&length=2", why);
    EXPECT_NEAR(curveOn(*bob, AnimProperty::PositionY)->evaluate(1), 1.2f, 1e-4);
    auto flicker = load("anim:flicker?blinks=3&length=3", why);
    int offs = 0;
    float previous = 1;
    for (float t = 0; t < 3; t += 0.01f) {
        const float v = curveOn(*flicker, AnimProperty::Active)->evaluate(t);
        // Counts falls from on to off, not samples spent off, so how long a blink lasts does not
        // matter. Starting from 1 means a clip that began off would count as a blink.
        offs += previous > 0.5f && v < 0.5f;
        previous = v;
    }
    EXPECT_EQ(offs, 3);
}

// The messages are compared whole. Several list the accepted clips, parameters or words, so adding
// one to a recipe changes the text expected here.
TEST(ClipRecipes, ABadRecipeIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* recipe;
        const char* why;
    };
    const Case cases[] = {
        {"anim:spin", "no anim clip \"spin\" (bob, fall, flicker, open, recoil)"},
        {"anim:open?angel=90", "anim:open: no parameter \"angel\" (angle, axis, from, length, name, path, wrap)"},
        {"anim:open?angle=wide", "anim:open: angle \"wide\" is not a number"},
        {"anim:bob?length=0", "anim:bob: length must be above 0"},
        {"anim:open?axis=w", "anim:open: axis \"w\" is not one of x, y, z"},
        {"anim:fall?wrap=forever", "anim:fall: wrap \"forever\" is not one of once, loop, pingpong, clamp"},
        {"anim:flicker?blinks=2.5", "anim:flicker: blinks must be a whole number from 1 to 64"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(load(c.recipe, why), nullptr) << c.recipe;
        EXPECT_EQ(why, c.why) << c.recipe;
    }
}

// Only the scene test needs a world to step; the tests above work on clips alone.
class ClipRecipeScene : public TestWorld {};

TEST_F(ClipRecipeScene, AnAnimationPlaysRecipeClipsNamedInTheScene) {
    // The Animation holds no clips of its own: its default "Open" exists only through the recipe's
    // name parameter on the other component.
    const char* scene = R"({"objects": [{"name": "Cupboard", "components": [
        {"type": "AnimationClips", "fields": {"clips": ["anim:open?angle=90&length=0.5&path=Door&name=Open"]}},
        {"type": "Animation", "fields": {"clip": "Open"}}],
      "children": [{"name": "Door"}]}]})";
    LogCapture log;
    auto build = SceneBuild::fromText("cupboard.json", scene);
    ASSERT_TRUE(build->finish()) << build->error();
    auto roots = build->takeRoots();
    GameObject* cupboard = EngineAccess::adoptRoot(std::move(roots[0]));
    // A default clip that could not be found would have logged an error, so an empty log shows the
    // recipe clip was there in time.
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
    EXPECT_TRUE(cupboard->getComponent<Animation>()->isPlaying("Open"));
    // Longer than the 0.5 s clip, which plays once and leaves the door at its final 90 degrees.
    stepSeconds(0.6);
    EXPECT_NEAR(cupboard->transform().find("Door")->localEulerAngles().y, 90, 1e-3f);

    auto bad = SceneBuild::fromText("cupboard.json", R"({"objects": [{"components": [
        {"type": "AnimationClips", "fields": {"clips": ["anim:open?angel=90"]}}]}]})");
    // A bad recipe fails the whole scene build, and the recipe's own message is carried into the
    // build error.
    EXPECT_FALSE(bad->finish());
    EXPECT_NE(bad->error().find("no parameter \"angel\""), std::string::npos) << bad->error();
}

} // namespace
} // namespace sh::testing
