// The GPU renderer end to end: the fixture scene (a lit floor, a blue wall, a bright emissive
// cube, and a magenta particle left of it) is rendered offscreen to a PNG and the picture is
// checked by region averages; and a glyph page filled frame by frame stays one GL texture. Needs a
// display: $DISPLAY, or Xvfb through xvfb-run. The test runs itself again in a child process
// with the display, so GL and the X server never touch the rest of the suite.
#include "platform/engine/scenes.h"
#include "platform/media/particles.h"
#include "runtime/core/log_setup.h"
#include "runtime/render/overlay.h"
#include "runtime/render/render_system.h"
#include "platform/media/render.h"
#include "platform/media/material.h"
#include "platform/media/texture.h"
#include "runtime/ui/ui_mesh.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/text/glyph_atlas.h"
#include "tests/support/test_world.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace sh::testing {
namespace {

constexpr const char* childFlag = "SH_RENDER_SMOKE_OUT";
const std::filesystem::path fixtureAssets = std::filesystem::path(SH_SOURCE_DIR) / "tests/fixtures/render/assets";

struct Rect {
    int x0, y0, x1, y1;
};

// Two overlay quads the child draws: a red one, and a green one clipped to its corner.
constexpr Rect redQuad{10, 10, 60, 40};
constexpr Rect greenQuad{250, 10, 310, 60};
constexpr Rect greenClip{250, 10, 270, 30};
// Left of the glow cube, in front of the wall.
constexpr Vector3 particleAt{-1.6f, 1.0f, 0.5f};

OverlayQuad quadOver(const Rect& r, Color color) {
    OverlayQuad q;
    q.corners[0] = {float(r.x0), float(r.y0)};
    q.corners[1] = {float(r.x1), float(r.y0)};
    q.corners[2] = {float(r.x1), float(r.y1)};
    q.corners[3] = {float(r.x0), float(r.y1)};
    q.color = color;
    return q;
}

// Screen pixels (y down) covering the projection of a world box.
Rect projectBox(const Matrix4& viewProjection, Vector3 lo, Vector3 hi, int width, int height) {
    Rect r{width, height, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vector3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector4 clip = viewProjection * Vector4(p, 1);
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(width);
        const float y = (0.5f - clip.y / clip.w * 0.5f) * float(height);
        r.x0 = std::min(r.x0, int(x)), r.x1 = std::max(r.x1, int(x));
        r.y0 = std::min(r.y0, int(y)), r.y1 = std::max(r.y1, int(y));
    }
    r.x0 = std::clamp(r.x0, 0, width), r.x1 = std::clamp(r.x1, 0, width);
    r.y0 = std::clamp(r.y0, 0, height), r.y1 = std::clamp(r.y1, 0, height);
    return r;
}

// Inner half of a rect, so edges and the cube's slight turn never matter.
Rect inner(Rect r) {
    const int dx = (r.x1 - r.x0) / 4, dy = (r.y1 - r.y0) / 4;
    return {r.x0 + dx, r.y0 + dy, r.x1 - dx, r.y1 - dy};
}

class RenderSmokeChild : public TestWorld {
protected:
    std::vector<std::string> buildList() const override { return {"RenderSmoke"}; }
    // A small window on the GL flavour the parent asked for, hidden unless it asked for one on
    // screen (drawn straight into the window's framebuffer); false when GL will not open.
    bool openWindow(RenderSystem& render, WindowSetup& setup) {
        setup.width = 320;
        setup.height = 180;
        setup.hidden = std::getenv("SH_RENDER_SMOKE_SHOWN") == nullptr;
        setup.vsync = false;
        setup.pumpEvents = true;
        setup.preferGles = std::getenv("SH_RENDER_SMOKE_GLES") != nullptr;
        return render.openWindow(setup);
    }
};

// In the child: draw the scene and write the picture plus where the cube and wall landed.
TEST_F(RenderSmokeChild, DrawsTheFixtureScene) {
    const char* out = std::getenv(childFlag);
    if (!out) GTEST_SKIP() << "runs inside the RenderSmoke tests only";
    const auto previousRoot = assetsRoot();
    setAssetsRoot(fixtureAssets);
    RenderSystem& render = world->module<RenderSystem>();
    WindowSetup setup;
    LogCapture log;
    ASSERT_TRUE(openWindow(render, setup)) << "no GL under the display";
    EXPECT_STREQ(render.backend().name(), setup.preferGles ? "gles" : "gl");
    // A window on screen is drawn in its own framebuffer; a hidden one in a framebuffer of ours.
    const auto infos = log.texts(LogLevel::Info);
    EXPECT_EQ(std::any_of(infos.begin(), infos.end(),
                          [](const std::string& t) { return t.find("drawn in the window's framebuffer") != t.npos; }),
              !setup.hidden);
    ASSERT_TRUE(SceneManager::loadScene(std::string_view("RenderSmoke")));
    world->module<OverlayRegistry>().add([](std::vector<OverlayQuad>& quads, Vector2) {
        quads.push_back(quadOver(redQuad, {1, 0, 0, 1}));
        quads.push_back(quadOver(greenQuad, {0, 1, 0, 1}));
        quads.back().clip = {float(greenClip.x0), float(greenClip.y0), float(greenClip.x1 - greenClip.x0),
                             float(greenClip.y1 - greenClip.y0)};
    });
    // One still particle, its soft dot's middle fully magenta.
    GameObject* sparkle = GameObject::create("Sparkle");
    sparkle->setActive(false);
    sparkle->transform().setPosition(particleAt);
    auto* ps = sparkle->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 100;
    ps->startSpeed = 0;
    ps->startSize = 0.8f;
    ps->shape = ParticleShape::Point;
    ps->startColor = Color{1, 0, 1, 1};
    sparkle->setActive(true);
    ps->emit(1);
    step();
    // The plane and the one cube the wall, the glow cube and the gun share go up once.
    EXPECT_EQ(render.stats().meshUploads, 2);
    step(2);
    EXPECT_EQ(render.stats().meshUploads, 0);
    render.requestScreenshot(std::string(out) + ".png");
    step();
    setAssetsRoot(previousRoot);
    ASSERT_EQ(render.screenshotResult(), RenderSystem::ScreenshotResult::Written);
    ASSERT_FALSE(render.passes().empty());
    const Matrix4 vp = render.passes().front().view.viewProjection;
    // The glow cube is 1 m at (0, 1, 0.5); the wall's face is at z = 2.9, seen above the cube.
    const Rect cube = inner(projectBox(vp, {-0.35f, 0.65f, 0.5f}, {0.35f, 1.35f, 0.5f}, 320, 180));
    const Rect wall = projectBox(vp, {-2.5f, 2.4f, 2.9f}, {2.5f, 3.4f, 2.9f}, 320, 180);
    const Rect dot = projectBox(vp, particleAt - Vector3(0.06f), particleAt + Vector3(0.06f), 320, 180);
    std::ofstream(std::string(out) + ".txt")
        << cube.x0 << ' ' << cube.y0 << ' ' << cube.x1 << ' ' << cube.y1 << ' ' << wall.x0 << ' ' << wall.y0 << ' '
        << wall.x1 << ' ' << wall.y1 << ' ' << dot.x0 << ' ' << dot.y0 << ' ' << dot.x1 << ' ' << dot.y1 << '\n';
    EXPECT_EQ(render.stats().particles, 1);
    EXPECT_GT(render.stats().drawCalls, 3);
}

// In the child: a glyph a frame goes into one atlas page, and every glyph so far is drawn as a
// big quad. The page goes up once; later frames send only the new glyph's box into the same GL
// texture, and every glyph, old and new, shows its own coverage on screen.
TEST_F(RenderSmokeChild, GlyphPageIsRefreshedInPlace) {
    if (!std::getenv(childFlag)) GTEST_SKIP() << "runs inside the RenderSmoke tests only";
    RenderSystem& render = world->module<RenderSystem>();
    WindowSetup setup;
    ASSERT_TRUE(openWindow(render, setup)) << "no GL under the display";
    GlyphAtlas atlas(256);
    std::vector<std::pair<AtlasSlot, int>> glyphs; // slot, coverage
    world->module<OverlayRegistry>().add([&](std::vector<OverlayQuad>& quads, Vector2) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const AtlasSlot& s = glyphs[i].first;
            const float x = 10.0f + 50.0f * static_cast<float>(i);
            quads.push_back(rectQuad({x, 10, 40, 40},
                                     {s.x / 256.0f, s.y / 256.0f, s.width / 256.0f, s.height / 256.0f},
                                     {1, 1, 1, 1}, atlas.page(s.page)));
        }
    });
    const std::vector<int> coverage = {255, 60, 200, 120, 160};
    for (std::size_t frame = 0; frame < coverage.size(); ++frame) {
        // Sizes that differ, so each box lands at its own place on the shelf.
        const int w = 9 + static_cast<int>(frame) * 3, h = 12 - static_cast<int>(frame);
        const std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w) * h,
                                               static_cast<std::uint8_t>(coverage[frame]));
        glyphs.emplace_back(atlas.add(w, h, bitmap.data(), w), coverage[frame]);
        step();
        EXPECT_EQ(render.stats().textureUploads, frame == 0 ? 1 : 0) << "frame " << frame << ": no new GL texture";
        EXPECT_EQ(render.stats().textureRefreshes, frame == 0 ? 0 : 1) << "frame " << frame;
    }
    step();
    EXPECT_EQ(render.stats().textureRefreshes, 0) << "an unchanged page is not sent again";
    EXPECT_EQ(atlas.pageCount(), 1);
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(render.backend().readPixels(rgba, width, height));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The middle of each quad, away from the padding its edges blend with.
        const int x0 = 10 + 50 * static_cast<int>(i) + 12, y0 = 22;
        double sum = 0;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) sum += rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 1];
        EXPECT_NEAR(sum / 256.0, glyphs[i].second, 3) << "glyph " << i;
    }
}

