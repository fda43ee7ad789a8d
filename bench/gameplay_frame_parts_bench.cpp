// Where a frame of play goes: each interior's first level played by the bot, headless, as in
// BM_GameplayBotMinute (0.02 s frames, only frames of play counted, the null renderer's draw
// lists), with the frame split into its parts, each timed in thread CPU time:
//   physics  the fixed step's physics stage (the simulation, its contacts and write-back);
//   bot      the AutoPlayer's own update (its picking, sight lines and walking plans);
//   draw     the render stages (draw lists, the UI overlay, tweens, audio);
//   rest     everything else: input, the UI's event pass, the game's behaviours, the player's
//            walker and guns (with the queries they make), starts, delayed calls, destroys.
// Counters: the median and 99th percentile frame, and the median of each part per frame and of
// the frame less physics (a median of parts is not a part of the median, so they need not add
// up). Everything but physics is what the game costs with a given physics engine.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "kit/autoplay/auto_player.h"
#include "runtime/core/application_state.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"

#include "bench/headless_game.h"
#include "bench/play_measures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using sh::bench::inPlay;
using sh::bench::median;
using sh::bench::percentile;
using sh::bench::threadCpuMicroseconds;

// Two behaviours on the bot's object, one going live just before the AutoPlayer and one just
// after: update runs in that order, so the time between them is the bot's.
double botStarted = 0, botUs = 0;
struct BotClockStart : sh::Behaviour {
    void update() override { botStarted = threadCpuMicroseconds(); }
};
struct BotClockStop : sh::Behaviour {
    void update() override { botUs += threadCpuMicroseconds() - botStarted; }
};

// Each stage of a list timed into `into`.
void timeStages(std::vector<std::function<void()>>& stages, double& into) {
    for (auto& stage : stages)
        stage = [inner = stage, &into] {
            const double start = threadCpuMicroseconds();
            inner();
            into += threadCpuMicroseconds() - start;
        };
}

void BM_GameplayFrameParts(benchmark::State& state) {
    constexpr int frames = 6000;
    std::vector<double> whole, physics, bot, draw, rest, nonPhysics;
    for (auto _ : state) {
        auto world = sh::bench::headlessGame();
        sh::PrefsManager::setCurrentLevel(static_cast<int>(state.range(0)));
        sh::SceneManager::loadScene("Gameplay");
        world->frame();
        sh::GameObject* botObject = sh::GameObject::create("AutoPlayer");
        botObject->addComponent<BotClockStart>();
        botObject->addComponent<sh::AutoPlayer>();
        botObject->addComponent<BotClockStop>();
        double physicsUs = 0, drawUs = 0;
        timeStages(world->stages.physicsStep, physicsUs);
        timeStages(world->stages.render, drawUs);
        bool played = false;
        for (int i = 0; i < frames; ++i) {
            const bool playing = inPlay();
            if (!playing && played) break; // the level is done
            played = played || playing;
            physicsUs = drawUs = botUs = 0;
            const double start = threadCpuMicroseconds();
            world->frame();
            const double frame = threadCpuMicroseconds() - start;
            if (!playing) continue;
            whole.push_back(frame);
            physics.push_back(physicsUs);
            bot.push_back(botUs);
            draw.push_back(drawUs);
            rest.push_back(frame - physicsUs - botUs - drawUs);
            nonPhysics.push_back(frame - physicsUs);
        }
        world.reset();
        sh::useSettingsStore(nullptr);
        sh::clearQuitRequest();
    }
    state.counters["frames"] = static_cast<double>(whole.size());
    state.counters["medianFrameUs"] = median(whole);
    state.counters["p99FrameUs"] = percentile(whole, 99);
    state.counters["physicsUs"] = median(physics);
    state.counters["nonPhysicsUs"] = median(nonPhysics);
    state.counters["botUs"] = median(bot);
    state.counters["drawUs"] = median(draw);
    state.counters["restUs"] = median(rest);
}

} // namespace

BENCHMARK(BM_GameplayFrameParts)->Arg(0)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);
