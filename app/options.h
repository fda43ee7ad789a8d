#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sh {

struct Options {
    bool headless = false;
    std::filesystem::path dataDir;   // empty: $XDG_DATA_HOME/shatterhouse
    std::filesystem::path assetsDir; // empty: the built-in assets folder
    std::vector<std::string> levelFolders; // more level files, after assets/levels/
    std::string scene;               // name or build index; empty: build index 0
    std::optional<long> frames;      // run this many frames, then exit 0
    double fixedDt = 0;              // > 0: fixed frame time instead of the clock
    std::uint64_t seed = 1;
    std::optional<int> level;        // stored as the current level before the first scene
    std::filesystem::path logFile;    // empty: <data dir>/shatterhouse.log
    std::filesystem::path configFile; // empty: <assets>/config.json
    std::filesystem::path recordFile; // write every frame's input here as JSON lines
    std::filesystem::path replayFile; // play a recording back instead of live input
    std::filesystem::path scriptFile; // play timed, hand-written input actions
    int width = 1280;                 // window size in pixels
    int height = 720;
    bool fullscreen = false;
    bool windowGiven = false;         // --width, --height or --fullscreen: the player's stored window waits
    bool vsync = true;
    std::filesystem::path screenshotFile; // write the last frame (--frames N) here as PNG, offscreen
    bool autoplay = false;                // a bot plays the level through its dialogs, then exits
    std::optional<int> autoplayLevels;    // the bot plays this many levels through the menus
    bool autoplayReplayLost = false;      // the bot plays a lost level again instead of ending the run
    bool autoplayPad = false;             // the bot plays on a game controller alone
    bool touchScreen = false;             // act as a device with a touch screen (finger scripts, headless)
    bool verbose = false;                 // the console shows every log line, the log file debug lines too
    std::optional<float> renderScale;     // stored as the render scale setting before the first frame
    std::optional<std::string> language;  // stored as the language setting before the first frame
    bool frameTimes = false;              // print how long the frames took when the run ends
};

struct ParsedOptions {
    Options options;
    int exitCode = -1;   // >= 0: exit now with this code (help, or a bad option)
    std::string message; // what to print before exiting (usage, or the error and usage)
};

ParsedOptions parseOptions(int argc, const char* const* argv);

// $XDG_DATA_HOME/shatterhouse, else ~/.local/share/shatterhouse, else ./shatterhouse-data.
std::filesystem::path defaultDataDir();

} // namespace sh
