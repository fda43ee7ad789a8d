#pragma once
// The engine's log: one line per call, to the console and to the log file.
// Game diagnostics are plain lines; tests read them back exactly as written. Debug lines are
// the game tracing its own steps: they reach the log only when the run asks for detail.
#include <string_view>

namespace sh {

enum class LogLevel { Info, Warning, Error, Debug };

struct Log {
    static void debug(std::string_view line);
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);
};

} // namespace sh
