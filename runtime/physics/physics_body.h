#pragma once
// One object in the Bullet world. A Rigidbody's body holds every collider that moves with
// it (as a compound when there is more than one, or one sits off the body's origin); a
// static collider, a trigger and a character controller each have a body of their own.
#include "platform/physics.h"
#include "runtime/physics/shapes.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace sh {

enum class BodyKind { Rigid, Static, Trigger, Controller };

struct PhysicsBody {
    BodyKind kind = BodyKind::Static;
    Rigidbody* rigidbody = nullptr;   // Rigid
    Collider* collider = nullptr;     // Static, Trigger, Controller: the one collider
    std::vector<Collider*> colliders; // Rigid: the colliders moving with it, child index order
    ShapeSet shapes;
    std::unique_ptr<btRigidBody> object;
    bool needsRebuild = true;
    std::size_t slot = 0;               // index in PhysicsWorld's body list
    int layer = 0;                      // the layer the filter was set up for
    Matrix4 pushed{0.0f};               // the anchor's world matrix as last given to, or taken from, Bullet
    btVector3 preStepVelocity{0, 0, 0}; // linear velocity just before the current step

    // The object whose Transform places this body.
    GameObject& anchor() const;
    // The collider behind a contact or query hit; `childIndex` is Bullet's child/part index.
    Collider* colliderAt(int childIndex) const;
    bool isDynamic() const { return kind == BodyKind::Rigid && object && !object->isStaticOrKinematicObject(); }
};

inline PhysicsBody* bodyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

} // namespace sh
