// shatterhouse: starts the engine, opens the saved settings, loads the first scene and runs
// frames until asked to stop.
#include "app/frame_loop.h"
#include "app/options.h"
#include "game/progress/prefs_manager.h"
#include "platform/engine.h"
#include "platform/media/render.h"
#include "platform/settings.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/config.h"
#include "runtime/core/log_setup.h"
#include "runtime/device/device_state.h"
#include "runtime/input/input_setup.h"
#include "runtime/render/player_graphics.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/asset_disk_cache.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/assets_lookup.h"
#include "runtime/scene/world.h"
#include "runtime/services/desktop_publisher.h"
#include "runtime/settings/settings_store.h"

#if defined(__EMSCRIPTEN__)
#include "app/web/browser_loop.h"
#endif

#include <charconv>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

#if !defined(__EMSCRIPTEN__)
sh::GameRun* signalled = nullptr;
void onSignal(int) {
    if (signalled) signalled->stop = true;
}
#endif

// "--scene 2" is a build index, "--scene Main" a name.
bool loadFirstScene(const std::string& scene) {
    if (scene.empty()) return sh::SceneManager::loadScene(0);
    int index = 0;
    auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec == std::errc() && end == scene.data() + scene.size()) return sh::SceneManager::loadScene(index);
    return sh::SceneManager::loadScene(std::string_view(scene));
}

} // namespace

int main(int argc, char** argv) {
    sh::ParsedOptions parsed = sh::parseOptions(argc, argv);
    if (parsed.exitCode >= 0) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    // Everything the frames use lives on the heap: in the browser main() returns (and its
    // locals go) before the first frame.
    auto run = std::make_unique<sh::GameRun>();
    run->options = parsed.options;
    const sh::Options& options = run->options;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "shatterhouse: cannot create the data folder " << options.dataDir << ": " << ec.message() << '\n';
        return 1;
    }
    sh::configureLog(true, options.logFile.string(), options.verbose);
    // Art and sounds made by an earlier run are read back instead of made again.
    sh::AssetDiskCache::open(options.dataDir / "cache");
    // Installed, the assets sit in share/ beside the executable; in a build folder, in the source tree.
    std::string why;
    const auto assets = sh::findAssets(sh::thisGamesAssetsSearch(options.assetsDir), why);
    if (!assets) {
        sh::Log::error(why);
        return 1;
    }
    sh::setAssetsRoot(*assets);
    sh::Log::info("assets folder " + assets->string());
    for (const std::string& folder : options.levelFolders)
        if (!sh::LevelFiles::addFolder(folder)) return 1;

    auto configFile = options.configFile.empty() ? sh::assetsRoot() / "config.json" : options.configFile;
    if (!sh::Config::load(configFile, why)) {
        sh::Log::error(why);
        return 1;
    }

    sh::useSettingsStore(sh::SettingsStore::open(options.dataDir));
    if (options.level) sh::PrefsManager::setCurrentLevel(*options.level);
    if (options.renderScale) sh::RenderScale::set(*options.renderScale);
    if (options.language) sh::Settings::setString("Language", *options.language);

    sh::WorldConfig config;
    config.fixedFrameTime = options.fixedDt;
    config.seed = options.seed;
    // A headless run never opens a sound device; a windowed one falls back to silence itself.
    sh::AudioSystem::setDefaultBackend(options.headless ? sh::AudioBackend::Null : sh::AudioBackend::OpenAl);
    run->world = std::make_unique<sh::World>(config);
    sh::World& world = *run->world;
    if (options.touchScreen) sh::declareTouchScreen(true);
    sh::RenderSystem& render = world.module<sh::RenderSystem>();
    run->screenshot = !options.screenshotFile.empty();
    const bool screenshot = run->screenshot;
    sh::InputSetup& input = run->input;
    input.record = options.recordFile;
    input.replay = options.replayFile;
    input.script = options.scriptFile;
    if (!options.headless) {
        sh::WindowSetup window;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen;
        // The window the player chose in the settings, unless this run asks for its own.
        if (!options.windowGiven && !screenshot) {
            const sh::WindowMode stored = sh::storedWindowMode(
                {{static_cast<float>(window.width), static_cast<float>(window.height)}, window.fullscreen});
            window.width = static_cast<int>(stored.size.x);
            window.height = static_cast<int>(stored.size.y);
            window.fullscreen = stored.fullscreen;
        }
        window.vsync = options.vsync && !screenshot;
        window.hidden = screenshot;
        // SdlInput drains SDL's event queue when it runs; with a replay or script it does not.
        window.pumpEvents = !options.replayFile.empty() || !options.scriptFile.empty() || options.autoplayPad;
        if (!render.openWindow(window) && screenshot) {
            sh::Log::error("--screenshot " + options.screenshotFile.string() + ": no GPU renderer to draw it");
            return 1;
        }
    }
    sh::PublisherBridge::install(std::make_unique<sh::DesktopPublisher>());
    // Live devices come with the window; without one, input is scripted (or idle).
    // A bot on a controller holds the scripted one: the window's own devices stay out of it.
    input.window = render.hasWindow() && !options.autoplayPad;
    if (!sh::setUpInput(world, input, why)) {
        sh::Log::error(why);
        return 2;
    }
    sh::Log::info("data folder " + options.dataDir.string());
    // A first scene that cannot be built would leave nothing to play: the error line names the
    // file and the field.
    if (!loadFirstScene(options.scene)) return 1;
    if (options.autoplay) sh::startAutoplay(*run, options.autoplayLevels.value_or(0));

#if defined(__EMSCRIPTEN__)
    // The browser's frame callback runs the frames from here on; this does not return.
    sh::runInBrowser(std::move(run));
    return 0;
#else
    signalled = run.get();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Paced to the frame time unless a frame count asks for a run as fast as possible.
    const auto pace = std::chrono::duration<double>(options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0);
    auto next = std::chrono::steady_clock::now();
    while (run->keepRunning()) {
        run->runFrame();
        if (!options.frames) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(pace);
            std::this_thread::sleep_until(next);
        }
    }
    const int exitCode = run->finish();
    signalled = nullptr;
    return exitCode;
#endif
}
