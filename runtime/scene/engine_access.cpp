// Dormant trees and their adoption into the world.
#include "runtime/scene/engine_access.h"

#include "runtime/scene/world.h"

namespace sh {
namespace {

// Clears the flag through the whole tree, and callers do so before activation, so no part is still
// dormant when the first object activates.
void wake(GameObject& o) {
    EngineAccess::dormant(o) = false;
    for (auto& child : EngineAccess::children(o)) wake(*child);
}

// An object switched off itself is left alone. One under an inactive parent is not activated, but
// the world still hears that the tree changed.
void activateIfDue(GameObject& o) {
    World* world = World::current();
    if (!world || !o.activeSelf()) return;
    GameObject* parent = o.parent();
    if (!parent || parent->activeInHierarchy()) world->activateTree(o);
    world->treeChanged(o);
}

} // namespace

std::unique_ptr<GameObject> EngineAccess::createDormant(std::string name) {
    std::unique_ptr<GameObject> o(new GameObject());
    o->name_ = std::move(name);
    o->dormant_ = true;
    return o;
}

void EngineAccess::addChildDormant(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    child->dormant_ = true;
    child->transform_->markDirty();
    parent.children_.push_back(std::move(child));
}

// A null scene means the active one. Without a world the result is null and the tree is destroyed
// with the argument.
GameObject* EngineAccess::adoptRoot(std::unique_ptr<GameObject> root, Scene* scene) {
    World* world = requireWorld("adopting an object");
    if (!world) return nullptr;
    Scene& target = scene ? *scene : world->activeScene();
    GameObject* o = root.get();
    o->scene_ = &target;
    target.roots_.push_back(std::move(root));
    wake(*o);
    activateIfDue(*o);
    return o;
}

GameObject* EngineAccess::adoptChild(std::unique_ptr<GameObject> child, GameObject& parent) {
    if (!requireWorld("adopting an object")) return nullptr;
    GameObject* o = child.get();
    o->parent_ = &parent;
    // The scene pointer is set on roots; a child is tied in through its parent.
    o->scene_ = nullptr;
    o->transform_->markDirty();
    parent.children_.push_back(std::move(child));
    wake(*o);
    activateIfDue(*o);
    return o;
}

// Two passes: every root is in the scene and awake before the first is activated, so code run then
// can find its later siblings.
void EngineAccess::adoptRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene) {
    std::vector<GameObject*> adopted;
    for (auto& root : roots) {
        GameObject* o = root.get();
        o->scene_ = &scene;
        scene.roots_.push_back(std::move(root));
        wake(*o);
        adopted.push_back(o);
    }
    // Destruction is deferred, so the pointers hold through every awake.
    for (GameObject* o : adopted) activateIfDue(*o);
}

} // namespace sh
