// The engine's log reaches its file line by line, and captures see exactly what was written.
#include "runtime/core/log_setup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sh {
namespace {

// Drives the log through configureLog and Log, then compares what LogCapture recorded with what
// really landed in the file and, in one test, on stderr. The log setup belongs to the whole
// process, so the tests finish with configureLog(true, {}) to keep their setup from reaching the
// next one, and those that made a directory remove it after that. Directory names carry the
// process id, so runs at the same time do not share files.
TEST(Log, LinesReachTheFileAndTheCapture) {
    auto file = std::filesystem::temp_directory_path() / ("shatterhouse-log-" + std::to_string(::getpid())) / "x.log";
    ASSERT_TRUE(configureLog(false, file.string()));
    LogCapture capture;
    Log::info("level 3 loaded");
    Log::error("下次做好准备");
    EXPECT_EQ(capture.lines(),
              (std::vector<LogLine>{{LogLevel::Info, "level 3 loaded"}, {LogLevel::Error, "下次做好准备"}}));

    // The log has not been reconfigured since the two lines were written, so finding both here
    // shows they did not wait in a buffer.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << "each line is flushed as it is written";
    EXPECT_TRUE(lines[0].ends_with("info level 3 loaded"));
    EXPECT_TRUE(lines[1].ends_with("error 下次做好准备"));

    configureLog(true, {});
    std::filesystem::remove_all(file.parent_path());
}

// Cuts each line after its first space, so a leading stamp does not matter: "stamp warning w"
// becomes "warning w". A line without a space stays whole, because npos + 1 wraps to 0.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

TEST(Log, TheConsoleShowsProblemsAndTheFileTheRunUnlessVerbose) {
    const auto dir = std::filesystem::temp_directory_path() / ("shatterhouse-levels-" + std::to_string(::getpid()));
    const struct {
        bool verbose;
        std::vector<std::string> console;
        std::vector<std::string> file;
    } table[] = {
        {false, {"warning w", "error e"}, {"info i", "warning w", "error e"}},
        {true, {"debug d", "info i", "warning w", "error e"}, {"debug d", "info i", "warning w", "error e"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.verbose ? "verbose" : "plain");
        // One file per row, so the second row cannot read lines left by the first.
        const auto file = dir / (row.verbose ? "verbose.log" : "plain.log");
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(configureLog(true, file.string(), row.verbose));
        LogCapture capture;
        Log::debug("d");
        Log::info("i");
        Log::warning("w");
        Log::error("e");
        // The row's setup is replaced before stderr is handed back and the file is read.
        configureLog(false, {});
        const std::string console = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(linesOf(console), row.console);
        std::ifstream in(file);
        EXPECT_EQ(linesOf({std::istreambuf_iterator<char>(in), {}}), row.file);
        // Holds in the plain row too, where neither console nor file gets the debug line.
        EXPECT_EQ(capture.texts(LogLevel::Debug), std::vector<std::string>{"d"}) << "tests see every line";
    }
    configureLog(true, {});
    std::filesystem::remove_all(dir);
}

TEST(Log, TheFileIsTheOwnersOnly) {
    const auto dir = std::filesystem::temp_directory_path() / ("shatterhouse-private-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // With this mask a plainly created file would be 0644, so 0600 has to come from the log
    // itself. The mask is process-wide and is put back after the loop.
    const mode_t previous = ::umask(022);
    const struct {
        const char* name;
        bool existedOpenToAll;
    } table[] = {{"new.log", false}, {"old.log", true}};
    for (const auto& row : table) {
        const auto file = dir / row.name;
        // The old file starts as 0644, which shows that opening an existing log narrows its
        // permissions as well.
        if (row.existedOpenToAll) {
            std::ofstream(file) << "earlier run\n";
            std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        }
        ASSERT_TRUE(configureLog(false, file.string()));
        Log::info("x");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << row.name;
    }
    ::umask(previous);
    configureLog(true, {});
    std::filesystem::remove_all(dir);
}

TEST(Log, UnwritableFileIsReportedAndLoggingGoesOn) {
    // Directories cannot be created under /proc, even by root, so this path fails for every user.
    EXPECT_FALSE(configureLog(false, "/proc/no/such/place.log"));
    LogCapture capture;
    Log::info("still logging");
    EXPECT_TRUE(capture.contains(LogLevel::Info, "still logging"));
    configureLog(true, {});
}

} // namespace
} // namespace sh
