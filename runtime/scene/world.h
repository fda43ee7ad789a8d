#pragma once
// The running engine: every loaded scene, the lifecycle of their objects, the clock and the
// frame loop. One World exists at a time; the platform's static calls reach it here.
//
// Frame order: input -> fixed steps (fixedUpdate, physics, collision callbacks) -> UI events
// -> update -> due delayed calls and sequences -> lateUpdate -> deferred destroys -> scene
// loads -> render.
#include "runtime/scene/clock.h"
#include "runtime/scene/engine_access.h"
#include "runtime/scene/hook_list.h"
#include "runtime/scene/scheduler.h"
#include "runtime/scene/world_module.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace sh {

class SceneBuild;

struct WorldConfig {
    double fixedFrameTime = 0; // > 0: every frame advances exactly this much; 0: the wall clock
    std::uint64_t seed = 1;
    std::vector<std::string> buildList; // scene names in build order; empty: assets/scenes/build.json
};

// Other engine parts (input, physics, UI, rendering) join the frame here.
struct FrameStages {
    std::vector<std::function<void()>> input;
    std::vector<std::function<void()>> physicsStep; // once per fixed step, after fixedUpdate
    std::vector<std::function<void()>> uiEvents;
    std::vector<std::function<void()>> render;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }

    // One frame: of the fixed frame time, the wall clock's delta, or `dt` seconds.
    void frame();
    void frame(double dt);

    Clock clock;
    FrameStages stages;
    Scheduler scheduler;

    // The world's subsystem of type M (constructed as M(World&)), created on first use.
    // Physics queries, input reads and the UI reach their module many times a frame, so each
    // module class has a small number and the world a table by it.
    template <class M>
    M& module() {
        if (M* m = findModule<M>()) return *m;
        auto made = std::make_unique<M>(*this);
        M& m = *made;
        const std::size_t n = moduleNumber<M>();
        if (n >= byNumber_.size()) byNumber_.resize(n + 1, nullptr);
        byNumber_[n] = &m;
        modules_.emplace_back(typeid(M), std::move(made));
        return m;
    }
    // The module if it exists, without creating it.
    template <class M>
    M* findModule() {
        const std::size_t n = moduleNumber<M>();
        return n < byNumber_.size() ? static_cast<M*>(byNumber_[n]) : nullptr;
    }

    // Lifecycle.
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void componentAttached(Component& component);
    void behaviourEnabledChanged(Behaviour& behaviour);
    void queueDestroy(Object& object, double delaySeconds);
    void processDestroys();
    // Runs onDisable/onDestroy over a tree now and frees it (scene unloads, shutdown).
    void destroyNow(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);

    // Told of every change to the live object tree, with the object whose subtree changed:
    // activated or deactivated, reparented (before and after the move), moved among its
    // siblings, a component added, enabled, disabled or removed, the object destroyed (before
    // it is freed). Whoever keeps lists of objects (the UI) marks them stale from here.
    std::vector<std::function<void(GameObject&)>> treeObservers;
    void treeChanged(GameObject& object);
    // How many such changes there have been: an answer kept with the count it was worked out
    // at still holds while the count stands.
    std::uint64_t treeChangeCount() const { return treeChanges_; }

    // Scenes.
    Scene& activeScene() { return *scenes_.front(); }
    std::vector<Scene*> loadedScenes();
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view name) const;
    // A plain load asked for outside a frame (start-up, tests) is done at once and can fail there;
    // any other is queued, and a failure later keeps the scenes that are running.
    enum class LoadRequest { NotInBuildList, Failed, Accepted };
    LoadRequest requestLoad(int buildIndex, std::shared_ptr<AsyncOperationState> op);
    // Replaces every loaded scene but the survivors with `roots` as scene `buildIndex`.
    void swapInScene(int buildIndex, const std::string& path, std::vector<std::unique_ptr<GameObject>> roots);
    bool inFrame() const { return inFrame_; }

private:
    struct PendingLoad {
        int buildIndex;
        std::string path;
        std::unique_ptr<SceneBuild> build;
        std::shared_ptr<AsyncOperationState> op; // null for a plain load
    };
    struct DelayedDestroy {
        ObjectHandle handle;
        double due;
    };

    void goLive(Component& c);
    void stop(Component& c);
    void runPendingStarts();
    void runFixedSteps();
    void runSceneLoads();
    void tearDown(GameObject& object);
    void detach(GameObject& object, std::unique_ptr<GameObject>& owned);
    Scene& newScene(std::string name, int buildIndex, std::string path);

    static World* current_;
    std::vector<std::string> buildList_;
    double fixedFrameTime_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::chrono::steady_clock::time_point startedAt_;
    bool inFrame_ = false;
    std::uint64_t treeChanges_ = 1; // 0 is never a count, for "not worked out yet"

    HookList fixedUpdates_{0};
    HookList updates_{1};
    HookList lateUpdates_{2};
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<Scene>> scenes_; // front is the active scene
    std::unique_ptr<Scene> survivors_;
    std::vector<PendingLoad> loads_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldModule>>> modules_;
    std::vector<WorldModule*> byNumber_; // by moduleNumber; null where none was made

    static std::size_t nextModuleNumber();
    template <class M>
    static std::size_t moduleNumber() {
        static const std::size_t n = nextModuleNumber();
        return n;
    }
};

// The current world, or null with an error line naming what needed it.
World* requireWorld(const char* what);

} // namespace sh
