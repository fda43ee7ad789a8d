/*
 * Holds the settings of the collider components and tells the physics world when they change.
 * Enabling and disabling a collider enters it in the world and takes it out; the setters store the
 * new value first and then go through shapeChanged, so the world reads the finished state. When
 * there is no world to tell, the values are just kept in the fields.
 */
#include "platform/physics/collider.h"

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/shapes.h"

#include <algorithm>

namespace sh {

void Collider::reflect(Reflection<Collider>& r) { r.field("isTrigger", &Collider::isTrigger_); }

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current("Collider")) w->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::existing()) w->colliderDisabled(*this);
}

void Collider::shapeChanged() {
    if (PhysicsWorld* w = PhysicsWorld::existing()) w->colliderChanged(*this);
}

void Collider::setTrigger(bool trigger) {
    // Setting the same value again returns early, which spares the world a needless change.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

// Finds the nearest Rigidbody, starting at the collider's own object and going up through its
// parents, so the colliders of child objects belong to one moving body. Null means that no object
// on the way up has one.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* r = o->getComponent<Rigidbody>()) return r;
    return nullptr;
}

void BoxCollider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}
void BoxCollider::setSize(const Vector3& s) {
    size_ = s;
    shapeChanged();
}
void BoxCollider::reflect(Reflection<BoxCollider>& r) {
    r.field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}

void SphereCollider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}
void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}
void SphereCollider::reflect(Reflection<SphereCollider>& r) {
    r.field("center", &SphereCollider::center_).field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}
void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void CapsuleCollider::setDirection(Axis axis) {
    direction_ = axis;
    shapeChanged();
}
void CapsuleCollider::reflect(Reflection<CapsuleCollider>& r) {
    r.field("center", &CapsuleCollider::center_)
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}
// Takes both arrays by value, so a caller can move large meshes in without a copy. The order
// matters: the new arrays must be in place before prepareHull gets this collider, and shapeChanged
// comes last so that the world does not see the mesh half replaced.
void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    if (convex_) prepareHull(*this, transform().lossyScale());
    shapeChanged();
}
void MeshCollider::reflect(Reflection<MeshCollider>& r) {
    r.field("convex", &MeshCollider::convex_)
        .field("vertices", &MeshCollider::vertices_)
        .field("indices", &MeshCollider::indices_);
}

SH_REFLECT(Collider);
SH_REFLECT(BoxCollider);
SH_REFLECT(SphereCollider);
SH_REFLECT(CapsuleCollider);
SH_REFLECT(MeshCollider);

} // namespace sh
