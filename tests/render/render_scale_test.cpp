// The render scale: the stored setting as the renderer reads it, and what a frame is drawn at.
#include "platform/settings.h"
#include "runtime/render/overlay.h"
#include "runtime/render/render_scale.h"
#include "runtime/settings/settings_store.h"
#include "tests/render/render_world.h"

#include <limits>

namespace sh::testing {
namespace {

// The store and the scale in use are shared by the whole process, so the order of these steps
// matters: the store is in place before the world that reads it, and goes away after that world.
class RenderScaleTest : public RenderWorld {
protected:
    void SetUp() override {
        // An in-memory store keeps the test off settings kept elsewhere. It goes in before the
        // world is built, since a new renderer starts at the stored scale.
        useSettingsStore(SettingsStore::openInMemory());
        RenderWorld::SetUp();
    }
    void TearDown() override {
        RenderWorld::TearDown();
        useSettingsStore(nullptr);
        // The scale outlives the world, so it is read again without this test's store; otherwise
        // the last value set here would carry into the next test.
        RenderScale::load();
    }
};

TEST_F(RenderScaleTest, TheStoredValueIsReadWithinRange) {
    struct Case {
        const char* what;
        float stored;
        float expected;
    };
    const Case cases[] = {
        {"three quarters", 0.75f, 0.75f},
        {"the lowest", 0.5f, 0.5f},
        {"below the lowest", 0.2f, 0.5f},
        {"nothing at all", 0.0f, 0.5f},
        {"negative", -1.0f, 0.5f},
        {"above full size", 2.0f, 1.0f},
        {"infinitely large", std::numeric_limits<float>::infinity(), 1.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const Case& c : cases) {
        // Written through Settings, not RenderScale::set, so an out-of-range value really is
        // stored and has to be corrected on the reading side.
        Settings::setFloat(RenderScale::settingsKey, c.stored);
        RenderScale::load();
        EXPECT_FLOAT_EQ(RenderScale::get(), c.expected) << c.what;
    }
    // A string under the key counts as no float at all, and ends at the standard scale just like
    // the deleted key below.
    Settings::setString(RenderScale::settingsKey, "0.5");
    RenderScale::load();
    EXPECT_FLOAT_EQ(RenderScale::get(), RenderScale::standard) << "a value of another kind";
    Settings::deleteKey(RenderScale::settingsKey);
    RenderScale::load();
    EXPECT_FLOAT_EQ(RenderScale::get(), RenderScale::standard) << "never set";
}

TEST_F(RenderScaleTest, SettingItStoresItAndTheNextFrameIsDrawnAtIt) {
    camera("Eye", {0, 0, 0});
    object({0, 0, 5});
    Vector2 overlayScreen{0};
    // This callback adds no quads; it records the size the overlay is offered.
    world->module<OverlayRegistry>().add([&](std::vector<OverlayQuad>&, Vector2 screen) { overlayScreen = screen; });
    struct Case {
        float scale;
        int width, height; // of the 800 x 400 target
    };
    // 0.66 gives 0.66 x 800 = 528 by 0.66 x 400 = 264. The last case is raised to the lowest
    // scale: 0.1 becomes 0.5, so 400 x 200.
    const Case cases[] = {{1.0f, 800, 400}, {0.5f, 400, 200}, {0.75f, 600, 300}, {0.66f, 528, 264}, {0.1f, 400, 200}};
    for (const Case& c : cases) {
        RenderScale::set(c.scale);
        step();
        EXPECT_EQ(render->stats().sceneWidth, c.width) << c.scale;
        EXPECT_EQ(render->stats().sceneHeight, c.height) << c.scale;
        // Compared with get() and not c.scale, because for 0.1 the stored value is the corrected
        // 0.5.
        EXPECT_FLOAT_EQ(Settings::getFloat(RenderScale::settingsKey), RenderScale::get()) << c.scale;
        EXPECT_FLOAT_EQ(render->passes().front().view.aspect, 2.0f) << "the picture keeps the window's shape";
        EXPECT_EQ(overlayScreen, Vector2(800, 400)) << "the UI is laid out at the window's size";
    }
}

TEST_F(RenderScaleTest, ANewRendererStartsAtTheStoredValue) {
    Settings::setFloat(RenderScale::settingsKey, 0.5f);
    // From here on the fixture's render pointer refers to a destroyed system, so the rest of the
    // test goes through fresh.
    world.reset();
    WorldConfig config;
    config.fixedFrameTime = frameTime;
    world = std::make_unique<World>(config);
    auto& fresh = world->module<RenderSystem>();
    fresh.useBackend(std::make_unique<NullRenderer>(Vector2{1280, 720}));
    step();
    EXPECT_EQ(fresh.stats().sceneWidth, 640);
    EXPECT_EQ(fresh.stats().sceneHeight, 360);
}

TEST(RenderScaleSize, EveryTargetKeepsAtLeastOnePixel) {
    struct Case {
        Vector2 target;
        float scale;
        Vector2 expected;
    };
    // Halves round up: 1281 x 0.5 = 640.5 gives 641, and 3 x 0.5 = 1.5 gives 2. A single pixel
    // stays one pixel, and a scale of 4 is held to full size.
    const Case cases[] = {
        {{1280, 720}, 1, {1280, 720}}, {{1280, 720}, 0.75f, {960, 540}}, {{1281, 721}, 0.5f, {641, 361}},
        {{1, 1}, 0.5f, {1, 1}},        {{3, 2}, 0.5f, {2, 1}},           {{1280, 720}, 4, {1280, 720}},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneSizeFor(c.target, c.scale), c.expected) << c.target.x << "x" << c.target.y;
}

} // namespace
} // namespace sh::testing
