#include "app/web/browser_loop.h"

#include "platform/engine/log.h"
#include "platform/settings.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <string>

namespace sh {
namespace {

// Never destroyed: the page may still call in (sh_state) after the last frame.
GameRun* current = nullptr;

void frame() {
    if (!current->keepRunning()) {
        emscripten_cancel_main_loop();
        const int code = current->finish();
        Log::info("shatterhouse: the run ended with exit code " + std::to_string(code));
        return;
    }
    try {
        current->runFrame();
    } catch (const std::exception& e) {
        // Natively std::terminate would print this; the browser shows only "Exception".
        Log::error(std::string("shatterhouse: stopped by an exception no one caught: ") + e.what());
        emscripten_cancel_main_loop();
        throw;
    }
}

// A phone's browser may freeze or drop a hidden tab without a word: what the player changed is
// written while the page can still run.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) Settings::save();
    return EM_FALSE;
}

} // namespace

GameRun* browserRun() { return current; }

void runInBrowser(std::unique_ptr<GameRun> run) {
    current = run.release();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    // 0: at the browser's own frame rate (requestAnimationFrame), which also paces the game.
    emscripten_set_main_loop(frame, 0, true);
}

} // namespace sh
