#include "runtime/core/log_setup.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace sh {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState s;
    return s;
}

std::shared_ptr<spdlog::logger> makeLogger(bool console, const std::string& filePath) {
    std::vector<spdlog::sink_ptr> sinks;
    if (console) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (!filePath.empty()) sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false));
    auto logger = std::make_shared<spdlog::logger>("engine", sinks.begin(), sinks.end());
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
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
    }
    return spdlog::level::info;
}

} // namespace

void deliverToCaptures(LogLevel level, std::string_view line) {
    for (LogCapture* capture : state().captures) {
        std::lock_guard lock(capture->mutex_);
        capture->lines_.push_back({level, std::string(line)});
    }
}

bool configureLog(bool console, const std::string& filePath) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    try {
        if (!filePath.empty()) {
            auto parent = std::filesystem::path(filePath).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent);
        }
        s.logger = makeLogger(console, filePath);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "cannot open log file " << filePath << ": " << e.what() << '\n';
        s.logger = makeLogger(console, {});
        return false;
    }
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.logger) s.logger = makeLogger(true, {});
    s.logger->log(toSpd(level), "{}", line);
    deliverToCaptures(level, line);
}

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
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace sh
