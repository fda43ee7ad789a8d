#pragma once
// The running program as game code sees it: a component may end the run with an exit code
// (a bot that has finished, a quit button). The frame that asks still completes.
namespace sh {

struct Application {
    static void quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode(); // 0 until quit asks for another
};

} // namespace sh
