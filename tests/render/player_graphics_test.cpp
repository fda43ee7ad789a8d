// The player's graphics settings reaching the renderer at once: the render scale, the shadows
// switch, and a window's size and mode (on a backend that has a window to size).
#include "platform/settings.h"
#include "runtime/render/player_graphics.h"
#include "runtime/settings/settings_store.h"
#include "tests/render/render_world.h"

namespace sh::testing {
namespace {

// The fixture gives each test a world that renders and a settings store of its own, so what one
// test stores is not there for the next. Tests change a setting through Settings, step the world,
// then look at the render stats or at the calls a recording window backend received. Nothing else
// tells the renderer of a change, so it has to notice the stored values by itself during a step.
class PlayerGraphics : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        useSettingsStore(SettingsStore::openInMemory());
    }
    void TearDown() override {
        RenderWorld::TearDown();
        useSettingsStore(nullptr);
        // Runs after the in-memory store is let go, so that the 0.5 a test stored there is not
        // what gets loaded.
        RenderScale::load();
    }
};

// A window on a 1920 x 1080 display that writes down every change of size or mode.
class WindowRenderer final : public RenderBackend {
public:
    std::vector<WindowMode> changes;
    const char* name() const override { return "window"; }
    bool shadowsSupported() const override { return true; }
    Vector2 targetSize() const override { return {1280, 720}; }
    void beginFrame(RenderStats&, Vector2) override {}
    void drawCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) override {
        countCamera(camera, list, stats);
    }
    void drawOverlay(const std::vector<OverlayQuad>&, const std::vector<OverlayBatch>&, RenderStats&) override {}
    void endFrame() override {}
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    std::vector<Vector2> displaySizes() const override { return commonWindowSizes({1920, 1080}); }
    // Only records the request: targetSize() stays 1280 x 720, so a later GameWindow::size() of
    // 960x540 cannot have come from there.
    void setWindowMode(Vector2 size, bool fullscreen) override { changes.push_back({size, fullscreen}); }
};

TEST_F(PlayerGraphics, TheRenderScaleAndTheShadowsSwitchTakeEffectOnTheNextFrame) {
    Camera* c = camera("Main", {0, 0, 0});
    c->clearFlags = CameraClearFlags::SolidColor;
    object({0, 0, 8});
    Light* sun = light(LightType::Directional, {});
    sun->shadows = true;
    sun->transform().setEulerAngles({50, 0, 0});
    step();
    ASSERT_GT(render->stats().shadowCasters, 0);
    // The full-scale width, against which a scale of 0.5 must give 400 below.
    ASSERT_EQ(render->stats().sceneWidth, 800);

    Settings::setFloat(RenderScale::settingsKey, 0.5f);
    Settings::setInt(GraphicsSwitches::shadowsKey, 0);
    step();
    EXPECT_EQ(render->stats().sceneWidth, 400);
    EXPECT_EQ(render->stats().sceneHeight, 200);
    EXPECT_EQ(render->stats().shadowCasters, 0) << "no shadow map at all";

    // The scale stays at 0.5 here; only the shadows come back, without the light or the backend
    // being touched.
    Settings::setInt(GraphicsSwitches::shadowsKey, 1);
    step();
    EXPECT_GT(render->stats().shadowCasters, 0);
}

TEST_F(PlayerGraphics, HeadlessThereIsNoWindowToSize) {
    EXPECT_FALSE(GameWindow::available());
    EXPECT_TRUE(GameWindow::sizes().empty());
    EXPECT_EQ(GameWindow::size(), "");
}

TEST_F(PlayerGraphics, AWindowFollowsTheStoredSizeAndModeWhenTheyChange) {
    auto owned = std::make_unique<WindowRenderer>();
    // The renderer takes ownership below, so this plain pointer is good only while that backend
    // stays in use.
    WindowRenderer* window = owned.get();
    render->useBackend(std::move(owned));
    ASSERT_TRUE(GameWindow::available());
    EXPECT_EQ(GameWindow::sizes(), (std::vector<std::string>{"960x540", "1024x576", "1280x720", "1366x768",
                                                              "1600x900", "1920x1080"}));
    EXPECT_EQ(GameWindow::size(), "1280x720");
    step();
    EXPECT_TRUE(window->changes.empty()) << "nothing stored: the window stays as it opened";

    const struct {
        const char* what;
        const char* key;
        const char* text; // stored as text, else `number` as an int
        int number;
        std::vector<WindowMode> changes;
    } table[] = {
        {"a size", GameWindow::resolutionKey, "960x540", 0, {{{960, 540}, false}}},
        {"full screen", GameWindow::fullscreenKey, nullptr, 1, {{{960, 540}, true}}},
        {"a setting of something else", "Sensitivity", "0.3", 0, {}},
        {"a size that is no size", GameWindow::resolutionKey, "big", 0, {}},
        {"back to a window", GameWindow::fullscreenKey, nullptr, 0, {{{960, 540}, false}}},
    };
    // The rows run in order on one store and build on each other. "full screen" stores only the
    // mode, yet expects the 960 x 540 of the row before. After "big" is stored, going back to a
    // window still expects 960 x 540, so unreadable text must not displace the last good size.
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        window->changes.clear();
        if (row.text)
            Settings::setString(row.key, row.text);
        else
            Settings::setInt(row.key, row.number);
        // Two frames, so a change applied again on the second would show up as an extra entry.
        step(2);
        EXPECT_EQ(window->changes, row.changes);
    }
    EXPECT_EQ(GameWindow::size(), "960x540");
}

TEST(WindowSizes, TextAndTheCommonSizesOfADisplay) {
    EXPECT_EQ(parseWindowSize("1280x720"), (Vector2{1280, 720}));
    // "10x10" is well formed but still refused, so parsing also rejects sizes that are too small.
    for (const char* bad : {"", "1280", "x720", "1280x", "1280x720x2", "12a0x720", "10x10", "-1280x720"})
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    EXPECT_EQ(windowSizeText({1366, 768}), "1366x768");
    // 1280 x 720 does not fit in 1100 x 700, so the list stops at 1024 x 576 and ends with the
    // display itself. For 1920 x 1080, already a common size, the earlier test expects it just
    // once.
    const auto small = commonWindowSizes({1100, 700});
    EXPECT_EQ(small, (std::vector<Vector2>{{960, 540}, {1024, 576}, {1100, 700}})) << "the display's own size too";
}

} // namespace
} // namespace sh::testing
