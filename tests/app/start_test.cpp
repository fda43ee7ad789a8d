// Starting the game on a first scene that cannot be built is a failed start, not a run in an
// empty world: exit status 1, and the console names the file and the field at fault.
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace sh {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string console;
};

GameRun runGame(const fs::path& dir, std::vector<std::string> args) {
    const fs::path console = dir / "console.txt";
    args.insert(args.begin(), SH_GAME_BINARY);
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
    run.console = test::readBytes(console);
    return run;
}

TEST(GameStart, AFirstSceneThatCannotBeBuiltFailsTheStart) {
    test::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::create_directories(assets / "scenes");
    test::writeBytes(assets / "config.json", "{}");
    test::writeBytes(assets / "scenes" / "build.json", R"({"scenes": ["Room", "Broken"]})");
    test::writeBytes(assets / "scenes" / "Room.json", R"({"objects": [{"name": "Lamp"}]})");
    test::writeBytes(assets / "scenes" / "Broken.json", "{\"objects\": [\n  {\"name\": \"Vase\", \"layer\": 40}\n]}");
    const struct {
        const char* scene;
        int status;
        std::string says;
    } table[] = {
        {"Broken", 1, (assets / "scenes" / "Broken.json").string() + ": /objects/0/layer: expected a layer 0..31, found 40"},
        {"Room", 0, ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.scene);
        const GameRun run = runGame(dir.path(), {"--headless", "--frames", "3", "--fixed-dt", "0.02", "--scene", row.scene,
                                             "--assets", assets.string(), "--data-dir", (dir.path() / "data").string()});
        EXPECT_EQ(run.status, row.status) << run.console;
        EXPECT_NE(run.console.find(row.says), std::string::npos) << run.console;
    }
}

} // namespace
} // namespace sh
