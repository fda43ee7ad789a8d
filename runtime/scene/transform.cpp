/*
 * Stores each object's pose relative to its parent and derives world values on demand. Local
 * setters mark the subtree stale and tell its watches; localToWorld() rebuilds a stale matrix when
 * somebody reads it. World-space setters convert into the parent's space and finish in the local
 * ones. The hierarchy part moves objects between the lists that own them, a parent's children or a
 * scene's roots, and the last functions keep the linked list of watches that markDirty() walks.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"
#include "runtime/scene/transform_watch.h"
#include "runtime/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace sh {

void Transform::markDirty() {
    // A dirty transform's whole subtree is dirty already, so the walk stops there.
    if (dirty_) return;
    dirty_ = true;
    // A watch must stay linked during transformChanged(): its nextWatch is read after the call,
    // and unwatchTransform() nulls it.
    for (TransformWatch* w = watches_; w; w = w->nextWatch) w->transformChanged();
    for (const auto& child : gameObject().children()) child->transform().markDirty();
}

// Clearing the flag lets markDirty() get past its early return when this node is already stale, so
// its own watches hear each set. The walk still stops at children that are stale.
void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    dirty_ = false; // force the walk below even if this node was clean
    markDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // rotation() multiplies these up the chain, so unit length is kept here to stop errors from
    // building up.
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    markDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    dirty_ = false;
    markDirty();
}

// Ancestors are brought up to date before this node, so a clean node has clean ancestors. That is
// what allows markDirty() to stop at a dirty one.
const Matrix4& Transform::localToWorld() const {
    if (dirty_) {
        // Applied right to left: scale, rotation, translation. With scale 2, no rotation and
        // position (5,0,0), the point (1,0,0) lands on (7,0,0).
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        const Transform* p = parent();
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

// Inverted afresh on each call; needs a non-zero scale on this node and all its ancestors.
Matrix4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vector3 Transform::position() const { return Vector3(localToWorld()[3]); }

// Composed from the local rotations, because the axes in the world matrix also carry scale and
// possibly skew.
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

// Multiplies per axis and ignores rotation, so it is approximate once a child is turned under an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

// With a parent at (10,0,0) scaled by 2, the world point (14,0,0) is stored as local (2,0,0).
void Transform::setPosition(const Vector3& p) {
    const Transform* parentT = parent();
    setLocalPosition(parentT ? Vector3(parentT->worldToLocal() * Vector4(p, 1.0f)) : p);
}

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::setRotation(const Quaternion& q) {
    const Transform* parentT = parent();
    setLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

Vector3 Transform::transformPoint(const Vector3& p) const { return Vector3(localToWorld() * Vector4(p, 1.0f)); }
Vector3 Transform::inverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocal() * Vector4(p, 1.0f)); }
// Uses rotation alone, so a direction keeps its length whatever the scale.
Vector3 Transform::transformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::inverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

// A Self delta follows the object's own axes but is measured in world units, since
// transformDirection() leaves scale out.
void Transform::translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        setPosition(position() + delta);
    else
        setPosition(position() + transformDirection(delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::rotate(const Vector3& degrees, Space relativeTo) {
    Quaternion r = eulerDegrees(degrees);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

// Swings the position around the point, then turns the object by the same amount. Around the
// origin, 90 degrees about (0,1,0) takes (1,0,0) to (0,0,-1). The axis must not be zero.
void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
    // A target this close gives no direction to normalise, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

// ---- hierarchy ------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::child(int index) const {
    const auto& kids = gameObject().children();
    if (index < 0 || index >= static_cast<int>(kids.size())) {
        Log::error("\"" + name() + "\" has no child " + std::to_string(index));
        return nullptr;
    }
    return &kids[index]->transform();
}

namespace {
// The list that owns the object. A parentless object must be in a scene, because its scene is
// dereferenced here.
std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& o) {
    if (GameObject* p = o.parent()) return EngineAccess::children(*p);
    return EngineAccess::roots(*o.scene());
}
} // namespace

int Transform::siblingIndex() const {
    auto& list = siblingsOf(gameObject());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

// The index is the final place, counted after removal: in A B C D, moving A to 2 gives B C A D.
// Values out of range are clamped to the ends.
void Transform::setSiblingIndex(int index) {
    auto& list = siblingsOf(gameObject());
    int from = siblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    if (World* world = World::current()) world->treeChanged(gameObject());
}

// Follows names separated by slashes, one level each, and takes the first child that matches
// without trying later namesakes. An empty path returns this transform, and inactive children are
// found too.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject().children())
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

// True for the transform itself as well, which is how setParent() refuses to put an object under
// itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& o = gameObject();
    World* world = requireWorld("setParent");
    if (!world || newParent == parent()) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot parent \"" + name() + "\" under its own descendant \"" + newParent->name() + "\"");
        return;
    }
    if (!o.parent() && !o.scene()) {
        Log::error("\"" + name() + "\" is not in a scene yet and cannot be reparented");
        return;
    }
    // The world pose has to be read before the parent link changes, as both calls go through the
    // current chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Scene* scene = o.scene();
    world->treeChanged(o); // where it was

    // siblingsOf() chooses the list by the present parent, so it must run before the link is
    // rewritten.
    auto& from = siblingsOf(o);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &o; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (newParent) {
        EngineAccess::parent(o) = &newParent->gameObject();
        EngineAccess::scene(o) = nullptr;
        EngineAccess::children(newParent->gameObject()).push_back(std::move(owned));
    } else {
        EngineAccess::parent(o) = nullptr;
        EngineAccess::scene(o) = scene;
        EngineAccess::roots(*scene).push_back(std::move(owned));
    }
    dirty_ = false;
    markDirty();
    // Only position and rotation are restored. Local scale is kept, so an object moved from the
    // root to under a parent of scale 2 doubles in size.
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    if (EngineAccess::dormant(o)) return;
    // A root counts as having an active parent. activateTree() and deactivateTree() return at once
    // if the object is already in the wanted state.
    bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : true;
    if (o.activeSelf() && parentActive)
        world->activateTree(o);
    else if (o.activeInHierarchy() && !parentActive)
        world->deactivateTree(o);
    world->treeChanged(o); // where it is now
}

} // namespace sh

namespace sh {

// Links the watch at the head without owning it. It has a single nextWatch, so it can be on one
// list at a time and must be unlinked before it is freed.
void watchTransform(Transform& t, TransformWatch& watch) {
    TransformWatch*& head = EngineAccess::watches(t);
    watch.nextWatch = head;
    head = &watch;
}

void unwatchTransform(Transform& t, TransformWatch& watch) {
    // Walking the links rather than the nodes lets the head and later entries be removed the same
    // way; an unknown watch changes nothing.
    for (TransformWatch** w = &EngineAccess::watches(t); *w; w = &(*w)->nextWatch)
        if (*w == &watch) {
            *w = watch.nextWatch;
            watch.nextWatch = nullptr;
            return;
        }
}

// Tells this transform's watches regardless of the dirty flag, and does not go down to the
// children.
void notifyWatches(Transform& t) {
    for (TransformWatch* w = EngineAccess::watches(t); w; w = w->nextWatch) w->transformChanged();
}

} // namespace sh
