// The engine's log reaches its file line by line, and captures see exactly what was written.
#include "runtime/core/log_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sh {
namespace {

TEST(Log, LinesReachTheFileAndTheCapture) {
    auto file = std::filesystem::temp_directory_path() / ("shatterhouse-log-" + std::to_string(::getpid())) / "x.log";
    ASSERT_TRUE(configureLog(false, file.string()));
    LogCapture capture;
    Log::info("level 3 loaded");
    Log::error("下次做好准备");
    EXPECT_EQ(capture.lines(),
              (std::vector<LogLine>{{LogLevel::Info, "level 3 loaded"}, {LogLevel::Error, "下次做好准备"}}));

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << "each line is flushed as it is written";
    EXPECT_TRUE(lines[0].ends_with("info level 3 loaded"));
    EXPECT_TRUE(lines[1].ends_with("error 下次做好准备"));

    configureLog(true, {});
    std::filesystem::remove_all(file.parent_path());
}

TEST(Log, UnwritableFileIsReportedAndLoggingGoesOn) {
    EXPECT_FALSE(configureLog(false, "/proc/no/such/place.log"));
    LogCapture capture;
    Log::info("still logging");
    EXPECT_TRUE(capture.contains(LogLevel::Info, "still logging"));
    configureLog(true, {});
}

} // namespace
} // namespace sh
