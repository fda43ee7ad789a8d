/*
 * Provides the steps of a run for whichever loop drives it: keepRunning is asked before each
 * frame, runFrame advances the world and the frame count, and finish is called once after the last
 * frame. All of them work on the state in GameRun, so world must be set before a frame runs.
 */
#include "app/frame_loop.h"

#include "app/frame_report.h"
#include "app/scripted_pad.h"
#include "kit/autoplay/auto_player.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "runtime/input/input_system.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"

#include <chrono>
#include <iostream>

namespace sh {

// Defined here, where World is a complete type, as the unique_ptr needs to destroy it.
GameRun::GameRun() = default;
GameRun::~GameRun() = default;

RenderSystem& GameRun::render() const { return world->module<RenderSystem>(); }

// Without a frame count there is no limit; with a count of 3, frames 0, 1 and 2 run.
bool GameRun::keepRunning() const {
    return !stop && !Input::quitRequested() && !Application::quitRequested() &&
           (!options.frames || frame < *options.frames);
}

void GameRun::runFrame() {
    // Requested before the last frame is run: with 10 frames, when frame is 9. The count is
    // dereferenced, so a screenshot run must have one.
    if (screenshot && frame + 1 == *options.frames) render().requestScreenshot(options.screenshotFile);
    const auto started = std::chrono::steady_clock::now();
    world->frame();
    if (options.frameTimes)
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    ++frame;
}

int GameRun::finish() {
    // Saved first, so that a failed screenshot's early return does not lose the settings.
    Settings::save();
    // The first frames upload every mesh and texture and lay the UI out for the first time.
    constexpr std::size_t warmUpFrames = 60;
    if (options.frameTimes)
        std::cout << describeFrameTimes(summarizeFrameTimes(frameMs, warmUpFrames), warmUpFrames) << std::endl;
    if (screenshot && render().screenshotResult() != RenderSystem::ScreenshotResult::Written) {
        Log::error("--screenshot " + options.screenshotFile.string() + ": not written");
        return 1;
    }
    Log::info("shatterhouse stopped after " + std::to_string(Time::frameCount()) + " frames");
    return Application::exitCode();
}

void startAutoplay(GameRun& run, int levels) {
    GameObject* bot = GameObject::create("AutoPlayer");
    auto* player = bot->addComponent<AutoPlayer>();
    // Started in a level, one level and no menus, unless a number of levels is asked for.
    const Scene* first = SceneManager::activeScene();
    const bool inLevel = first && first->name() == "Gameplay";
    player->throughMenus = levels > 0 || !inLevel;
    player->levelsToPlay = levels > 0 ? levels : 1;
    player->replayLost = run.options.autoplayReplayLost;
    // Without a scripted device the bot gets no pad and plays on without one.
    if (run.options.autoplayPad)
        if (ScriptedInput* pad = run.world->module<InputSystem>().scripted())
            player->playWithPad(std::make_unique<ScriptedPad>(*pad));
    // Keeps the bot alive through the scene changes between levels.
    Object::dontDestroyOnLoad(bot);
}

} // namespace sh
