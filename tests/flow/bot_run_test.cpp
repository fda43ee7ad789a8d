// A whole run as a player plays it: the game binary starts on its first scene with the bot,
// which accepts the consent, taps through the menu and the weapon shop (buying a gun), picks
// level 0 on the map, completes it, goes on through the completion dialog and completes level 1.
// What the run stored is then read back through the progress store the game writes with.
#include "game/level/level.h"
#include "game/progress/prefs_manager.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"
#include "tests/support/game_run.h"
#include "tests/support/level_data.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sh::testing {
namespace {

const std::filesystem::path gameBinary = SH_GAME_BINARY;
const std::filesystem::path assetsDir = std::filesystem::path(SH_SOURCE_DIR) / "assets";
// A new player's cash, given on the first visit to the menu.
constexpr int firstRunCash = 5000;
// Far above what two levels and the menus take; a run stopped by the cap has no results stored.
constexpr int frameCap = 40000;

nlohmann::json readScene(const std::string& name) {
    std::ifstream in(assetsDir / "scenes" / (name + ".json"));
    return nlohmann::json::parse(in);
}

// Every object of a scene, children included, with each of its components.
void eachComponent(const nlohmann::json& scene,
                   const std::function<void(const nlohmann::json& object, const nlohmann::json& c)>& visit) {
    std::vector<const nlohmann::json*> objects;
    for (const auto& root : scene.at("objects")) objects.push_back(&root);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (const auto& c : objects[i]->value("components", nlohmann::json::array())) visit(*objects[i], c);
        if (objects[i]->contains("children"))
            for (const auto& child : objects[i]->at("children")) objects.push_back(&child);
    }
}

struct Gun {
    bool primary = true;
    int id = 0;
    int price = 0;
};

// The guns the shop sells (a price above 0), as the menu scene authors them.
std::vector<Gun> gunsOnSale() {
    std::vector<Gun> guns;
    eachComponent(readScene("Main"), [&](const nlohmann::json&, const nlohmann::json& c) {
        if (c.at("type") != "WeaponStatus") return;
        const nlohmann::json& f = c.at("fields");
        const Gun gun{f.value("isPrimary", true), f.value("gunID", 0), f.value("gunPrice", 0)};
        if (gun.price > 0) guns.push_back(gun);
    });
    return guns;
}

// Each level's cash per star, in play order.
std::vector<int> cashPerStar() {
    std::vector<int> out;
    for (std::size_t n = 0; n < LevelFiles::list().size(); ++n) out.push_back(readLevelData(static_cast<int>(n)).cashFor1Star);
    return out;
}

TEST(BotRun, FromTheConsentThroughTheShopAndTheMapTwoLevelsAreCompleted) {
    test::TempDir folder;
    const std::filesystem::path dataDir = folder.path() / "data";
    const GameRun run = runGame({gameBinary.string(), "--headless", "--autoplay", "--autoplay-levels", "2",
                                 "--fixed-dt", "0.02", "--seed", "7", "--frames", std::to_string(frameCap),
                                 "--data-dir", dataDir.string(), "--assets", assetsDir.string()},
                                dataDir);
    ASSERT_EQ(run.status, 0) << run.output;

    const std::vector<Gun> guns = gunsOnSale();
    ASSERT_FALSE(guns.empty());
    const std::vector<int> perStar = cashPerStar();
    ASSERT_GE(perStar.size(), 2u);

    useSettingsStore(SettingsStore::open(dataDir));
    for (int level = 0; level < 2; ++level)
        EXPECT_EQ(PrefsManager::getLevelCompleteStatus(level), PrefsManager::completed) << "level " << level;
    // The first visit to the shop could afford the cheapest gun on sale, so that one was bought.
    int spent = 0;
    const Gun* cheapest = &guns.front();
    for (const Gun& gun : guns) {
        if (gun.price < cheapest->price) cheapest = &gun;
        const std::string status =
            gun.primary ? PrefsManager::getGunStatus(gun.id) : PrefsManager::getSecondaryStatus(gun.id);
        if (status == PrefsManager::unLocked) spent += gun.price;
    }
    const std::string cheapestStatus =
        cheapest->primary ? PrefsManager::getGunStatus(cheapest->id) : PrefsManager::getSecondaryStatus(cheapest->id);
    EXPECT_EQ(cheapestStatus, PrefsManager::unLocked) << "the cheapest gun, " << cheapest->price << ", is owned";
    ASSERT_GT(spent, 0);
    ASSERT_LE(spent, firstRunCash);
    // What is left: the first-run cash less the guns, plus at least each completion's star pay.
    const int starPay = PrefsManager::getLevelsStars(0) * perStar[0] + PrefsManager::getLevelsStars(1) * perStar[1];
    EXPECT_GT(starPay, 0);
    EXPECT_GE(PrefsManager::getTotalCash(), firstRunCash - spent + starPay);
    EXPECT_LT(PrefsManager::getTotalCash(), firstRunCash + starPay) << "the price came off the cash";
    useSettingsStore(nullptr);
}

} // namespace
} // namespace sh::testing
