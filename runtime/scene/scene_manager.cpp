/*
 * Forwards scene loads and queries to the current World. Loads by index or by name all go through
 * load(), and the async ones also pass it a state object that the returned operation shares.
 * Queries made without a world give null, zero or empty results.
 */
#include "platform/engine/scenes.h"

#include "runtime/scene/world.h"

namespace sh {
namespace {

// `op` is null for the plain loads. `asked` serves only the error message and keeps the caller's
// form: 7 for an index, "Menu" with its quotes for a name.
bool load(int index, std::shared_ptr<AsyncOperationState> op, const std::string& asked) {
    World* world = requireWorld("loading a scene");
    if (!world) return false;
    switch (world->requestLoad(index, std::move(op))) {
    case World::LoadRequest::NotInBuildList:
        Log::error("scene " + asked + " is not in the build list");
        return false;
    case World::LoadRequest::Failed:
        return false;
    case World::LoadRequest::Accepted:
        break;
    }
    return true;
}

std::string quoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out.append(1, '"').append(name).append(1, '"');
    return out;
}

// Already done as well as failed, so a sequence that waits on a refused load is resumed rather
// than left waiting.
AsyncOperation failedOperation() {
    auto state = std::make_shared<AsyncOperationState>();
    state->done = state->failed = true;
    state->progress = 1;
    return AsyncOperation(state);
}

} // namespace

bool SceneManager::loadScene(int buildIndex) { return load(buildIndex, nullptr, std::to_string(buildIndex)); }

bool SceneManager::loadScene(std::string_view name) {
    World* world = requireWorld("loading a scene");
    return world && load(world->buildIndexOf(name), nullptr, quoted(name));
}

AsyncOperation SceneManager::loadSceneAsync(int buildIndex) {
    auto state = std::make_shared<AsyncOperationState>();
    return load(buildIndex, state, std::to_string(buildIndex)) ? AsyncOperation(state) : failedOperation();
}

AsyncOperation SceneManager::loadSceneAsync(std::string_view name) {
    World* world = requireWorld("loading a scene");
    if (!world) return failedOperation();
    auto state = std::make_shared<AsyncOperationState>();
    // An accepted load returns the same `state` that was passed to the world; a refused one drops
    // it for a finished, failed operation.
    return load(world->buildIndexOf(name), state, quoted(name)) ? AsyncOperation(state) : failedOperation();
}

Scene* SceneManager::activeScene() {
    World* world = World::current();
    return world ? &world->activeScene() : nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    World* world = World::current();
    return world ? world->loadedScenes() : std::vector<Scene*>{};
}

int SceneManager::sceneCountInBuildSettings() {
    World* world = World::current();
    return world ? static_cast<int>(world->buildList().size()) : 0;
}

std::string SceneManager::sceneNameAt(int buildIndex) {
    World* world = World::current();
    // With three scenes in the list, 0 to 2 give names, while -1 and 3 give an empty string.
    if (!world || buildIndex < 0 || buildIndex >= static_cast<int>(world->buildList().size())) return {};
    return world->buildList()[buildIndex];
}

} // namespace sh
