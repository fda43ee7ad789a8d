// Effects' CPU cost per frame: one system holding 5,000 live particles with colour and size
// over lifetime (the heaviest smoke a room would show), and 50 animated objects each sampling
// three curves (doors, lamps and weapon parts at once).
#include "platform/media/animation.h"
#include "platform/media/particles.h"
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

namespace {

sh::WorldConfig benchConfig() {
    sh::WorldConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.buildList = {"Bench"};
    return config;
}

void BM_SimulateLiveParticles(benchmark::State& state) {
    sh::World world(benchConfig());
    auto* ps = sh::GameObject::create("Smoke")->addComponent<sh::ParticleSystem>();
    sh::ParticleSettings s = sh::ParticlePresets::smoke();
    s.maxParticles = static_cast<int>(state.range(0));
    s.startLifetime = 1e6f; // nobody dies, so every frame simulates the same count
    s.rateOverTime = 0;
    s.seed = 7;
    ps->apply(s);
    ps->emit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ps->simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->particles().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithAnimatedObjects(benchmark::State& state) {
    sh::World world(benchConfig());
    sh::AnimationClip clip("Sway", 2, sh::WrapMode::Loop);
    clip.add("", sh::AnimProperty::PositionX, {{0, 0}, {1, 0.2f}, {2, 0}}, sh::Interpolation::Smooth)
        .add("", sh::AnimProperty::PositionY, {{0, 1}, {0.5f, 1.1f}, {1.5f, 0.9f}, {2, 1}})
        .add("Lid", sh::AnimProperty::EulerY, {{0, 0}, {1, 90}, {2, 0}});
    for (int i = 0; i < state.range(0); ++i) {
        sh::GameObject* o = sh::GameObject::create("Prop");
        sh::GameObject::create("Lid", o);
        auto* a = o->addComponent<sh::Animation>();
        a->addClip(clip);
        a->play("Sway");
    }
    world.frame();
    for (auto _ : state) world.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_SimulateLiveParticles)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWithAnimatedObjects)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
