// Scene effects: the flickers, the distance switch, the typewriter, the four UI tweens as
// their objects come and go, and the portrait screen shape.
#include "game/effects/light_flicker.h"
#include "game/effects/light_noise_flicker.h"
#include "game/effects/light_optimize.h"
#include "game/effects/multi_rez.h"
#include "game/effects/simple_fade.h"
#include "game/effects/simple_move.h"
#include "game/effects/simple_rotate.h"
#include "game/effects/simple_scale.h"
#include "game/effects/typer_writer.h"
#include "platform/device.h"
#include "platform/media/render.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

using SceneEffects = TestWorld;

// Builds small scenes in TestWorld, adds one effect component at a time and moves time on with
// step and stepSeconds, then reads the light, text, transform, canvas group or camera the effect
// works on. Effects that begin on activation are set up on an inactive object, so their fields are
// in place before they first run. Time scale and the screen's sleep setting are global, so the
// order of changes and steps matters.
TEST_F(SceneEffects, FlickerWithEqualBoundsSettlesThereAndFollowsPhysicsSteps) {
    GameObject* lamp = GameObject::create("Lamp");
    auto* light = lamp->addComponent<Light>();
    light->intensity = 0.2f;
    auto* flicker = lamp->addComponent<LightFlicker>();
    // Equal bounds leave a single target, so the result does not depend on what the flicker picks.
    flicker->MinLightIntensity = flicker->MaxLightIntensity = 0.8f;
    stepSeconds(1);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    stepSeconds(1);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);

    // Frozen game time: no physics steps, no glide.
    flicker->MinLightIntensity = flicker->MaxLightIntensity = 0.3f;
    // Gives the light a moment to head for the new bounds before time is frozen. The frozen value
    // must then stay exactly equal, not just close.
    stepSeconds(0.2);
    Time::setTimeScale(0);
    float frozen = light->intensity;
    stepSeconds(0.5);
    EXPECT_EQ(light->intensity, frozen);
    Time::setTimeScale(1);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(light->intensity, 0.3f);
}

TEST_F(SceneEffects, NoiseFlickerStaysBetweenItsBounds) {
    auto* light = GameObject::create("Candle")->addComponent<Light>();
    // No bounds are set here, so the limits checked below are those of the component as it is
    // created.
    light->gameObject().addComponent<Lightflicker>();
    // Both start on the wrong side of the allowed range, so the first step replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 300; ++i) {
        step();
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 2.5f);
    EXPECT_GT(high - low, 0.05f); // it does move
}

