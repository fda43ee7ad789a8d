// Loading the Gameplay scene for one level, as the level map's tap does: the scene, then the
// builder reading that level's file and building its interior, waves and props, up to the end
// of the first frame. One level per interior. Generated art and sounds are made once per
// process and shared, so the first load of an interior pays for them and the rest do not:
// the counters give that first load and the median of the repeats.
#include "game/progress/prefs_manager.h"
#include "platform/engine/level_files.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"

#include "bench/headless_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void BM_GameplayLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    if (level >= static_cast<int>(sh::LevelFiles::list().size())) {
        state.SkipWithError("no such level file");
        return;
    }
    auto world = sh::bench::headlessGame();
    sh::SceneManager::loadScene("Main");
    world->frame();
    std::vector<double> ms;
    for (auto _ : state) {
        sh::PrefsManager::setCurrentLevel(level);
        const auto start = std::chrono::steady_clock::now();
        sh::SceneManager::loadScene("Gameplay");
        world->frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        sh::SceneManager::loadScene("Main");
        world->frame();
        state.ResumeTiming();
    }
    const double first = ms.empty() ? 0 : ms.front();
    std::sort(ms.begin(), ms.end());
    state.counters["firstLoadMs"] = first;
    state.counters["medianLoadMs"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["worstLoadMs"] = ms.empty() ? 0 : ms.back();
    world.reset();
    sh::useSettingsStore(nullptr);
}

} // namespace

BENCHMARK(BM_GameplayLoad)->Arg(0)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(10);
