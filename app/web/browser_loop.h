#pragma once
// The browser's half of the main loop: the frames run from its frame callback.
#include "app/frame_loop.h"

#include <memory>

namespace sh {

// Hands the run to the browser's frame callback and leaves main() (emscripten unwinds it); the
// run is kept for good. When it stops (a quit, --frames), the callback is cancelled and what
// follows the native loop runs. Saves the settings whenever the page is hidden.
void runInBrowser(std::unique_ptr<GameRun> run);

// The run the frame callback drives; null before runInBrowser.
GameRun* browserRun();

} // namespace sh
