// A level's results across a restart: the game itself plays level 0 headless on a fresh data
// folder and exits, then this process opens that folder through the same progress store the game
// writes with and reads back what the completion saved. A second run on the same folder replays
// level 0 and must keep everything the first one earned.
#include "game/level/level.h"
#include "game/progress/prefs_manager.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"
#include "tests/support/game_run.h"
#include "tests/support/level_data.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sh::testing {
namespace {

const std::filesystem::path gameBinary = SH_GAME_BINARY;
const std::filesystem::path assetsDir = std::filesystem::path(SH_SOURCE_DIR) / "assets";
// The bot gives up on its own after 300 s of (fixed-step) time, 15000 frames, and exits 1. The
// cap sits above that, so a run that never finishes is reported by the bot and not cut short by
// the cap, which would exit 0 without a result.
constexpr int frameCap = 20000;

// Plays level 0 to its completion dialog, as a player would, on `dataDir`.
GameRun playLevel(const std::filesystem::path& dataDir) {
    std::vector<std::string> args{gameBinary.string(), "--headless", "--scene", "Gameplay", "--autoplay"};
    args.insert(args.end(), {"--fixed-dt", "0.02", "--seed", "7", "--frames", std::to_string(frameCap)});
    args.insert(args.end(), {"--data-dir", dataDir.string(), "--assets", assetsDir.string()});
    return runGame(std::move(args), dataDir);
}

// Level 0 as the shipped gameplay scene authors it: the first level the level controller lists.
struct LevelZero {
    int cashFor1Star = 0;
    int perHeadShot = 0;
    int perFriendly = 0;
    int friendlies = 0;
};

LevelZero readLevelZero() {
    const LevelData d = readLevelData(0);
    return {d.cashFor1Star, d.perHeadShot, d.perFriendly, d.friendlies};
}

// A completion pays the cash per star for its stars, plus a reward per head shot and per
// friendly left alive; the store keeps neither count. True when `paid` is such a sum.
bool paysFor(const LevelZero& level, int stars, int paid) {
    for (int spared = 0; spared <= level.friendlies; ++spared) {
        const int shots = paid - level.cashFor1Star * stars - spared * level.perFriendly;
        if (shots == 0 || (shots > 0 && level.perHeadShot > 0 && shots % level.perHeadShot == 0)) return true;
    }
    return false;
}

// What a run left behind, read the way the game reads it after a restart.
struct Saved {
    int cash = 0;
    std::string status;
    int stars = 0;
    int bestTime = 0;
    std::string nextLevel;
};

Saved openSaved(const std::filesystem::path& dataDir) {
    useSettingsStore(SettingsStore::open(dataDir));
    Saved s{PrefsManager::getTotalCash(), PrefsManager::getLevelCompleteStatus(0), PrefsManager::getLevelsStars(0),
            PrefsManager::getLevelBestTime(0), PrefsManager::getCurrentLevelStatus(1)};
    // Closed again before the game runs on the folder next.
    useSettingsStore(nullptr);
    return s;
}

class ResultsFlow : public ::testing::Test {
protected:
    void TearDown() override { useSettingsStore(nullptr); }
    test::TempDir folder;
    std::filesystem::path dataDir = folder.path() / "data";
};

TEST_F(ResultsFlow, ACompletedLevelIsStillSavedAfterARestartAndAReplayKeepsIt) {
    const LevelZero level = readLevelZero();
    ASSERT_GT(level.cashFor1Star, 0);

    const GameRun first = playLevel(dataDir);
    ASSERT_EQ(first.status, 0) << first.output;
    const Saved one = openSaved(dataDir);
    ASSERT_EQ(one.status, PrefsManager::completed) << "exit 0 without a completion:\n" << first.output;
    EXPECT_GE(one.stars, 1);
    EXPECT_LE(one.stars, 3);
    // A new player starts with no cash, so all of it is this completion's reward.
    EXPECT_TRUE(paysFor(level, one.stars, one.cash)) << one.cash << " for " << one.stars << " stars";
    EXPECT_GT(one.bestTime, 0);
    EXPECT_EQ(one.nextLevel, PrefsManager::unLocked);

    // The replay: nothing moved the current level on, so the same level is played again.
    const GameRun second = playLevel(dataDir);
    ASSERT_EQ(second.status, 0) << second.output;
    const Saved two = openSaved(dataDir);
    ASSERT_EQ(two.status, PrefsManager::completed) << second.output;
    EXPECT_GE(two.stars, one.stars) << "stars never go down";
    EXPECT_LE(two.stars, 3);
    // The replay's own stars are not stored when fewer: some 1..3 that keeps the stored best.
    const int earned = two.cash - one.cash;
    bool paid = false;
    for (int stars = 1; stars <= 3; ++stars)
        paid = paid || (std::max(one.stars, stars) == two.stars && paysFor(level, stars, earned));
    EXPECT_TRUE(paid) << "the replay added " << earned << " to " << one.cash;
    EXPECT_GT(two.bestTime, 0);
    EXPECT_LE(two.bestTime, one.bestTime) << "the best time is the shortest";
    EXPECT_EQ(two.nextLevel, PrefsManager::unLocked);
}

} // namespace
} // namespace sh::testing
