#pragma once
// Scenes in build order: 0 the consent screen, 1 "Main", 2 "Gameplay", then any others.
// A load replaces every loaded scene; only objects kept with dontDestroyOnLoad survive it.
#include "platform/engine/async_operation.h"
#include "platform/engine/game_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; } // -1 for the survivors' scene
    const std::string& path() const { return path_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend struct EngineAccess;
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

struct SceneManager {
    // Loads at the end of the current frame (at once when no frame is running).
    // False, with an error line, for an index or name that is not in the build list, and for
    // a load done at once that failed (the scenes that were loaded stay). A load that fails
    // later leaves the running scenes as they were, with the error logged.
    static bool loadScene(int buildIndex);
    static bool loadScene(std::string_view name);
    // Loads over the next frames; the operation's progress rises as parsing, building and
    // asset work complete, and the new scene replaces the old one when it is done.
    static AsyncOperation loadSceneAsync(int buildIndex);
    static AsyncOperation loadSceneAsync(std::string_view name);

    static Scene* activeScene();
    static std::vector<Scene*> loadedScenes(); // the active scene first, survivors last
    static int sceneCountInBuildSettings();
    static std::string sceneNameAt(int buildIndex);
};

template <class T>
T* findObjectOfType() {
    for (Scene* scene : SceneManager::loadedScenes())
        for (const auto& root : scene->roots())
            if (T* t = root->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> findObjectsOfType() {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::loadedScenes())
        for (const auto& root : scene->roots())
            for (T* t : root->getComponentsInChildren<T>()) out.push_back(t);
    return out;
}

} // namespace sh