// In the child: at render scale 0.5 the cameras draw a quarter of the pixels, stretched over
// the whole frame, so the scene lands where it does at full size; the UI on top keeps its
// sharp edges at the window's own resolution.
TEST_F(RenderSmokeChild, HalfRenderScaleStretchesTheSceneUnderASharpUi) {
    if (!std::getenv(childFlag)) GTEST_SKIP() << "runs inside the RenderSmoke tests only";
    const auto previousRoot = assetsRoot();
    setAssetsRoot(fixtureAssets);
    RenderSystem& render = world->module<RenderSystem>();
    WindowSetup setup;
    ASSERT_TRUE(openWindow(render, setup)) << "no GL under the display";
    ASSERT_TRUE(SceneManager::loadScene(std::string_view("RenderSmoke")));
    world->module<OverlayRegistry>().add(
        [](std::vector<OverlayQuad>& quads, Vector2) { quads.push_back(quadOver(redQuad, {1, 0, 0, 1})); });
    auto frameAt = [&](float scale, std::vector<std::uint8_t>& rgba) {
        RenderScale::set(scale);
        step(2);
        int width = 0, height = 0;
        EXPECT_TRUE(render.backend().readPixels(rgba, width, height));
        EXPECT_EQ(width, 320) << "the frame is the window's size at scale " << scale;
        EXPECT_EQ(height, 180);
    };
    std::vector<std::uint8_t> full, half;
    frameAt(1.0f, full);
    EXPECT_EQ(render.stats().sceneWidth, 320);
    frameAt(0.5f, half);
    EXPECT_EQ(render.stats().sceneWidth, 160);
    EXPECT_EQ(render.stats().sceneHeight, 90);
    RenderScale::set(1.0f);
    setAssetsRoot(previousRoot);
    ASSERT_EQ(full.size(), half.size());

    auto pixel = [](const std::vector<std::uint8_t>& rgba, int x, int y) { return &rgba[(y * 320 + x) * 4]; };
    auto luminance = [&](const std::vector<std::uint8_t>& rgba, const Rect& r) {
        double sum = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const std::uint8_t* p = pixel(rgba, x, y);
                sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            }
        return sum / ((r.x1 - r.x0) * (r.y1 - r.y0));
    };
    const Matrix4 vp = render.passes().front().view.viewProjection;
    const Rect cube = inner(projectBox(vp, {-0.35f, 0.65f, 0.5f}, {0.35f, 1.35f, 0.5f}, 320, 180));
    const Rect wall = projectBox(vp, {-2.5f, 2.4f, 2.9f}, {2.5f, 3.4f, 2.9f}, 320, 180);
    ASSERT_GT(cube.x1 - cube.x0, 4);
    EXPECT_NEAR(luminance(half, cube), luminance(full, cube), 12) << "the glow cube is where it was";
    EXPECT_NEAR(luminance(half, wall), luminance(full, wall), 12) << "and so is the wall";
    EXPECT_GT(luminance(half, cube), luminance(half, wall) + 60);
    int changed = 0;
    for (std::size_t i = 0; i < full.size(); i += 4) changed += std::abs(int(full[i + 1]) - int(half[i + 1])) > 24;
    EXPECT_GT(changed, 20) << "edges in the scene are softer at half scale";

    // The red quad's edges fall on the window's pixels, not on the half-size grid.
    for (int y = redQuad.y0 + 1; y < redQuad.y1 - 1; ++y) {
        for (int x : {redQuad.x0, redQuad.x1 - 1}) {
            const std::uint8_t* in = pixel(half, x, y);
            EXPECT_TRUE(in[0] > 240 && in[1] < 10 && in[2] < 10) << "inside the quad at " << x << "," << y;
        }
        for (int x : {redQuad.x0 - 1, redQuad.x1}) {
            const std::uint8_t* out = pixel(half, x, y);
            EXPECT_FALSE(out[0] > 240 && out[1] < 10 && out[2] < 10) << "outside the quad at " << x << "," << y;
        }
    }
}

