// The engine's physics step against plain Bullet stepping the same bodies, in the same run
// (bench/bullet_mirror.h says what each side does): the Gameplay scene while the bot plays the
// first level, the Gameplay scene idle, and 10,000 boxes asleep on a floor (settled there, each
// touching it, or put to sleep before they touch; and 100,000 of the latter). Counters: the
// ratio engine/raw over every timed step (the figure to read), both sides' median step in
// microseconds, the bodies stepped at the end and at most, and the pairs touching at the end.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "kit/autoplay/auto_player.h"
#include "platform/physics.h"
#include "runtime/core/application_state.h"
#include "runtime/settings/settings_store.h"

#include "bench/bullet_mirror.h"
#include "bench/headless_game.h"
#include "bench/play_measures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

using sh::bench::inPlay;
using sh::bench::median;
using sh::bench::startLevel;

using namespace sh;
using sh::bench::BulletMirror;

void report(benchmark::State& state, const BulletMirror& mirror) {
    const BulletMirror::Totals& t = mirror.totals;
    state.counters["engineOverRaw"] = t.ratio();
    state.counters["engineMedianUs"] = median(t.engineSteps);
    state.counters["rawMedianUs"] = median(t.rawSteps);
    state.counters["steps"] = static_cast<double>(t.engineSteps.size());
    state.counters["bodies"] = static_cast<double>(mirror.rawBodies());
    state.counters["peakBodies"] = static_cast<double>(mirror.peakBodies());
    state.counters["touchingPairs"] = static_cast<double>(mirror.touchingPairs());
}

void BM_PhysicsBesideBulletGameplayBot(benchmark::State& state) {
    for (auto _ : state) {
        auto world = sh::bench::headlessGame();
        {
            BulletMirror mirror(*world);
            mirror.timing = false;
            SceneManager::loadScene("Gameplay");
            world->frame();
            GameObject::create("AutoPlayer")->addComponent<AutoPlayer>();
            // Only frames of play are timed: from the start dialog's close to the completion,
            // while the bot walks, shoots and breaks props into shards.
            for (int i = 0; i < 6000 && !LevelsController::isLevelComplete && !LevelsController::isGameOver; ++i) {
                mirror.timing = inPlay();
                world->frame();
            }
            report(state, mirror);
        }
        world.reset();
        sh::useSettingsStore(nullptr);
        sh::clearQuitRequest();
    }
}

void BM_PhysicsBesideBulletGameplayIdle(benchmark::State& state) {
    for (auto _ : state) {
        auto world = sh::bench::headlessGame();
        {
            BulletMirror mirror(*world);
            mirror.timing = false;
            if (!startLevel(*world)) {
                state.SkipWithError("the Gameplay scene has no UIController");
                return;
            }
            for (int i = 0; i < 100; ++i) world->frame(); // the first gun's draw, settling
            mirror.timing = true;
            for (int i = 0; i < 2000; ++i) world->frame();
            report(state, mirror);
        }
        world.reset();
        sh::useSettingsStore(nullptr);
    }
}

void BM_PhysicsBesideBulletSleepingBoxes(benchmark::State& state) {
    for (auto _ : state) {
        WorldConfig config;
        config.fixedFrameTime = 0.02;
        config.buildList = {"Bench"};
        auto world = std::make_unique<World>(config);
        GameObject* floor = GameObject::create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        const int n = static_cast<int>(state.range(0));
        const bool settled = state.range(1) != 0;
        const int side = static_cast<int>(std::ceil(std::sqrt(double(n))));
        floor->addComponent<BoxCollider>()->setSize({side * 1.0f + 2, 1, side * 1.0f + 2});
        for (int i = 0; i < n; ++i) {
            GameObject* o = GameObject::create("Box");
            o->transform().setPosition({float(i % side) - side / 2.0f, 0.25f, float(i / side) - side / 2.0f});
            o->addComponent<BoxCollider>()->setSize(Vector3(0.5f));
            auto* body = o->addComponent<Rigidbody>();
            if (!settled) body->sleep();
        }
        {
            BulletMirror mirror(*world);
            mirror.timing = false;
            // Settled boxes touch the floor and fall asleep on their own (two seconds at rest),
            // so every one keeps a contact; the others are put to sleep before they ever touch.
            for (int i = 0; i < (settled ? 150 : 10); ++i) world->frame();
            Rigidbody* some = findObjectOfType<Rigidbody>();
            if (settled && some && !some->isSleeping()) {
                state.SkipWithError("the boxes did not fall asleep");
                return;
            }
            mirror.timing = true;
            for (int i = 0; i < 500; ++i) world->frame();
            report(state, mirror);
        }
        world.reset();
    }
}

} // namespace

BENCHMARK(BM_PhysicsBesideBulletGameplayBot)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PhysicsBesideBulletGameplayIdle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PhysicsBesideBulletSleepingBoxes)
    ->ArgNames({"boxes", "settled"})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
