/*
 * Holds the quit request and its exit code in atomics, so any thread may ask or look.
 */
#include "platform/application.h"
#include "runtime/core/application_state.h"

#include "platform/engine/log.h"

#include <atomic>
#include <string>

namespace sh {
namespace {
std::atomic<bool> requested{false};
std::atomic<int> code{0};
} // namespace

void Application::quit(int exitCode) {
    Log::info("quit requested with exit code " + std::to_string(exitCode));
    // Stored before the flag, so whoever sees the request also sees its code.
    code = exitCode;
    requested = true;
}
bool Application::quitRequested() { return requested; }
int Application::exitCode() { return code; }

void clearQuitRequest() {
    requested = false;
    code = 0;
}

} // namespace sh