// In the child: the glow cube is given one material after another, in front of the blue wall.
// Each asks the lit shader for something else (its texture, a cut-out, blending, the shadow),
// and each must show as that material would, whatever the other draws of the frame use.
TEST_F(RenderSmokeChild, EachKindOfMaterialShowsOnTheCube) {
    if (!std::getenv(childFlag)) GTEST_SKIP() << "runs inside the RenderSmoke tests only";
    const auto previousRoot = assetsRoot();
    setAssetsRoot(fixtureAssets);
    RenderSystem& render = world->module<RenderSystem>();
    WindowSetup setup;
    ASSERT_TRUE(openWindow(render, setup)) << "no GL under the display";
    ASSERT_TRUE(SceneManager::loadScene(std::string_view("RenderSmoke")));
    GameObject* cubeObject = GameObject::find("Glow Cube");
    ASSERT_NE(cubeObject, nullptr);
    auto* renderer = cubeObject->getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto texture = [](Color c) {
        auto t = std::make_shared<Texture>("flat", 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->setPixel(x, y, c);
        return t;
    };
    struct Case {
        const char* name;
        Color color;
        Color emission;
        BlendMode blend;
        std::shared_ptr<Texture> texture;
        Vector3 lo, hi; // the cube's average colour lies between these
    };
    const Vector3 none{0}, full{255};
    const std::vector<Case> cases = {
        {"plain red, lit", {1, 0, 0, 1}, {0, 0, 0, 1}, BlendMode::Opaque, nullptr, {40, 0, 0}, {255, 60, 60}},
        {"white under a green texture", {1, 1, 1, 1}, {0, 0, 0, 1}, BlendMode::Opaque, texture({0, 1, 0, 1}),
         {0, 40, 0}, {60, 255, 60}},
        {"cut out everywhere: the wall shows", {1, 1, 1, 1}, {1, 1, 1, 1}, BlendMode::Cutout, texture({1, 1, 1, 0}),
         none, {90, 120, 255}},
        {"cut out nowhere: white glow", {1, 1, 1, 1}, {1, 1, 1, 1}, BlendMode::Cutout, texture({1, 1, 1, 1}),
         {240, 240, 240}, full},
        {"added red over the blue wall", {0, 0, 0, 1}, {1, 0, 0, 1}, BlendMode::Additive, nullptr, {240, 0, 40},
         {255, 140, 255}},
        {"half see-through red glow", {0, 0, 0, 0.5f}, {1, 0, 0, 1}, BlendMode::Transparent, nullptr, {100, 0, 20},
         {230, 140, 230}},
    };
    std::vector<std::shared_ptr<Material>> keep; // the frame's draws point at them
    for (const Case& c : cases) {
        auto m = std::make_shared<Material>();
        m->name = c.name;
        m->color = c.color;
        m->emission = c.emission;
        m->blend = c.blend;
        m->texture = c.texture;
        keep.push_back(m);
        renderer->materials = {Asset<Material>{"", m}};
        step(2);
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(render.backend().readPixels(rgba, width, height));
        const Matrix4 vp = render.passes().front().view.viewProjection;
        const Rect cube = inner(projectBox(vp, {-0.35f, 0.65f, 0.5f}, {0.35f, 1.35f, 0.5f}, width, height));
        Vector3 sum{0};
        int n = 0;
        for (int y = cube.y0; y < cube.y1; ++y)
            for (int x = cube.x0; x < cube.x1; ++x, ++n) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                sum += Vector3(p[0], p[1], p[2]);
            }
        ASSERT_GT(n, 0);
        const Vector3 average = sum / float(n);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(average[k], c.lo[k]) << c.name << ", channel " << k;
            EXPECT_LE(average[k], c.hi[k]) << c.name << ", channel " << k;
        }
    }
    setAssetsRoot(previousRoot);
}

