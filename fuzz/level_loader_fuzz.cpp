// Feeds arbitrary bytes to the level path as the text of a level file: the file is read as a
// template, built under a switched-off holder, checked against the level rules, its props put
// in their places and, when it passes, switched on for a frame, as the gameplay scene does
// with a player's own level. Any outcome is fine but a crash, a sanitizer report or a leak.
#include "game/level/level.h"
#include "game/level/level_rules.h"
#include "game/level/prop_places.h"
#include "platform/engine.h"
#include "platform/engine/level_files.h"
#include "runtime/core/log_setup.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

std::unique_ptr<sh::World> world;
std::string levelFile;

} // namespace

using namespace sh;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    configureLog(false, "");
    setAssetsRoot(SH_SOURCE_DIR "/assets");
    useSettingsStore(SettingsStore::openInMemory());
    WorldConfig config;
    config.fixedFrameTime = 0.02;
    config.seed = 7;
    config.buildList = {"Consent", "Main", "Gameplay"};
    world = std::make_unique<World>(config);
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const auto dir = (std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path()) / ("shatterhouse-level-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    levelFile = (dir / "level.json").string();
    static const std::filesystem::path folder = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(levelFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Template level = LevelFiles::load(levelFile);
    if (!level) return 0;
    GameObject* holder = GameObject::create("BuiltLevel");
    holder->setActive(false);
    GameObject* root = instantiate(level, holder);
    Level* definition = root ? root->getComponent<Level>() : nullptr;
    if (definition && checkLevel(*definition).empty()) {
        std::vector<Vector3> taken;
        for (const Wave& w : definition->levelsWave)
            for (const auto& prop : w.waveParent->children())
                if (!prop->getComponent<PropPlaces>()) taken.push_back(prop->transform().position());
        for (PropPlaces* places : root->getComponentsInChildren<PropPlaces>(true)) places->choose(taken);
        root->setActive(true);
        holder->setActive(true);
        world->frame();
    }
    Object::destroy(holder);
    world->frame();
    return 0;
}
