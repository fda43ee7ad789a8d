#pragma once
// The world's physics: one Bullet dynamics world stepped once per engine fixed step.
//
// Before a step, Transforms that game code moved are pushed into Bullet (static and
// kinematic bodies, triggers, controllers, and dynamic bodies that were teleported); after
// it, awake dynamic bodies' poses are written back into their Transforms and contact changes
// become enter/exit callbacks. Components report their lifecycle here; bodies are (re)built
// lazily, just before the next step or query, so a tree waking up collider by collider
// costs one build per body, and bodies leave the Bullet world in one batch there too.
//
// A step costs what changed, not what exists: the bodies to build, the Transforms that told
// their watch they moved, the bodies Bullet says are awake and the contacts that began or
// ended. A room of props asleep costs nothing of ours.
#include "platform/physics.h"
#include "runtime/physics/contacts.h"
#include "runtime/physics/dynamics.h"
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
    // A body's Transform moved (or its layer changed); Bullet moved an awake body.
    void bodyMoved(PhysicsBody& body) { moved_.add(body); }
    void bodyAwake(PhysicsBody& body) { awake_.add(body); }
    std::size_t bodyCount() const { return all_.items().size(); }
    const ContactTracker& contacts() const { return contacts_; }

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
    PhysicsBody& addBody(std::unique_ptr<PhysicsBody>& slot, BodyKind kind, Rigidbody* r, Collider* c);
    void removeBody(std::unique_ptr<PhysicsBody>& slot);
    void markRebuild(PhysicsBody& body);
    void removeLeaving();
    void push(PhysicsBody& body);
    void rebuild(PhysicsBody& body);
    void rebuildRigid(PhysicsBody& body);
    void rebuildSingle(PhysicsBody& body);
    void configureRigid(PhysicsBody& body);
    void addToWorld(PhysicsBody& body);
    void removeFromWorld(PhysicsBody& body);
    btTransform poseOf(const PhysicsBody& body) const;
    void pushTransforms();
    void writeBack();
    void noteSettling(PhysicsBody& body);
    void settle();

    World& world_;
    PhysicsLayers layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    PairCache pairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<Dynamics> dynamics_;

    std::unordered_map<const Rigidbody*, std::unique_ptr<PhysicsBody>> rigid_;
    std::unordered_map<const Collider*, Holder> colliders_;
    BodyList all_{BodyListId::All};
    BodyList rebuild_{BodyListId::Rebuild}; // needsRebuild set
    BodyList moved_{BodyListId::Moved};     // their Transform or layer changed since the last push
    BodyList awake_{BodyListId::Awake};     // moved by Bullet in the step just taken
    std::vector<std::unique_ptr<PhysicsBody>> leaving_; // out of every list, still in Bullet
    std::vector<PhysicsBody*> toBuild_, scratch_; // what a list held when it was taken
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<Rigidbody>> pendingRigid_;
    bool dirty_ = false;
    float lastStep_ = 0.02f;
    std::uint64_t steps_ = 0;
    std::vector<PhysicsBody*> settling_;          // awake bodies that may sleep soon, this step
    std::vector<std::vector<btVector3>> holding_; // beside settling_: their touching points
    ContactTracker contacts_;
};

} // namespace sh
