// Starting a level makes the sounds its own files name and no others: the bank is never made
// whole up front, so a start costs what the level uses.
#include "content/generator_fingerprint.h"
#include "content/sounds/sound_bank.h"
#include "platform/engine/level_files.h"
#include "runtime/scene/asset_paths.h"
#include "tests/support/progress_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace sh {
namespace {

struct MadeSounds {
    std::mutex mutex;
    std::set<std::string> recipes;
};
MadeSounds& made() {
    static MadeSounds m;
    return m;
}

void useSoundBank(bool record) {
    Assets::registerProvider(
        AudioClip::assetKind, "synth",
        [record](const AssetRecipe& recipe, std::string& why) -> std::shared_ptr<void> {
            if (record) {
                std::lock_guard lock(made().mutex);
                made().recipes.insert(recipe.text);
            }
            return SoundBank::build(recipe, why);
        },
        generatorDiskVersion());
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SceneAssets : public testing::ProgressWorld {
protected:
    void TearDown() override {
        useSoundBank(false);
        ProgressWorld::TearDown();
    }
};

TEST_F(SceneAssets, StartingALevelMakesOnlyTheSoundsItsFilesName) {
    made().recipes.clear();
    useSoundBank(true);
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step();

    // Everything the level can name a sound in: the scene, the played level, the templates.
    std::string named = readAll(assetsRoot() / "scenes" / "Gameplay.json");
    const auto levels = LevelFiles::list();
    ASSERT_FALSE(levels.empty());
    named += readAll(levels.front());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsRoot() / "resources"))
        if (entry.path().extension() == ".json") named += readAll(entry.path());

    std::lock_guard lock(made().mutex);
    EXPECT_FALSE(made().recipes.empty());
    EXPECT_LT(made().recipes.size(), SoundBank::names().size());
    for (const std::string& recipe : made().recipes)
        EXPECT_NE(named.find("\"" + recipe + "\""), std::string::npos) << recipe << " is named by none of them";
}

} // namespace
} // namespace sh