// In the child: small lamps in a row in front of the blue wall, each lighting a patch of it that
// no other lamp reaches. The wall is given from one to all of the lamps the camera takes, with the
// shadowing sun on (it goes first) and off; every lamp given must light its own patch and no patch
// of a lamp not there may be lit, whatever variant of the lit shader the count asks for.
TEST_F(RenderSmokeChild, EveryLampTheWallIsGivenLightsIt) {
    if (!std::getenv(childFlag)) GTEST_SKIP() << "runs inside the RenderSmoke tests only";
    const auto previousRoot = assetsRoot();
    setAssetsRoot(fixtureAssets);
    RenderSystem& render = world->module<RenderSystem>();
    WindowSetup setup;
    ASSERT_TRUE(openWindow(render, setup)) << "no GL under the display";
    ASSERT_TRUE(SceneManager::loadScene(std::string_view("RenderSmoke")));
    for (const char* name : {"Lamp", "Glow Cube"}) {
        GameObject* o = GameObject::find(name);
        ASSERT_NE(o, nullptr) << name;
        o->setActive(false);
    }
    GameObject* sun = GameObject::find("Sun");
    ASSERT_NE(sun, nullptr);
    // 0.3 m off the wall, 1 m apart, reaching 0.9 m: a patch's middle is lit by its lamp alone.
    constexpr int lampCount = maxLights - 1;
    constexpr float lampY = 1.5f, wallZ = 2.9f;
    auto lampX = [](int i) { return -3.0f + float(i); };
    std::vector<GameObject*> lamps;
    for (int i = 0; i < lampCount; ++i) {
        GameObject* o = GameObject::create("Row Lamp");
        o->transform().setPosition({lampX(i), lampY, wallZ - 0.3f});
        auto* light = o->addComponent<Light>();
        light->type = LightType::Point;
        light->intensity = 4;
        light->range = 0.9f;
        o->setActive(false);
        lamps.push_back(o);
    }
    auto patches = [&] {
        step(2);
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(render.backend().readPixels(rgba, width, height));
        const Matrix4 vp = render.passes().front().view.viewProjection;
        std::vector<double> out;
        for (int i = 0; i < lampCount; ++i) {
            const Rect r = projectBox(vp, {lampX(i) - 0.12f, lampY - 0.12f, wallZ}, {lampX(i) + 0.12f, lampY + 0.12f, wallZ},
                                      width, height);
            double sum = 0;
            int n = 0;
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x, ++n) {
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                    sum += p[0] + p[1] + p[2];
                }
            EXPECT_GT(n, 0) << "patch " << i << " is on screen";
            out.push_back(n ? sum / n : 0);
        }
        return out;
    };
    for (const bool sunOn : {true, false}) {
        sun->setActive(sunOn);
        for (GameObject* o : lamps) o->setActive(false);
        const std::vector<double> dark = patches();
        for (int given = 1; given <= lampCount; ++given) {
            for (int i = 0; i < lampCount; ++i) lamps[i]->setActive(i < given);
            const std::vector<double> lit = patches();
            ASSERT_EQ(render.passes().front().list.lights.size(), std::size_t(given + (sunOn ? 1 : 0)));
            for (int i = 0; i < lampCount; ++i) {
                if (i < given)
                    EXPECT_GT(lit[i], dark[i] + 30) << given << " lamps, sun " << sunOn << ": lamp " << i << " shows";
                else
                    EXPECT_NEAR(lit[i], dark[i], 3) << given << " lamps, sun " << sunOn << ": patch " << i << " stays";
            }
        }
    }
    setAssetsRoot(previousRoot);
}

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool onPath(const char* tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((std::filesystem::path(dir) / tool).c_str(), X_OK) == 0) return true;
    return false;
}

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    double luminance(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    }
    Vector3 averageColor(const Rect& r) const {
        Vector3 sum{0};
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x, ++n) {
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                sum += Vector3(p[0], p[1], p[2]);
            }
        return n ? sum / float(n) : Vector3(-1);
    }
    double average(const Rect& r) const {
        double sum = 0;
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) sum += luminance(x, y), ++n;
        return n ? sum / n : -1;
    }
};

