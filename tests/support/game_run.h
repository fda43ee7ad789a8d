#pragma once
// The game binary run as a child process on headless drivers, its console captured.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sh::testing {

struct GameRun {
    int status = -1;
    std::string output; // the game's console: its log and anything a sanitizer says
};

// The environment the test runs with, plus headless drivers, so no device is ever opened.
inline std::vector<std::string> childEnvironment() {
    const std::vector<std::string> overrides{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) {
            return entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

inline std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Runs the game with `args` (args[0] the binary) and waits for it; the console goes to a file
// beside `dataDir` while it runs.
inline GameRun runGame(std::vector<std::string> args, const std::filesystem::path& dataDir) {
    const std::filesystem::path console = dataDir.parent_path() / (dataDir.filename().string() + ".console");
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> argv = pointers(args), envp = pointers(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    GameRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.output = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    std::stringstream text;
    text << std::ifstream(console).rdbuf();
    run.output = text.str();
    if (waited == pid) run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::filesystem::remove(console);
    return run;
}

} // namespace sh::testing
