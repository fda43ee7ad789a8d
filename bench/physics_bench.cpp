// One physics step of a cluttered room mid-smash: 300 boxes settled on the floor (asleep, as
// props are between hits) and 200 small chunks in flight with continuous collision on, on
// the Debris layer, which does not collide with itself (assets/physics.json). Arg 0 keeps
// the chunks on Default: the worst case, every chunk of one burst hitting every other. The
// figure that matters is the median cost of a step; run pinned to one core (taskset -c 3).
#include "platform/physics.h"
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace sh;

GameObject* makeBox(const Vector3& at, const Vector3& size, bool dynamic) {
    GameObject* o = GameObject::create("Box");
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>()->setSize(size);
    if (dynamic) o->addComponent<Rigidbody>();
    return o;
}

void BM_PhysicsStep(benchmark::State& state) {
    WorldConfig config;
    config.fixedFrameTime = 0.02;
    config.buildList = {"Bench"};
    World world(config);
    makeBox({0, -0.5f, 0}, {100, 1, 100}, false);
    for (int i = 0; i < 300; ++i)
        makeBox({float(i % 20) * 1.5f - 15, 0.25f, float(i / 20) * 1.5f - 12}, Vector3(0.5f), true);
    for (int i = 0; i < 120; ++i) world.frame(); // let them settle and fall asleep
    std::vector<Rigidbody*> chunks;
    Random::seed(7);
    for (int i = 0; i < 200; ++i) {
        GameObject* c = makeBox({0, 1.5f, 0}, Vector3(0.05f), true);
        if (state.range(0)) c->setLayer(Physics::nameToLayer("Debris"));
        auto* rb = c->getComponent<Rigidbody>();
        rb->setMass(0.05f);
        rb->setCollisionDetection(CollisionDetectionMode::Continuous);
        chunks.push_back(rb);
    }
    auto relaunch = [&] {
        // Chunks fly out of a smash point above the floor, a fresh burst each time.
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            float a = float(i) * 0.7f;
            chunks[i]->transform().setPosition({std::cos(a) * 0.3f, 1.5f + float(i % 5) * 0.1f, std::sin(a) * 0.3f});
            chunks[i]->setVelocity({std::cos(a) * 12, 3 + float(i % 7), std::sin(a) * 12});
        }
    };
    std::vector<Rigidbody*> props;
    for (Rigidbody* r : findObjectsOfType<Rigidbody>())
        if (std::find(chunks.begin(), chunks.end(), r) == chunks.end()) props.push_back(r);
    relaunch();
    world.frame();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 20 == 0) {
            state.PauseTiming();
            relaunch();
            state.ResumeTiming();
        }
        world.frame(); // one fixed step: the frame is otherwise empty
    }
    long asleep = std::count_if(props.begin(), props.end(), [](Rigidbody* r) { return r->isSleeping(); });
    state.counters["propsAsleep"] = double(asleep);
}

} // namespace

BENCHMARK(BM_PhysicsStep)
    ->ArgName("debrisLayer")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
