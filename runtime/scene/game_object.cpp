/*
 * Creates game objects, switches them on and off, finds them and delivers messages by method name.
 * A new object starts dormant and becomes part of the world by adoption; later changes update the
 * object's own state first and then tell the World, which runs the lifecycle work. Finds, messages
 * and broadcasts need activeInHierarchy, so an object that is itself active under an inactive
 * parent is passed over. Finds and broadcasts cut off the whole branch there, while upward
 * messages step over it and go on to the parent.
 */
#include "platform/engine/game_object.h"

#include "runtime/scene/transform_watch.h"
#include "runtime/scene/world.h"

#include <algorithm>

namespace sh {

// The Transform is the first component and is owned by components_; transform_ is only a shortcut
// to it.
GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

// Popping from the back fixes the order, which clear() would not promise. The Transform, added
// first, goes last, so other components' destructors can still reach it.
GameObject::~GameObject() {
    // Children first, then components in reverse order of adding, so nothing outlives what
    // it was attached to.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// Returns null without a world. Otherwise adoption has already taken place on return; a null
// parent makes the object a root of the active scene.
GameObject* GameObject::create(std::string name, GameObject* parent) {
    World* world = requireWorld("GameObject::create");
    if (!world) return nullptr;
    auto owned = EngineAccess::createDormant(std::move(name));
    if (parent) return EngineAccess::adoptChild(std::move(owned), *parent);
    return EngineAccess::adoptRoot(std::move(owned));
}

// Only the root's scene_ is read, so moving a subtree needs no update of scene_ in its descendants
// for this lookup.
Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::setLayer(int layer) {
    // An out-of-range layer is reported but still applied after clamping: -3 becomes 0 and 40
    // becomes 31. Clamping comes before the comparison below, so 40 on an object already at 31
    // notifies nobody.
    if (layer < 0 || layer > 31) {
        Log::error("layer " + std::to_string(layer) + " of \"" + name_ + "\" is outside 0..31");
        layer = std::clamp(layer, 0, 31);
    }
    if (layer_ == layer) return;
    layer_ = layer;
    if (transform_) notifyWatches(*transform_); // the physics files its body under the new layer
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World* world = World::current();
    // For a dormant object only the flag is stored; adoption later wakes what is active.
    if (dormant_ || !world) return;
    // A root counts as having an active parent. Switching on under an inactive parent activates
    // nothing yet, but treeChanged is still called.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (active && parentActive)
        world->activateTree(*this);
    else if (!active)
        world->deactivateTree(*this);
    world->treeChanged(*this);
}

// The reference stays valid after the move, because moving a unique_ptr does not move the
// component. The world is told last, when owner, type and hook mask are set and the component is
// in the list.
void GameObject::attach(std::unique_ptr<Component> component, std::type_index type, unsigned hookMask) {
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = TypeRegistry::find(type);
    if (auto* b = componentAs<Behaviour>(&c)) EngineAccess::hookMaskRef(*b) = hookMask;
    components_.push_back(std::move(component));
    if (World* world = World::current()) world->componentAttached(c);
}

// Returns null, with an error logged, both for an unknown name and for a registered type that has
// no addTo.
Component* GameObject::addComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::find(typeName);
    if (!info || !info->addTo) {
        Log::error("cannot add component \"" + std::string(typeName) + "\" to \"" + name_ +
                   "\": " + (info ? "the type cannot be created" : "no such registered type"));
        return nullptr;
    }
    return info->addTo(*this);
}

// ---- finds ----------------------------------------------------------------------------

namespace {

// Depth first, parent before children and children in order. A match that returns false keeps the
// walk going, so a caller can also use it to visit every active object.
template <class F>
GameObject* firstActive(GameObject& o, F&& match) {
    if (!o.activeInHierarchy()) return nullptr;
    if (match(o)) return &o;
    for (const auto& child : o.children())
        if (GameObject* found = firstActive(*child, match)) return found;
    return nullptr;
}

template <class F>
GameObject* firstActiveInWorld(F&& match) {
    World* world = World::current();
    if (!world) return nullptr;
    for (Scene* scene : world->loadedScenes())
        for (const auto& root : scene->roots())
            if (GameObject* found = firstActive(*root, match)) return found;
    return nullptr;
}

} // namespace

GameObject* GameObject::find(std::string_view name) {
    auto slash = name.find('/');
    if (slash == std::string_view::npos) return firstActiveInWorld([&](GameObject& o) { return o.name() == name; });
    // A path: the first part names an object, the rest a path below it.
    std::string_view head = name.substr(0, slash);
    // "House/Door/Handle" splits into head "House" and rest "Door/Handle".
    std::string_view rest = name.substr(slash + 1);
    GameObject* found = nullptr;
    // An object named like the head but lacking an active target below it does not end the search,
    // so a later one with the same name can still match. The walk itself would return the head,
    // hence the separate `found`.
    firstActiveInWorld([&](GameObject& o) {
        if (o.name() != head) return false;
        Transform* t = o.transform().find(rest);
        if (!t || !t->gameObject().activeInHierarchy()) return false;
        found = &t->gameObject();
        return true;
    });
    return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    return firstActiveInWorld([&](GameObject& o) { return o.compareTag(tag); });
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    // The match is always false, so the walk covers all loaded scenes instead of stopping at the
    // first hit.
    firstActiveInWorld([&](GameObject& o) {
        if (o.compareTag(tag)) out.push_back(&o);
        return false;
    });
    return out;
}

// ---- messages -------------------------------------------------------------------------

namespace {

// Calls `method` on every component of `o` that has it; counts the receivers.
int deliver(GameObject& o, std::string_view method, const Value& arg) {
    int receivers = 0;
    auto& comps = o.components();
    // Indexes and rereads the size each time, because a called method may add components and
    // reallocate the vector; those added are reached in the same pass.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        const TypeInfo* type = c.type();
        const MethodInfo* m = type ? type->findMethod(method) : nullptr;
        if (!m) continue;
        // Counted before the call, so a receiver whose call fails is logged but not also reported
        // as missing.
        ++receivers;
        std::string why;
        if (!callMethod(c, *m, arg, why)) Log::error(why);
    }
    return receivers;
}

int broadcast(GameObject& o, std::string_view method, const Value& arg) {
    if (!o.activeInHierarchy()) return 0;
    int receivers = deliver(o, method, arg);
    auto& kids = o.children();
    // Activity is tested when a child is reached, so one that an earlier receiver switched off is
    // skipped with its branch.
    for (std::size_t i = 0; i < kids.size(); ++i) receivers += broadcast(*kids[i], method, arg);
    return receivers;
}

void reportMissing(const GameObject& o, std::string_view kind, std::string_view method) {
    Log::error(std::string(kind) + " \"" + std::string(method) + "\" has no receiver on \"" + o.name() + "\"");
}

} // namespace

void GameObject::sendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
    // An inactive object counts as having no receiver, so requireReceiver logs an error for it as
    // well.
    int receivers = activeInHierarchy_ ? deliver(*this, method, arg) : 0;
    if (receivers == 0 && requireReceiver) reportMissing(*this, "message", method);
}

// Starts with the object itself. If it sits under an inactive parent, both are skipped, yet an
// active grandparent still gets the message.
void GameObject::sendMessageUpwards(std::string_view method, const Value& arg, bool requireReceiver) {
    int receivers = 0;
    for (GameObject* o = this; o; o = o->parent_)
        if (o->activeInHierarchy_) receivers += deliver(*o, method, arg);
    if (receivers == 0 && requireReceiver) reportMissing(*this, "upward message", method);
}

void GameObject::broadcastMessage(std::string_view method, const Value& arg, bool requireReceiver) {
    int receivers = broadcast(*this, method, arg);
    if (receivers == 0 && requireReceiver) reportMissing(*this, "broadcast", method);
}

} // namespace sh
