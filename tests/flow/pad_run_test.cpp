// A run on a game controller alone: the game binary starts on its first scene with the bot
// holding a pad, which takes the consent, the menu, the weapon shop (buying a gun) and the level
// map with the D-pad and A, then plays level 1 on the sticks, triggers and buttons to its
// completion dialog. The run's recording shows the game heard nothing but the pad.
#include "game/progress/prefs_manager.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"
#include "tests/support/game_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace sh::testing {
namespace {

const std::filesystem::path gameBinary = SH_GAME_BINARY;
const std::filesystem::path assetsDir = std::filesystem::path(SH_SOURCE_DIR) / "assets";
constexpr int frameCap = 40000;

TEST(PadRun, AControllerAloneGoesFromTheMenusThroughLevelOneToItsCompletion) {
    test::TempDir folder;
    const std::filesystem::path dataDir = folder.path() / "data";
    const std::filesystem::path recording = folder.path() / "pad.jsonl";
    const GameRun run = runGame({gameBinary.string(), "--headless", "--autoplay", "--autoplay-pad", "--autoplay-levels",
                                 "1", "--fixed-dt", "0.02", "--seed", "7", "--frames", std::to_string(frameCap),
                                 "--data-dir", dataDir.string(), "--assets", assetsDir.string(), "--record",
                                 recording.string()},
                                dataDir);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream logFile(dataDir / "shatterhouse.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("autoplay: level 0 complete"), std::string::npos) << log;

    // Every frame with input held or happening held only the controller's.
    std::ifstream in(recording);
    std::set<std::string> heard;
    int frames = 0;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        for (const auto& [part, _] : j.at("state").items()) heard.insert(part);
        ++frames;
    }
    EXPECT_GT(frames, 100);
    EXPECT_EQ(heard, std::set<std::string>{"pad"});

    useSettingsStore(SettingsStore::open(dataDir));
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(0), PrefsManager::completed);
    EXPECT_LT(PrefsManager::getTotalCash(), 5000) << "the purchase went through on the pad: its price is more than the level paid";
    useSettingsStore(nullptr);
}

} // namespace
} // namespace sh::testing
