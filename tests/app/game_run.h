#pragma once
// Runs the built game as a child process, its console (stdout and stderr) caught in a file.
#include "tests/settings/temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace sh::test {

struct GameRun {
    int status = -1; // exit status; -1 when it did not start or died on a signal
    std::string console;
};

// `binary` is the executable to start (the built game unless a test copied it elsewhere);
// the console goes to `dir`/console.txt.
inline GameRun runGame(const std::filesystem::path& dir, std::vector<std::string> args,
                       const std::filesystem::path& binary = SH_GAME_BINARY) {
    const std::filesystem::path console = dir / "console.txt";
    args.insert(args.begin(), binary.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    GameRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.console = readBytes(console);
    return run;
}

} // namespace sh::test
