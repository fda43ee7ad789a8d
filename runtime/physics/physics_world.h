#pragma once
// The world's physics: one Bullet dynamics world stepped once per engine fixed step.
//
// Before a step, Transforms that game code moved are pushed into Bullet (static and
// kinematic bodies, triggers, controllers, and dynamic bodies that were teleported); after
// it, dynamic bodies' poses are written back into their Transforms and contact changes
// become enter/exit callbacks. Components report their lifecycle here; bodies are (re)built
// lazily, just before the next step or query, so a tree waking up collider by collider
// costs one build per body.
#include "platform/physics.h"
#include "runtime/physics/contacts.h"
#include "runtime/physics/layers.h"
#include "runtime/physics/physics_body.h"
#include "runtime/scene/world_module.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace sh {

class PhysicsWorld final : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The current world's physics, created on first use; null (with an error line naming
    // `what`) when no world runs.
    static PhysicsWorld* current(const char* what);
    // The current world's physics if it was ever created.
    static PhysicsWorld* existing();

    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderChanged(Collider& c);
    void rigidbodyEnabled(Rigidbody& r);
    void rigidbodyDisabled(Rigidbody& r);
    void rigidbodyChanged(Rigidbody& r);

    // Builds whatever is pending. Every step and query starts with it.
    void flush();
    void step(float dt);

    btRigidBody* bodyFor(const Rigidbody& r); // null while not simulated
    PhysicsBody* holderOf(const Collider& c); // null while not simulated
    // Places a character controller's capsule at once, so queries see it where it went.
    void placeController(PhysicsBody& body);

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    PhysicsLayers& layers() { return layers_; }
    void layersChanged();  // re-filters every body after the collision matrix changed
    void gravityChanged(); // hands the world's gravity to every body that uses it
    bool queriesHitTriggers = false;

private:
    struct Holder {
        PhysicsBody* body = nullptr;
        std::unique_ptr<PhysicsBody> own; // for colliders with a body of their own
    };

    void attach(Collider& c);
    void detach(const Collider& c);
    PhysicsBody* rigidOwner(const Collider& c);
    PhysicsBody& addBody(std::unique_ptr<PhysicsBody>& slot, BodyKind kind);
    void removeBody(PhysicsBody& body);
    void rebuild(PhysicsBody& body);
    void rebuildRigid(PhysicsBody& body);
    void rebuildSingle(PhysicsBody& body);
    void configureRigid(PhysicsBody& body);
    void addToWorld(PhysicsBody& body);
    void removeFromWorld(PhysicsBody& body);
    btTransform poseOf(const PhysicsBody& body) const;
    void pushTransforms();
    void writeBack();
    static void preTick(btDynamicsWorld* world, btScalar timeStep);

    World& world_;
    PhysicsLayers layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::unordered_map<const Rigidbody*, std::unique_ptr<PhysicsBody>> rigid_;
    std::unordered_map<const Collider*, Holder> colliders_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<Rigidbody>> pendingRigid_;
    bool dirty_ = false;
    float lastStep_ = 0.02f;
    ContactTracker contacts_;
};

} // namespace sh
