#pragma once
// The engine's log: one line per call, to the console and to the log file.
// Game diagnostics are plain lines; tests read them back exactly as written.
#include <string_view>

namespace sh {

enum class LogLevel { Info, Warning, Error };

struct Log {
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);
};

} // namespace sh