// The lamp stays at the origin and the player moves along x, so x is the distance. Nearer than 5
// switches the light on, farther switches it off, and exactly 5 leaves it alone.
TEST_F(SceneEffects, DistanceSwitchKeepsTheLightAsItIsAtExactlyTheDistance) {
    GameObject* player = GameObject::create("Player");
    player->setTag("Player");
    GameObject* lamp = GameObject::create("Lamp");
    auto* light = lamp->addComponent<Light>();
    auto* optimize = lamp->addComponent<LightOptimize>();
    optimize->availableDistance = 5;

    struct Case {
        float x;
        bool lightOnBefore;
        bool lightOnAfter;
    };
    // Distance 5 appears twice, once with the light off and once with it on; only the pair shows
    // that the light is left untouched.
    const Case cases[] = {{8, true, false}, {5, false, false}, {5, true, true}, {3, false, true}, {4.99f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Setting the light for each row keeps the rows independent of each other.
        light->setEnabled(c.lightOnBefore);
        player->transform().setPosition({c.x, 0, 0});
        step();
        EXPECT_EQ(light->enabled(), c.lightOnAfter);
        EXPECT_FLOAT_EQ(optimize->Distance, c.x);
    }
}

// Returns the object still inactive, so the text and the time per character are set before typing
// starts. The caller activates it to begin.
GameObject* typewriter(const std::string& text, float perCharacter) {
    GameObject* o = GameObject::create("Story");
    o->setActive(false);
    o->addComponent<Text>()->text = text;
    o->addComponent<TyperWriter>()->textTimer = perCharacter;
    return o;
}

TEST_F(SceneEffects, TypewriterShowsOneCharacterAtATime) {
    // Zero seconds per character: one more each frame; the first at once. Whole characters
    // even in Chinese text.
    GameObject* fast = typewriter("ab秒", 0);
    Text* text = fast->getComponent<Text>();
    fast->setActive(true);
    // The first character is there right after activation, before any step. The component keeps
    // the full text in story while Text holds only the part typed so far.
    EXPECT_EQ(text->text, "a");
    EXPECT_EQ(fast->getComponent<TyperWriter>()->story, "ab秒");
    step();
    EXPECT_EQ(text->text, "ab");
    step();
    EXPECT_EQ(text->text, "ab秒");
    step(3);
    EXPECT_EQ(text->text, "ab秒");

    // An empty story has no first character to show and must get through several frames unchanged.
    GameObject* empty = typewriter("", 0);
    empty->setActive(true);
    step(3);
    EXPECT_EQ(empty->getComponent<Text>()->text, "");

    GameObject* slow = typewriter("xyz", 0.5f);
    Text* slowText = slow->getComponent<Text>();
    slow->setActive(true);
    // At half a second per character, 0.4 s still shows only the first one and 0.6 s shows two.
    stepSeconds(0.4);
    EXPECT_EQ(slowText->text, "x");
    stepSeconds(0.2);
    EXPECT_EQ(slowText->text, "xy");
    // Typing happens once: enabling again does not start over.
    slow->setActive(false);
    slow->setActive(true);
    // Typing was cut off at 0.6 s, so the "z" due at 1 s does not come, even after two more
    // seconds.
    stepSeconds(2);
    EXPECT_EQ(slowText->text, "xy");
}

TEST_F(SceneEffects, ScaleOnceOrForeverAndFadeFromItsStartValue) {
    GameObject* once = GameObject::create("Once");
    once->setActive(false);
    auto* grow = once->addComponent<SimpleScale>();
    grow->finalSize = Vector3(2);
    grow->time = 0.5f;
    GameObject* loop = GameObject::create("Loop");
    loop->setActive(false);
    auto* pulse = loop->addComponent<SimpleScale>();
    pulse->finalSize = Vector3(2);
    pulse->time = 0.5f;
    pulse->isLoop = true;
    once->setActive(true);
    loop->setActive(true);
    // Each way takes 0.5 s. After 1 s the loop has gone to 2 and back to 1, and after 1.5 s it is
    // at 2 again, while the single run stays at 2.
    stepSeconds(1);
    EXPECT_NEAR(once->transform().localScale().x, 2, 1e-4f);
    EXPECT_NEAR(loop->transform().localScale().x, 1, 1e-3f);
    stepSeconds(0.5);
    EXPECT_NEAR(once->transform().localScale().x, 2, 1e-4f);
    EXPECT_NEAR(loop->transform().localScale().x, 2, 1e-3f);

    GameObject* panel = GameObject::create("Panel");
    panel->setActive(false);
    auto* group = panel->addComponent<CanvasGroup>();
    panel->addComponent<SimpleFade>()->time = 1;
    panel->setActive(true);
    stepSeconds(0.5);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    // Disabled half way and enabled again: one fresh fade from the start value, not two.
    panel->setActive(false);
    panel->setActive(true);
    // A fresh fade from 0 gives 0.3 here. Going on from the 0.5 already reached would give 0.65 or
    // 0.8.
    stepSeconds(0.3);
    EXPECT_NEAR(group->alpha, 0.3f, 1e-3f);
}

// The one time value serves as both delay and duration: still at 1 after the first second, then
// half way from 1 to 5, at 3, after 1.5 s.
TEST_F(SceneEffects, MoveWaitsAsLongAsItMovesAndGoesBackWhenDisabled) {
    GameObject* o = GameObject::create("Sign");
    o->transform().setPosition({1, 0, 0});
    o->setActive(false);
    auto* move = o->addComponent<SimpleMove>();
    move->finalPosition = {5, 0, 0};
    move->time = 1;
    o->setActive(true);
    stepSeconds(1);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-4f);
    stepSeconds(0.5);
    EXPECT_NEAR(o->transform().position().x, 3, 1e-3f);
    o->setActive(false);
    EXPECT_EQ(o->transform().position(), Vector3(1, 0, 0));
    // The extra time shows that no leftover tween moves the object once it is back at its start.
    stepSeconds(2);
    EXPECT_EQ(o->transform().position(), Vector3(1, 0, 0));
}

// A quarter turn about up takes forward from +z to +x in the first second, and the next second
// swings it back.
TEST_F(SceneEffects, RotateSwingsAboutUpAndBack) {
    GameObject* o = GameObject::create("Badge");
    o->setActive(false);
    auto* spin = o->addComponent<SimpleRotate>();
    spin->angle = 90;
    spin->time = 1;
    spin->easeType = EaseType::Linear;
    o->setActive(true);
    stepSeconds(1);
    EXPECT_NEAR(o->transform().forward().x, 1, 1e-3f);
    stepSeconds(1);
    EXPECT_NEAR(o->transform().forward().z, 1, 1e-3f);
}

TEST_F(SceneEffects, PortraitShapeKeepsTheScreenAwakeAndShapesTheMainCamera) {
    GameObject* eye = GameObject::create("Eye");
    eye->setTag("MainCamera");
    Camera* main = eye->addComponent<Camera>();
    // This camera has no tag, so Camera::main() must pick the tagged one and the shape must not
    // spread to this one.
    Camera* side = GameObject::create("Side")->addComponent<Camera>();
    const float before = side->aspect();
    // Makes sure the later neverSleep can only come from multiRez.
    ASSERT_EQ(Screen::sleepTimeout(), Screen::systemSetting);

    GameObject::create("Screen")->addComponent<multiRez>();
    EXPECT_EQ(Screen::sleepTimeout(), Screen::neverSleep) << "from the moment it exists";
    step();
    // 0.5625 is 9 / 16, width over height on an upright screen. It is checked after a step, unlike
    // the sleep setting, which is in place as soon as the component is added.
    EXPECT_FLOAT_EQ(Camera::main()->aspect(), 0.5625f);
    EXPECT_EQ(Camera::main(), main);
    EXPECT_FLOAT_EQ(side->aspect(), before) << "only the main camera";
}

TEST_F(SceneEffects, PortraitShapeWithoutACameraIsOneErrorLine) {
    LogCapture log;
    GameObject::create("Screen")->addComponent<multiRez>();
    // Three frames still give one error line, so the missing camera is not reported every frame.
    // The sleep setting does not depend on finding a camera.
    step(3);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::neverSleep);
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"multiRez: Screen found no main camera to shape"}));
}

} // namespace
} // namespace sh::testing
