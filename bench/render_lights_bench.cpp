// How many lights the Gameplay scene's draws are shaded with: a level (the argument, from 0;
// those the windowed figures are taken on, one in each interior) started and idle, headless, on
// the null renderer's draw lists. Counters per frame: the lit draws, the lights
// each draw now gets (only those within reach of its surfaces, summed over the draws) and the
// lights the camera uses, which is what every draw got when all of them went to each one; and
// the surfaces drawn into the shadow maps; the triangles drawn lit and into the shadow maps.
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"

#include "bench/headless_game.h"
#include "bench/play_measures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GameplayDrawLights(benchmark::State& state) {
    auto world = sh::bench::headlessGame();
    sh::PrefsManager::setCurrentLevel(static_cast<int>(state.range(0)));
    if (!sh::bench::startLevel(*world)) {
        state.SkipWithError("the Gameplay scene has no UIController");
        return;
    }
    for (int i = 0; i < 100; ++i) world->frame();
    auto& render = world->module<sh::RenderSystem>();
    double draws = 0, reaching = 0, everyLight = 0, casters = 0, frames = 0, lit = 0, shadow = 0;
    for (auto _ : state) {
        world->frame();
        for (const sh::CameraPass& p : render.passes()) {
            std::size_t lit = p.list.opaqueBatches.size();
            for (const sh::DrawItem& i : p.list.transparent) lit += i.particles < 0;
            draws += static_cast<double>(lit);
            everyLight += static_cast<double>(lit * p.list.lights.size());
        }
        reaching += render.stats().drawLights;
        casters += render.stats().shadowCasters;
        lit += static_cast<double>(render.stats().triangles);
        shadow += static_cast<double>(render.stats().shadowTriangles);
        ++frames;
    }
    state.counters["litDraws"] = draws / frames;
    state.counters["lightsReaching"] = reaching / frames;
    state.counters["lightsAll"] = everyLight / frames;
    state.counters["shadowCasters"] = casters / frames;
    state.counters["litTriangles"] = lit / frames;
    state.counters["shadowTriangles"] = shadow / frames;
    world.reset();
    sh::useSettingsStore(nullptr);
}
BENCHMARK(BM_GameplayDrawLights)->Arg(1)->Arg(6)->Arg(11)->Arg(16)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
