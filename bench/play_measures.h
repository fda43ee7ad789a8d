#pragma once
// What the benchmarks of a level in play share: the thread's CPU clock, whether the level is
// being played, the first level started past its dialogs, and the median and percentiles of a
// run's figures.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace sh::bench {

inline double threadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The level is being played: set up, its start dialog and item list gone, not yet won or lost.
inline bool inPlay() {
    LevelsController* level = LevelsController::instence.get();
    UIController* ui = UIController::instence.get();
    if (!level || !ui || LevelsController::isLevelComplete || LevelsController::isGameOver) return false;
    for (const Ref<GameObject>* dialog : {&ui->levelsStartDialog, &ui->ItemsList})
        if (*dialog && (*dialog)->activeInHierarchy()) return false;
    return true;
}

// The Gameplay scene loaded and its level started: greeting and item list closed. False when
// the scene has no UIController to close them with.
inline bool startLevel(World& world) {
    SceneManager::loadScene("Gameplay");
    world.frame();
    UIController* controller = UIController::instence.get();
    if (!controller) return false;
    controller->OnCLickLevelStart();
    world.frame();
    controller->ItemsDialogueClose(controller->ItemsList.get());
    return true;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The figure `percent` of the way up the sorted figures (99: the frame only one in a hundred
// is slower than), whatever order they were taken in.
inline double percentile(std::vector<double> v, int percent) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(std::clamp(percent, 0, 100)) / 100)];
}

} // namespace sh::bench