// Desktop GL 3.3 and OpenGL ES 3.0 (Mesa offers both), so the shared shader subset stays shared;
// and windows on screen, whose frame is drawn in the window's own framebuffer, not one of ours.
struct SmokeCase {
    bool gles, shown;
    const char* name;
};
void PrintTo(const SmokeCase& c, std::ostream* os) { *os << c.name; }
class RenderSmoke : public ::testing::TestWithParam<SmokeCase> {};

TEST_P(RenderSmoke, ScreenshotShowsTheLitScene) {
    if (std::getenv(childFlag)) GTEST_SKIP() << "this is the child run";
    const bool gles = GetParam().gles;
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    if (!display && !onPath("xvfb-run"))
        GTEST_SKIP() << "no display: set DISPLAY, or install xvfb (xvfb-run) to run the GL smoke test";

    const auto out = std::filesystem::temp_directory_path() /
                     ("shatterhouse-smoke-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::remove(out.string() + ".png");
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // ctest runs tests side by side, and two `xvfb-run -a` started together can pick the same
    // display: each run starts its search at its own number. Each child test opens and closes its
    // own window, and an X server left with no client resets itself; a window asked for during
    // the reset is refused, so the server is told not to.
    const std::string xvfbRun = "xvfb-run -a -n " + std::to_string(100 + (::getpid() % 200) * 4 + (gles ? 1 : 0) +
                                                                  (GetParam().shown ? 2 : 0)) +
                                " -s '-screen 0 640x480x24 -noreset' ";
    // Mesa and X keep allocations to process exit; they are not ours, so the child skips leak checks.
    std::string command = std::string(childFlag) + "=" + shellQuote(out.string()) +
                          " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                          (gles ? "SH_RENDER_SMOKE_GLES=1 " : "") +
                          (GetParam().shown ? "SH_RENDER_SMOKE_SHOWN=1 " : "") + (display ? "" : xvfbRun) + shellQuote(self) +
                          " --gtest_filter='RenderSmokeChild.*' > " +
                          shellQuote(out.string() + ".log") + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream childLog;
    childLog << std::ifstream(out.string() + ".log").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << childLog.str();

    Image image;
    int channels = 0;
    std::uint8_t* pixels = stbi_load((out.string() + ".png").c_str(), &image.width, &image.height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG from the child:\n" << childLog.str();
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(pixels);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 180);

    Rect cube{}, wall{}, dot{};
    std::ifstream(out.string() + ".txt") >> cube.x0 >> cube.y0 >> cube.x1 >> cube.y1 >> wall.x0 >> wall.y0 >> wall.x1 >>
        wall.y1 >> dot.x0 >> dot.y0 >> dot.x1 >> dot.y1;
    ASSERT_GT(cube.x1 - cube.x0, 4) << "the cube is on screen";
    ASSERT_GT(wall.y1 - wall.y0, 4) << "the wall is on screen";

    double lo = 255, hi = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            lo = std::min(lo, image.luminance(x, y)), hi = std::max(hi, image.luminance(x, y));
    EXPECT_GT(hi - lo, 60) << "the picture is not one flat colour";
    const double cubeLight = image.average(cube), wallLight = image.average(wall);
    EXPECT_GT(cubeLight, wallLight + 60) << "the glowing cube stands out from the wall behind it";
    EXPECT_GT(wallLight, 10) << "the wall is lit, not black";
    ASSERT_GT(dot.x1 - dot.x0, 0) << "the particle is on screen";
    const Vector3 magenta = image.averageColor(dot);
    EXPECT_GT(magenta.r, 200) << "the particle is drawn as a camera-facing quad";
    EXPECT_GT(magenta.b, 200);
    EXPECT_LT(magenta.g, 90);

    // The overlay lands where it was put, y down, and its clip rect holds.
    const Vector3 red = image.averageColor(redQuad);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g + red.b, 20);
    const Vector3 clipped = image.averageColor(greenClip);
    EXPECT_GT(clipped.g, 240);
    EXPECT_LT(clipped.r + clipped.b, 20);
    const Vector3 outside = image.averageColor({greenClip.x1 + 2, greenClip.y1 + 2, greenQuad.x1, greenQuad.y1});
    EXPECT_LT(outside.g, 200) << "the green quad is cut at its clip rect";

    for (const char* ext : {".png", ".txt", ".log"}) std::filesystem::remove(out.string() + ext);
}

INSTANTIATE_TEST_SUITE_P(Gl, RenderSmoke,
                         ::testing::Values(SmokeCase{false, false, "Gl33"}, SmokeCase{true, false, "Gles30"},
                                           SmokeCase{false, true, "Gl33Shown"}, SmokeCase{true, true, "Gles30Shown"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sh::testing
