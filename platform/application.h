#pragma once
// The running program as game code sees it: a component may end the run with an exit code
// (a bot that has finished, a quit button). The frame that asks still completes. It also
// names the game (the store's identifier and the version text of this build) and hands
// addresses to the device to open.
#include <string>

namespace sh {

struct Application {
    static void quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode(); // 0 until quit asks for another

    // The application identifier the store knows the game by, "com.shatterhouse.game".
    static std::string identifier();
    // The version text of this build, "0.1.0".
    static std::string version();

    // Opens the address with the operating system (browser, mail program, the app that claims
    // its scheme). False, with a line in the log, when nothing opened it.
    static bool openURL(const std::string& url);
};

} // namespace sh
