// An idle Gameplay frame, headless: the first level started (greeting and item list closed, the
// first gun drawn), then frames with no input at all, timed one at a time, with the draw lists
// for the null renderer. Counters: the median frame, the median of the UI's share of it (the
// UI event stage and the overlay collection, the same calls the frame makes, timed on their
// own right after it) and that share in percent.
#include "game/level/ui_controller.h"
#include "runtime/render/overlay.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"
#include "runtime/ui/ui_system.h"

#include "bench/headless_game.h"
#include "bench/play_measures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using sh::bench::median;
using sh::bench::threadCpuMicroseconds;

void BM_GameplayIdleFrame(benchmark::State& state) {
    auto world = sh::bench::headlessGame();
    if (!sh::bench::startLevel(*world)) {
        state.SkipWithError("the Gameplay scene has no UIController");
        return;
    }
    for (int i = 0; i < 100; ++i) world->frame(); // the first gun's draw, settling
    sh::UiSystem& ui = world->module<sh::UiSystem>();
    std::vector<sh::OverlayQuad> quads;
    std::vector<double> frames, uiParts;
    for (auto _ : state) {
        const double start = threadCpuMicroseconds();
        world->frame();
        const double framed = threadCpuMicroseconds();
        ui.processEvents();
        quads.clear();
        ui.collect(quads, ui.screenSize());
        const double done = threadCpuMicroseconds();
        frames.push_back(framed - start);
        uiParts.push_back(done - framed);
        benchmark::DoNotOptimize(quads.data());
    }
    const double frame = median(frames), uiPart = median(uiParts);
    state.counters["medianFrameUs"] = frame;
    state.counters["medianUiUs"] = uiPart;
    state.counters["uiSharePct"] = frame > 0 ? 100 * uiPart / frame : 0;
    state.counters["elements"] = static_cast<double>(ui.elements().size());
    world.reset();
    sh::useSettingsStore(nullptr);
}

} // namespace

BENCHMARK(BM_GameplayIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
