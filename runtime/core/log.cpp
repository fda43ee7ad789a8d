/*
 * Sends each log line to spdlog's sinks and to the captures alive at that moment, through one
 * process-wide state. Configuring replaces the logger in that state; a line written before any
 * configuration creates a console-only logger on the spot. Writing holds the state's mutex from
 * the logger call through delivery, so the sinks and captures receive lines in the same order.
 * Locks are taken state first, capture second; reading a capture takes just its own lock.
 */
#include "runtime/core/log_setup.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#if defined(__EMSCRIPTEN__)
#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace sh {
namespace {

// `mutex` guards both other members. The capture pointers are not owned: each LogCapture adds
// itself when built and removes itself when destroyed.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
};

// Built on first use, so code that logs during static initialization still finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

// The log may hold what the player did and where their files are: it is theirs alone. An
// older log that others could read is made private as well.
void createPrivate(const std::string& filePath) {
    // The mode applies only when this call creates the file, so it must run before the sink opens
    // the same path. Without O_TRUNC, an existing log keeps its lines.
    const int fd = ::open(filePath.c_str(), O_CREAT | O_WRONLY | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return; // the sink's own open reports why
    struct stat info {};
    // 077 picks out the group and other bits: 0644 gives 044, so the mode becomes 0644 & 0600 =
    // 0600. The owner's own bits are kept, never widened: 0444 becomes 0400.
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd, info.st_mode & 0600) != 0) {
        // Not ours to change; writing to it still works.
    }
    ::close(fd);
}

#if defined(__EMSCRIPTEN__)
// The browser's console is the only log there is (no file), so it takes what a file would; the
// page shows stdout as the console's plain lines and stderr as its errors, so only warnings
// and errors go to stderr.
class BrowserConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t text;
        // The buffer is not null-terminated, hence the explicit size in fwrite.
        formatter_->format(msg, text);
        std::FILE* out = msg.level >= spdlog::level::warn ? stderr : stdout;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fflush(out);
    }
    void flush_() override {
        std::fflush(stdout);
        std::fflush(stderr);
    }
};
#endif

std::shared_ptr<spdlog::logger> makeLogger(bool console, const std::string& filePath, bool verbose) {
    std::vector<spdlog::sink_ptr> sinks;
    if (console) {
#if defined(__EMSCRIPTEN__)
        sinks.push_back(std::make_shared<BrowserConsoleSink>());
        sinks.back()->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
#else
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
        sinks.back()->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
#endif
    }
    if (!filePath.empty()) {
        createPrivate(filePath);
        // `false` means append: earlier runs' lines stay.
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false));
        sinks.back()->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
    }
    auto logger = std::make_shared<spdlog::logger>("engine", sinks.begin(), sinks.end());
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // The logger lets debug through so that the sinks' own levels decide; at spdlog's default of
    // info, verbose sinks would never get a debug line.
    logger->set_level(spdlog::level::debug);
    // Debug is the lowest level used here, so each line is flushed at once rather than left in a
    // buffer if the process dies.
    logger->flush_on(spdlog::level::debug);
    return logger;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Debug:
        return spdlog::level::debug;
    }
    return spdlog::level::info;
}

} // namespace

// The caller must hold the state's mutex, which keeps the list and its pointers valid. The
// capture's mutex is needed too, since readers take only that one.
void deliverToCaptures(LogLevel level, std::string_view line) {
    for (LogCapture* capture : state().captures) {
        std::lock_guard lock(capture->mutex_);
        capture->lines_.push_back({level, std::string(line)});
    }
}

bool configureLog(bool console, const std::string& filePath, bool verbose) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    try {
        if (!filePath.empty()) {
            auto parent = std::filesystem::path(filePath).parent_path();
            // A bare name such as "game.log" has an empty parent and needs no folder.
            if (!parent.empty()) std::filesystem::create_directories(parent);
        }
        s.logger = makeLogger(console, filePath, verbose);
        return true;
    } catch (const std::exception& e) {
        // Goes to std::cerr because Log::error would lock the mutex already held here. The
        // fallback logger has no file, and with `console` false no sinks at all, so lines then
        // reach only captures.
        std::cerr << "cannot open log file " << filePath << ": " << e.what() << '\n';
        s.logger = makeLogger(console, {}, verbose);
        return false;
    }
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.logger) s.logger = makeLogger(true, {}, false);
    // The line is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    s.logger->log(toSpd(level), "{}", line);
    deliverToCaptures(level, line);
}

void Log::debug(std::string_view line) { write(LogLevel::Debug, line); }
void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Taking the state's mutex waits out a write in progress; afterwards no write can reach this
    // object.
    std::erase(s.captures, this);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(LogLevel level, const std::string& text) const {
    std::lock_guard lock(mutex_);
    // Matches the whole text, not a part of it.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace sh
