// The whole game, headless: from the consent screen the bot plays every level in turn through
// the menus, the shop and the map, and each must be stored as completed. The run's report, a
// line per level with its stars, the time it took and its reward, is printed for the record.
#include "game/progress/prefs_manager.h"
#include "platform/engine/level_files.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"
#include "tests/support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <regex>
#include <string>

namespace sh::testing {
namespace {

const std::filesystem::path gameBinary = SH_GAME_BINARY;
const std::filesystem::path assetsDir = std::filesystem::path(SH_SOURCE_DIR) / "assets";

TEST(AllLevels, TheBotClearsEveryLevelFromTheConsentOn) {
    const int levels = static_cast<int>(LevelFiles::list().size());
    ASSERT_GT(levels, 0);
    test::TempDir folder;
    const std::filesystem::path dataDir = folder.path() / "data";
    // Room for every level at its slowest, and the menus between them.
    const int frameCap = levels * 16000 + 20000;
    const GameRun run = runGame({gameBinary.string(), "--headless", "--autoplay", "--autoplay-levels",
                                 std::to_string(levels), "--fixed-dt", "0.02", "--seed", "11", "--frames",
                                 std::to_string(frameCap), "--data-dir", dataDir.string(), "--assets",
                                 assetsDir.string()},
                                dataDir);

    // The report: one line per level the bot finished, read from its log.
    std::ifstream logFile(dataDir / "shatterhouse.log");
    const std::regex line(R"(autoplay: level (\d+) complete with (-?\d+) stars in (.*), reward (-?\d+),)");
    std::string text;
    std::cout << "level  stars  used time  reward\n";
    while (std::getline(logFile, text))
        if (std::smatch m; std::regex_search(text, m, line))
            std::cout << std::setw(5) << std::stoi(m[1]) + 1 << "  " << std::setw(5) << m[2] << "  " << std::setw(9)
                      << m[3] << "  " << std::setw(6) << m[4] << "\n";
    ASSERT_EQ(run.status, 0) << run.output;

    useSettingsStore(SettingsStore::open(dataDir));
    for (int level = 0; level < levels; ++level) {
        EXPECT_EQ(PrefsManager::getLevelCompleteStatus(level), PrefsManager::completed) << "level " << level;
        EXPECT_GE(PrefsManager::getLevelsStars(level), 1) << "level " << level;
    }
    useSettingsStore(nullptr);
}

} // namespace
} // namespace sh::testing
