// A furnished room's frame: 300 mesh renderers over 20 meshes and 6 materials, a shadowed sun,
// four lamps, the main camera and the weapon camera. Measured: building the draw lists and
// submitting them, on the null renderer (CPU only) and, when a display is there (run under
// xvfb-run -a), on GL, with and without the shadow map. Counters: draw calls per frame.
#include "platform/media/render.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The cube from Assets::load is copied before its vertices are scaled, so the loaded mesh keeps
// its own size and each call returns an independent box. A cube corner at (0.5, 0.5, 0.5) with w,
// h, d of 0.3, 0.2, 0.3 ends up at (0.15, 0.1, 0.15).
std::shared_ptr<sh::Mesh> boxMesh(float w, float h, float d) {
    std::string why;
    auto cube = sh::Assets::load<sh::Mesh>("basic:cube", why);
    auto m = std::make_shared<sh::Mesh>(*cube);
    for (auto& p : m->positions) p *= sh::Vector3(w, h, d);
    return m;
}

// Meshes repeat every 20 props and materials every 6, so the 300 props make 60 distinct mesh and
// material pairs, each used by five props. Changing either count changes how much the draw lists
// could share, and with it the draw call figure.
void buildRoom() {
    std::vector<std::shared_ptr<sh::Mesh>> meshes;
    for (int i = 0; i < 20; ++i)
        meshes.push_back(boxMesh(0.3f + 0.05f * i, 0.2f + 0.04f * (i % 7), 0.3f + 0.03f * (i % 5)));
    std::vector<sh::Asset<sh::Material>> materials(6);
    for (int i = 0; i < 6; ++i) {
        materials[i].value = std::make_shared<sh::Material>();
        materials[i].value->color = {0.2f + 0.13f * i, 0.5f, 0.8f - 0.1f * i, 1};
        // Props take material i % 6, so this one goes to 50 of the 300 and keeps the transparent
        // list filled as well as the opaque one.
        if (i == 5) {
            materials[i].value->blend = sh::BlendMode::Transparent; // glassware
            materials[i].value->color.a = 0.4f;
        }
    }
    for (int i = 0; i < 300; ++i) {
        sh::GameObject* o = sh::GameObject::create("Prop");
        // Twenty props across, five rows deep, three layers high. Prop 137 stands at x = 17 - 10 =
        // 7, y = 1 * 0.8 = 0.8 and z = (6 % 5) * 2 + 2 = 4.
        o->transform().setPosition({float(i % 20) - 10, float(i / 100) * 0.8f, float(i / 20 % 5) * 2 + 2});
        o->transform().setEulerAngles({0, float(i * 37 % 360), 0});
        o->addComponent<sh::MeshFilter>()->setMesh(meshes[i % meshes.size()]);
        o->addComponent<sh::MeshRenderer>()->materials = {materials[i % materials.size()]};
    }
    auto* sun = sh::GameObject::create("Sun")->addComponent<sh::Light>();
    sun->type = sh::LightType::Directional;
    sun->shadows = true;
    sun->transform().setEulerAngles({50, 30, 0});
    for (int i = 0; i < 4; ++i) {
        sh::GameObject* lamp = sh::GameObject::create("Lamp");
        lamp->transform().setPosition({float(i) * 5 - 7.5f, 2, 5});
        lamp->addComponent<sh::Light>()->range = 6;
    }
    sh::GameObject* eye = sh::GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 1.6f, -6});
    // The two masks are complements: this camera skips layer 8 and the weapon camera sees nothing
    // else. The gun, on layer 8, is therefore drawn by one camera only, and the props by the
    // other.
    eye->addComponent<sh::Camera>()->cullingMask = ~(1 << 8);
    auto* weapon = sh::GameObject::create("Weapon Camera", eye)->addComponent<sh::Camera>();
    weapon->depth = 1;
    // Only depth is cleared, so the room's picture stays and the gun is laid over it without being
    // hidden by nearer props.
    weapon->clearFlags = sh::CameraClearFlags::Depth;
    weapon->cullingMask = 1 << 8;
    sh::GameObject* gun = sh::GameObject::create("Gun", &weapon->gameObject());
    gun->setLayer(8);
    gun->transform().setLocalPosition({0.3f, -0.25f, 0.7f});
    gun->addComponent<sh::MeshFilter>()->setMesh(meshes[0]);
    gun->addComponent<sh::MeshRenderer>();
}

void loadShowroom() { sh::SceneManager::loadScene("Showroom"); }

// Sets up a world, fills it through the build callback and times the render system alone. Width
// and height reach only the window setup, so they have no effect when gl is false. RenderSettings
// are global, which is why they are reset on entry as well as at the end: the early return for a
// missing display leaves them changed, and the next run's first reset undoes that.
void renderFrames(benchmark::State& state, bool gl, bool shadows, void (*build)() = buildRoom, int width = 640,
                  int height = 360) {
    sh::WorldConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.buildList = {"Consent", "Main", "Gameplay", "Showroom"};
    sh::World world(config);
    sh::RenderSettings::reset();
    sh::RenderSettings::shadows = shadows;
    auto& render = world.module<sh::RenderSystem>();
    if (gl) {
        const char* display = std::getenv("DISPLAY");
        sh::WindowSetup setup;
        setup.width = width;
        setup.height = height;
        setup.hidden = true;
        // With vsync on, a frame could wait for the display's refresh and the wait would be timed
        // as rendering.
        setup.vsync = false;
        setup.pumpEvents = true;
        // The display is tested first, so no window is attempted when DISPLAY is unset or empty.
        if (!display || !*display || !render.openWindow(setup)) {
            state.SkipWithError("no GL: run under xvfb-run -a");
            return;
        }
    }
    build();
    world.frame(); // uploads happen here, outside the measurement
    // Calling render() and not world.frame() keeps behaviour updates and physics out of the
    // figure; each pass draws the same unchanged scene. The counters below therefore describe the
    // last pass and are not sums.
    for (auto _ : state) render.render();
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["surfaces"] = render.stats().opaqueDraws + render.stats().transparentDraws;
    sh::RenderSettings::reset();
}

void BM_RenderFrameNull(benchmark::State& state) { renderFrames(state, false, true); }
void BM_RenderFrameGl(benchmark::State& state) { renderFrames(state, true, true); }
// Differs from the run above only in the shadow setting, so the gap between the two is the cost of
// the shadow map.
void BM_RenderFrameGlNoShadows(benchmark::State& state) { renderFrames(state, true, false); }
// The showroom scene itself at 1280x720: every item, gun and character with the UI overlay.
void BM_ShowroomNull(benchmark::State& state) { renderFrames(state, false, true, loadShowroom, 1280, 720); }
void BM_ShowroomGl(benchmark::State& state) { renderFrames(state, true, true, loadShowroom, 1280, 720); }

} // namespace

BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameGl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameGlNoShadows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowroomNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowroomGl)->Unit(benchmark::kMicrosecond);
