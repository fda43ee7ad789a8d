// The frame loop's own cost: 10,000 active behaviours whose update does almost nothing, so
// what is measured is the engine's dispatch, not game work. Also the same world with the
// behaviours present but idle (no update override), which should cost next to nothing.
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public sh::Behaviour {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

class Idle : public sh::Behaviour {};

template <class T>
void frameWith(benchmark::State& state) {
    sh::WorldConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.buildList = {"Bench"};
    sh::World world(config);
    for (int i = 0; i < state.range(0); ++i) sh::GameObject::create("B")->addComponent<T>();
    world.frame(); // starts run once, outside the measurement
    for (auto _ : state) world.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithUpdatingBehaviours(benchmark::State& state) { frameWith<Ticker>(state); }
void BM_FrameWithIdleBehaviours(benchmark::State& state) { frameWith<Idle>(state); }

} // namespace

BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);
