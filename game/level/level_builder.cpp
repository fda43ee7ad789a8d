#include "game/level/level_builder.h"

#include "game/level/level_rules.h"
#include "game/level/prop_places.h"
#include "game/progress/prefs_manager.h"
#include "platform/engine/level_files.h"

namespace sh {

void LevelBuilder::reflect(Reflection<LevelBuilder>& r) {
    r.field("controller", &LevelBuilder::controller)
        .field("player", &LevelBuilder::player)
        .field("fallbackScene", &LevelBuilder::fallbackScene)
        .method("backToMenu", &LevelBuilder::backToMenu);
}
SH_REFLECT(LevelBuilder);

void LevelBuilder::awake() {
    if (!controller) {
        Log::error("LevelBuilder: no level controller to build for");
        return;
    }
    const std::vector<std::string> files = LevelFiles::list();
    controller->levels.assign(files.size(), Ref<GameObject>());
    if (files.empty()) {
        Log::error("LevelBuilder: no level files (assets/levels/*.json)");
        invoke("backToMenu", 0);
        return;
    }
    // The same choice as the controller's: a stored level past the list plays the last one.
    int index = PrefsManager::getCurrentLevel();
    index = index < 0 ? 0 : std::min(index, static_cast<int>(files.size()) - 1);
    file_ = files[index];
    GameObject* level = build(file_);
    if (!level) {
        invoke("backToMenu", 0);
        return;
    }
    built_ = level;
    controller->levels[index] = level;
}

GameObject* LevelBuilder::build(const std::string& file) {
    Template t = LevelFiles::load(file);
    if (!t) return nullptr; // the loader said why
    // Built under a switched-off holder, so nothing in it wakes before it is placed and checked.
    GameObject* holder = GameObject::create("BuiltLevel");
    holder->setActive(false);
    GameObject* level = instantiate(t, holder);
    Level* definition = level ? level->getComponent<Level>() : nullptr;
    if (level && !definition) Log::error(file + ": the root object \"" + level->name() + "\" has no level definition");
    std::vector<LevelProblem> problems;
    if (definition) problems = checkLevel(*definition);
    for (const LevelProblem& p : problems) Log::error(file + ": " + p.field + " " + p.what);
    if (!definition || !problems.empty()) {
        Object::destroy(holder);
        return nullptr;
    }

    // One draw per prop with places, in the file's order, so a seed always gives the same room.
    // Props that stay where they were authored hold their spots first.
    std::vector<Vector3> taken;
    for (const Wave& w : definition->levelsWave)
        for (const auto& prop : w.waveParent->children())
            if (!prop->getComponent<PropPlaces>()) taken.push_back(prop->transform().position());
    for (PropPlaces* places : level->getComponentsInChildren<PropPlaces>(true)) places->choose(taken);
    if (player && definition->playerStartPosition) {
        const Transform& start = *definition->playerStartPosition;
        player->transform().setPosition(start.position());
        player->transform().setRotation(start.rotation());
    }
    // The controller switches the level on; until then it stays off in a live holder.
    level->setActive(false);
    holder->setActive(true);
    return level;
}

void LevelBuilder::backToMenu() {
    Log::error("LevelBuilder: no level to play; back to the menu");
    SceneManager::loadScene(fallbackScene);
}

} // namespace sh
