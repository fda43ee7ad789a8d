#pragma once
// Where the engine's log goes, and how tests read it back.
#include "platform/engine/log.h"

#include <mutex>
#include <string>
#include <vector>

namespace sh {

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Console on or off, and an optional log file (created with its folders, readable by its owner
// only; empty for none). The console shows warnings and errors, the file info and above;
// `verbose` adds everything, debug lines included, to both. Captures always see every line.
// Returns false, with the reason on the console, when the file cannot be opened.
bool configureLog(bool console, const std::string& filePath, bool verbose = false);

// Collects every line written while it lives, in order. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(LogLevel level, const std::string& text) const;
    void clear();

private:
    friend void deliverToCaptures(LogLevel, std::string_view);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace sh
