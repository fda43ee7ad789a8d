/*
 * Turns the command line into a ParsedOptions. parseOptions binds the CLI11 options either
 * straight to Options fields or to local variables, parses, then does what needs the parsed
 * result: turning sentinel values into optionals, checking the screenshot combination and filling
 * in default paths. Help, parse errors and a bad screenshot request return early with exitCode and
 * message set. On success exitCode keeps its initial -1, so a caller tests it before using the
 * options. defaultDataDir supplies the data folder when none was given.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace sh {

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    // Options bound to members of o are written in place while app.parse runs, so parsed has to
    // exist before they are registered.
    Options& o = parsed.options;
    CLI::App app{"Shatterhouse: break the listed household items against the clock.", "shatterhouse"};
    // An empty string means the option was not given. The steps after parsing decide whether a
    // default replaces it or the empty value is passed on.
    std::string dataDir, assetsDir, logFile, configFile, recordFile, replayFile, scriptFile;
    // -1 marks an absent --frames. 0 cannot do that, because the check below accepts it as a real
    // value.
    long frames = -1;
    app.add_flag("--headless", o.headless, "run without a window or sound device");
    app.add_option("--data-dir", dataDir, "folder for saved settings and the log")->type_name("DIR");
    app.add_option("--assets", assetsDir, "folder holding the game's scenes and resources")->type_name("DIR");
    app.add_option("--levels", o.levelFolders,
                   "a folder of extra level files, played after the built-in ones (may be given again)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", o.scene, "scene to start with, by name or build index")->type_name("NAME|INDEX");
    app.add_option("--frames", frames, "run this many frames, then exit")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    // The lower bound keeps 0 out, since a fixedDt of 0 stands for running by the clock. So
    // --fixed-dt 0 is a parse error, while 0.02 makes 50 frames per second of game time.
    app.add_option("--fixed-dt", o.fixedDt, "advance every frame by this many seconds instead of the clock")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--level", o.level, "play this level (from 0) when the gameplay scene starts: stored as the current level")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "seed of the random source")->type_name("N");
    app.add_option("--log-file", logFile, "where the engine's log is written")->type_name("FILE");
    app.add_option("--config", configFile, "service settings (addresses, keys) to use")->type_name("FILE");
    app.add_option("--record", recordFile, "write the run's input to this file, a JSON line per frame")
        ->type_name("FILE");
    auto* replay = app.add_option("--replay", replayFile, "play back input recorded with --record")->type_name("FILE");
    auto* script = app.add_option("--script", scriptFile, "play timed input actions from this file")->type_name("FILE");
    // CLI11 records the exclusion on both options, so giving the two together fails the parse in
    // either order.
    replay->excludes(script);
    bool noVsync = false;
    std::string screenshot;
    auto* width = app.add_option("--width", o.width, "window width in pixels (default 1280)")
        ->type_name("PIXELS")
        ->check(CLI::Range(64, 16384));
    auto* height = app.add_option("--height", o.height, "window height in pixels (default 720)")
        ->type_name("PIXELS")
        ->check(CLI::Range(64, 16384));
    auto* fullscreen = app.add_flag("--fullscreen", o.fullscreen, "fill the screen");
    auto* autoplay = app.add_flag("--autoplay", o.autoplay,
                                  "play as a player would, through the menus and the level's dialogs; exit 0 when "
                                  "a level is complete");
    // PositiveNumber rejects 0 on the command line, so 0 is free to mean that the option was
    // absent.
    int autoplayLevels = 0;
    auto* levels = app.add_option("--autoplay-levels", autoplayLevels,
                                  "with --autoplay: play this many levels on through the menus, then exit 0")
                       ->type_name("N")
                       ->check(CLI::PositiveNumber);
    // Without --autoplay on the same command line this is a parse error and not a silently ignored
    // option.
    levels->needs(autoplay);
    app.add_flag("--autoplay-replay-lost", o.autoplayReplayLost,
                 "with --autoplay: play a lost level again, and leave one without a result in 300 s for the map, "
                 "rather than ending the run with 1 (for long runs)")
        ->needs(autoplay);
    app.add_flag("--autoplay-pad", o.autoplayPad,
                 "with --autoplay: the bot plays on a game controller alone (the pad's focus and A in the menus, "
                 "sticks, triggers and buttons in a level)")
        ->needs(autoplay);
    app.add_flag("--no-vsync", noVsync, "do not wait for the display between frames");
    app.add_flag("--touch-screen", o.touchScreen,
                 "run as on a device with a touch screen, so the touch layout shows (for finger scripts)");
    app.add_flag("--verbose", o.verbose,
                 "show every log line on the console (else warnings and errors), and debug lines in the log file");
    app.add_option("--render-scale", o.renderScale,
                   "draw the 3D view at this share of the window's size (0.5 to 1), the UI at full size; kept as the setting")
        ->type_name("SCALE")
        ->check(CLI::Range(0.5, 1.0));
    app.add_option("--language", o.language,
                   "show the game's texts in this language (zh: the game's own, en: English); kept as the setting")
        ->type_name("CODE")
        ->check([](const std::string& code) {
            // A CLI11 validator returns an empty string to accept and the error text to reject.
            // "zh" and "pt-BR" pass; "a/b", an empty code and one of 17 characters do not.
            const bool ok = !code.empty() && code.size() <= 16 &&
                            code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                                std::string::npos;
            return ok ? std::string() : "a language code is letters, digits, '-' and '_': " + code;
        });
    app.add_flag("--frame-times", o.frameTimes,
                 "when the run ends, print the median, 99th percentile and worst frame time, the first frames left out");
    app.add_option("--screenshot", screenshot, "render offscreen and write frame N (--frames N) as PNG")
        ->type_name("FILE.png");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError in CLI11, so this handler has to come first. Behind
        // the general one, --help would end with code 2.
        parsed.exitCode = 0;
        parsed.message = app.help();
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = 2;
        parsed.message = std::string(e.what()) + "\n\n" + app.help();
        return parsed;
    }
    if (frames >= 0) o.frames = frames;
    if (autoplayLevels > 0) o.autoplayLevels = autoplayLevels;
    // A screenshot is of a known frame, and needs the GPU renderer.
    if (!screenshot.empty() && (frames < 1 || o.headless)) {
        // frames is still -1 without --frames, so frames < 1 covers both a missing count and
        // --frames 0. The parser's own checks cannot express this combination, hence the test
        // after parsing with the same exit code as a parse error.
        parsed.exitCode = 2;
        parsed.message = std::string("--screenshot needs --frames N (N >= 1) and no --headless\n\n") + app.help();
        return parsed;
    }
    o.vsync = !noVsync;
    // Counts how often the options were given instead of comparing values, so --width 1280 counts
    // as a choice although it equals the default.
    o.windowGiven = width->count() > 0 || height->count() > 0 || fullscreen->count() > 0;
    o.screenshotFile = screenshot;
    // Has to be settled before the log file, whose default path is built from it.
    o.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
    o.assetsDir = assetsDir;
#if defined(__EMSCRIPTEN__)
    // In the browser the data folder is IndexedDB, synced after every save: a log file there
    // would ride along each time. The console is the log.
    o.logFile = logFile;
#else
    o.logFile = logFile.empty() ? o.dataDir / "shatterhouse.log" : std::filesystem::path(logFile);
#endif
    o.configFile = configFile;
    o.recordFile = recordFile;
    o.replayFile = replayFile;
    o.scriptFile = scriptFile;
    return parsed;
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty is treated like an unset one; otherwise the result would be
    // a bare relative "shatterhouse".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shatterhouse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "shatterhouse";
    // Relative, so it lands under whatever the working directory is when the path is used.
    return "shatterhouse-data";
}

} // namespace sh
