#pragma once
// What a run of the game keeps from its first frame to its last, and the frame both builds
// run: natively from main()'s own loop, in the browser from its frame callback. main() makes
// the run on the heap, because in the browser main() is left (its locals destroyed) before
// the first frame is drawn.
#include "app/options.h"
#include "runtime/input/input_setup.h"

#include <atomic>
#include <memory>
#include <vector>

namespace sh {

class World;
class RenderSystem;

struct GameRun {
    Options options;
    std::unique_ptr<World> world;
    InputSetup input;
    bool screenshot = false;       // --screenshot: the last frame is written to a file
    long frame = 0;                // frames run so far
    std::vector<double> frameMs;   // --frame-times: how long each took
    std::atomic<bool> stop{false}; // a signal, or the page going away for good

    GameRun();
    ~GameRun();

    RenderSystem& render() const;
    // None of the reasons to stop holds: a quit, the frame count reached, a signal.
    bool keepRunning() const;
    void runFrame();
    // What follows the last frame; the run's exit code.
    int finish();
};

// Puts a bot in charge as --autoplay does; `levels` 0 for one level as it stands.
void startAutoplay(GameRun& run, int levels);

} // namespace sh
