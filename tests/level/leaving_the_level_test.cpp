// A way out of a level whose scene cannot be built must not leave the player under the loading
// overlay for good: the level goes to the menu instead, and to its own dialogs when even the
// menu will not load.
#include "runtime/scene/asset_paths.h"
#include "tests/level/level_world.h"

#include <fstream>

namespace sh::testing {
namespace {

class LeavingTheLevel : public LevelWorld {
protected:
    void SetUp() override {
        previousRoot = assetsRoot();
        LevelWorld::SetUp();
        setAssetsRoot(dataDir / "assets");
        std::filesystem::create_directories(dataDir / "assets" / "scenes");
        write("Consent", R"({"objects": [{"name": "Consent"}]})");
        write("Gameplay", R"({"objects": [{"name": "Room", "layer": 40}]})");
        build({{1}});
        ui->loading = dialog("Loading", &ui->gameObject());
    }
    void TearDown() override {
        LevelWorld::TearDown();
        setAssetsRoot(previousRoot);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dataDir / "assets" / "scenes" / (name + ".json")) << text;
    }
    std::filesystem::path previousRoot;
};

TEST_F(LeavingTheLevel, AReplayThatCannotLoadGoesToTheMenu) {
    write("Main", R"({"objects": [{"name": "MenuRoot"}]})");
    LogCapture log;
    ui->OnCLickReplay();
    step(30);
    ASSERT_NE(SceneManager::activeScene(), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
    EXPECT_NE(GameObject::find("MenuRoot"), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u) << "the scene's own error and the way back";
}

TEST_F(LeavingTheLevel, WhenTheMenuWillNotLoadEitherTheLevelStaysWithoutTheOverlay) {
    write("Main", R"({"objects": [{"name": "MenuRoot", "layer": 99}]})");
    LogCapture log;
    ui->OnCLickNextLevel();
    step(30);
    ASSERT_TRUE(ui->loading);
    EXPECT_FALSE(ui->loading->activeSelf()) << "the overlay would hide the level for good";
    EXPECT_NE(GameObject::find("Hud"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
} // namespace sh::testing
