// How a frame grows with the number of things in the scene: updating behaviours, moving
// transforms, sleeping bodies and mesh renderers, at 100, 1,000, 10,000 and 100,000 each. The
// figure to read is the time per item (items_per_second's inverse): flat across the four sizes
// means the cost grows linearly, and a sleeping body or an idle renderer stays cheap however
// many there are.
#include "platform/media/render.h"
#include "platform/physics.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace sh;

std::unique_ptr<World> benchWorld(double frameTime = 1.0 / 60.0) {
    WorldConfig config;
    config.fixedFrameTime = frameTime;
    config.buildList = {"Bench"};
    return std::make_unique<World>(config);
}

class Counter : public Behaviour {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

// Turns and slides its own object every frame: the transform's dirty marks and world matrices.
class Mover : public Behaviour {
public:
    float phase = 0;
    void update() override {
        phase += 0.01f;
        transform().setLocalPosition({std::sin(phase), 0, std::cos(phase)});
        transform().setLocalEulerAngles({0, phase * 57.3f, 0});
    }
};

template <class T>
void frames(benchmark::State& state, World& world) {
    world.frame(); // starts and uploads, outside the measurement
    for (auto _ : state) world.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScaleUpdatingBehaviours(benchmark::State& state) {
    auto world = benchWorld();
    for (int i = 0; i < state.range(0); ++i) GameObject::create("B")->addComponent<Counter>();
    frames<Counter>(state, *world);
}

void BM_ScaleMovingTransforms(benchmark::State& state) {
    auto world = benchWorld();
    // Each mover carries a child, so the world matrices below it follow too.
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = GameObject::create("Mover");
        o->addComponent<Mover>()->phase = float(i);
        GameObject::create("Child", o)->transform().setLocalPosition({0, 1, 0});
    }
    frames<Mover>(state, *world);
}

void BM_ScaleSleepingBodies(benchmark::State& state) {
    auto world = benchWorld(0.02);
    GameObject* floor = GameObject::create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(double(n))));
    floor->addComponent<BoxCollider>()->setSize({side * 1.0f + 2, 1, side * 1.0f + 2});
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::create("Box");
        o->transform().setPosition({float(i % side) - side / 2.0f, 0.25f, float(i / side) - side / 2.0f});
        o->addComponent<BoxCollider>()->setSize(Vector3(0.5f));
        o->addComponent<Rigidbody>()->sleep(); // resting where they stand, as props are between hits
    }
    // The first frames hand the resting bodies over to Bullet's tree of bodies at rest, once.
    for (int i = 0; i < 3; ++i) world->frame();
    for (auto _ : state) world->frame(); // one physics step a frame
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScaleMeshRenderers(benchmark::State& state) {
    auto world = benchWorld();
    auto& render = world->module<RenderSystem>(); // the null renderer: draw lists, no GL
    std::string why;
    auto cube = Assets::load<Mesh>("basic:cube", why);
    Asset<Material> material;
    material.value = std::make_shared<Material>();
    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::create("Cube");
        o->transform().setPosition({float(i % side) - side / 2.0f, 0, float(i / side) + 2});
        o->addComponent<MeshFilter>()->setMesh(cube);
        o->addComponent<MeshRenderer>()->materials = {material};
    }
    GameObject* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 20, -10});
    eye->transform().setEulerAngles({45, 0, 0});
    eye->addComponent<Camera>()->farClipPlane = 1000;
    world->frame();
    for (auto _ : state) world->frame(); // the frame includes building and submitting the draw lists
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["drawCalls"] = render.stats().drawCalls;
}

} // namespace

BENCHMARK(BM_ScaleUpdatingBehaviours)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleMovingTransforms)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleSleepingBodies)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleMeshRenderers)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
