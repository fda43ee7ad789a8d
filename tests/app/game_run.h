#pragma once
// Runs the built game (or a copy of it a test placed elsewhere) as a child process on headless
// drivers, its console caught: the flow tests' runner, with the binary as an argument.
#include "tests/support/game_run.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace sh::test {

struct GameRun {
    int status = -1; // exit status; -1 when it did not start, 128 + the signal when one ended it
    std::string console;
};

// `binary` is the executable to start; the console is kept in `dir` while it runs.
inline GameRun runGame(const std::filesystem::path& dir, std::vector<std::string> args,
                       const std::filesystem::path& binary = SH_GAME_BINARY) {
    args.insert(args.begin(), binary.string());
    sh::testing::GameRun run = sh::testing::runGame(std::move(args), dir / "game");
    return {run.status, std::move(run.output)};
}

} // namespace sh::test
