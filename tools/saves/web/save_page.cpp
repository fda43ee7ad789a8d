// The game's settings store alone, on the browser's IndexedDB folder, for the reload trials
// (reload_trials.mjs): the page makes the writes and reads what the store calls committed and
// durable, then reloads to see what came back. Log lines go to the console, as in the game.
#include "platform/engine/log.h"
#include "platform/settings.h"
#include "runtime/settings/settings_store.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace sh {
void Log::debug(std::string_view line) { write(LogLevel::Debug, line); }
void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }
void Log::write(LogLevel level, std::string_view line) {
    static constexpr const char* names[] = {"info", "warning", "error", "debug"};
    std::printf("%s %.*s\n", names[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}
} // namespace sh

extern "C" {
// One level's worth of writes as the completion dialog makes them: `count` raises of the cash,
// each its own committed write, then the completion and the sensitivity. Returns the cash.
EMSCRIPTEN_KEEPALIVE int save_page_write(int count) {
    int cash = sh::Settings::getInt("PlayerTotalCash", 0);
    for (int i = 0; i < count; ++i) sh::Settings::setInt("PlayerTotalCash", ++cash);
    sh::Settings::setString("Level0CompleteStatus", "Completed");
    sh::Settings::setFloat("Sensitivity", 0.75f);
    return cash;
}
}

int main() {
    sh::useSettingsStore(sh::SettingsStore::open("/data"));
    std::printf("save page: ready, cash %d, %s\n", sh::Settings::getInt("PlayerTotalCash", 0),
                sh::currentSettingsStore().inMemory() ? "in memory" : "on IndexedDB");
    emscripten_exit_with_live_runtime();
}
