// A level played by the bot through the player's input, headless: each frame's whole CPU cost
// (input, physics, walker, guns, characters, props, HUD, and the draw lists for the null
// renderer) timed one frame at a time at 50 frames per second of game time. Only frames of
// play count: from the start dialog's close to the completion, none of the dialogs or the
// results after it. One run per interior's first level. Counters: the median, the 99th
// percentile and the worst frame in microseconds, the frames timed, and the peak resident
// memory of the process in megabytes.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "kit/autoplay/auto_player.h"
#include "runtime/core/application_state.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"

#include "bench/headless_game.h"
#include "bench/play_measures.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

using sh::bench::inPlay;
using sh::bench::threadCpuMicroseconds;

void BM_GameplayBotMinute(benchmark::State& state) {
    constexpr int frames = 6000; // two minutes at 0.02 s a frame: time for the longest first level
    std::vector<double> times;
    times.reserve(frames);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = sh::bench::headlessGame();
        sh::PrefsManager::setCurrentLevel(static_cast<int>(state.range(0)));
        sh::SceneManager::loadScene("Gameplay");
        world->frame();
        sh::GameObject::create("AutoPlayer")->addComponent<sh::AutoPlayer>();
        state.ResumeTiming();
        // The bot asks to quit when the level is done; the minute goes on regardless, through
        // the completion dialog and its prompt.
        for (int i = 0; i < frames; ++i) {
            const bool playing = inPlay();
            const double start = threadCpuMicroseconds();
            world->frame();
            if (playing) times.push_back(threadCpuMicroseconds() - start);
        }
        state.PauseTiming();
        world.reset();
        sh::useSettingsStore(nullptr);
        sh::clearQuitRequest();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["medianFrameUs"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["p99FrameUs"] = times.empty() ? 0 : times[times.size() * 99 / 100];
    state.counters["worstFrameUs"] = times.empty() ? 0 : times.back();
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_GameplayBotMinute)->Arg(0)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);
