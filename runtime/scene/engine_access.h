#pragma once
// The runtime's side door into the platform classes' private state. Only runtime/ uses it.
#include "platform/engine.h"

#include <memory>

namespace sh {

struct EngineAccess {
    // Dormant objects are built by loaders and the cloner: components are attached without
    // any lifecycle call, and nothing of them is visible to finds until they are adopted.
    static std::unique_ptr<GameObject> createDormant(std::string name);
    static void addChildDormant(GameObject& parent, std::unique_ptr<GameObject> child);
    static void setActiveSelfDormant(GameObject& object, bool active) { object.activeSelf_ = active; }
    static bool isDormant(const GameObject& object) { return object.dormant_; }

    // Adoption makes a dormant tree part of the world: as a root of `scene` (or of the active
    // scene), or as the last child of `parent`; then it wakes and enables what is active.
    static GameObject* adoptRoot(std::unique_ptr<GameObject> root, Scene* scene = nullptr);
    static GameObject* adoptChild(std::unique_ptr<GameObject> child, GameObject& parent);
    // Several roots at once: all are attached before any of them wakes, so references
    // between them resolve in every awake.
    static void adoptRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene);

    // Raw state, for the lifecycle code.
    static GameObject& owner(Component& c) { return *c.gameObject_; }
    static bool& awoken(Component& c) { return c.awoken_; }
    static bool& live(Component& c) { return c.live_; }
    static bool& destroyQueued(Component& c) { return c.destroyQueued_; }
    static bool& destroyQueued(GameObject& o) { return o.destroyQueued_; }
    static bool& activeInHierarchy(GameObject& o) { return o.activeInHierarchy_; }
    static bool& dormant(GameObject& o) { return o.dormant_; }
    static std::vector<std::unique_ptr<Component>>& components(GameObject& o) { return o.components_; }
    static std::vector<std::unique_ptr<GameObject>>& children(GameObject& o) { return o.children_; }
    static GameObject*& parent(GameObject& o) { return o.parent_; }
    static Scene*& scene(GameObject& o) { return o.scene_; }
    static std::vector<std::unique_ptr<GameObject>>& roots(Scene& s) { return s.roots_; }
    static std::string& name(Scene& s) { return s.name_; }
    static std::string& path(Scene& s) { return s.path_; }
    static int& buildIndex(Scene& s) { return s.buildIndex_; }
    static bool& started(Behaviour& b) { return b.started_; }
    static bool& startQueued(Behaviour& b) { return b.startQueued_; }
    static bool enabledSelf(const Behaviour& b) { return b.enabled_; }
    static unsigned hookMask(const Behaviour& b) { return b.hookMask_; }
    static unsigned& hookMaskRef(Behaviour& b) { return b.hookMask_; }
    static int& hookSlot(Behaviour& b, int hook) { return b.hookSlot_[hook]; }
    static int& sequenceCount(Behaviour& b) { return b.sequenceCount_; }
    static const TypeInfo*& type(Component& c) { return c.type_; }
    static void markTransformDirty(Transform& t) { t.markDirty(); }
    static TransformWatch*& watches(Transform& t) { return t.watches_; }
};

} // namespace sh
