// Starting the game on a first scene that cannot be built is a failed start, not a run in an
// empty world: exit status 1, and the console names the file and the field at fault.
#include "tests/app/game_run.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::runGame;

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
